// The catalog names tables and columns that statements are built from; every one of them must be in
// the shipped database, or a statement fails at run time with nothing but a log row.

#include "forms/core/FormRegistry.h"

#include "support/DatabaseCopy.h"

#include <gtest/gtest.h>

#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <map>

using namespace vexa::forms;

namespace {

class ShippedDatabase {
public:
    explicit ShippedDatabase(const QString& path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }
    ~ShippedDatabase() { sqlite3_close(db_); }
    bool isOpen() const { return db_; }

    // Column names of a table, upper-cased (names compare without regard to case); empty when the
    // table is not there.
    QSet<QString> columns(const QString& table) const
    {
        QSet<QString> names;
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, "SELECT name FROM pragma_table_info(?1)", -1, &stmt, nullptr);
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            names.insert(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))).toUpper());
        sqlite3_finalize(stmt);
        return names;
    }

    QSet<QString> alignmentRows() const
    {
        QSet<QString> names;
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, "SELECT FormName FROM FormAlignment", -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            names.insert(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))).toUpper());
        sqlite3_finalize(stmt);
        return names;
    }

private:
    sqlite3* db_ = nullptr;
};

} // namespace

TEST(FormSchema, EveryNamedTableAndColumnShips)
{
    const vexa::test::DatabaseCopy copy;
    ASSERT_FALSE(copy.path.isEmpty());
    ShippedDatabase db(copy.path);
    ASSERT_TRUE(db.isOpen());

    const QSet<QString> person = db.columns(QStringLiteral("PERSON"));
    const QSet<QString> alignment = db.alignmentRows();
    ASSERT_FALSE(person.isEmpty());

    for (const FormDescriptor& form : allForms()) {
        SCOPED_TRACE(form.key.toStdString());
        const QSet<QString> table = db.columns(form.table);
        EXPECT_FALSE(table.isEmpty()) << "form table " << form.table.toStdString();
        EXPECT_FALSE(db.columns(form.printTable).isEmpty())
            << "print table " << form.printTable.toStdString();
        EXPECT_TRUE(alignment.contains(form.alignmentName.toUpper()))
            << "alignment row " << form.alignmentName.toStdString();
        if (form.transmittal)
            continue;
        EXPECT_TRUE(person.contains(form.switchColumn.toUpper()))
            << "switch column " << form.switchColumn.toStdString();
        EXPECT_FALSE(db.columns(form.stagingTable).isEmpty())
            << "staging table " << form.stagingTable.toStdString();
        EXPECT_TRUE(table.contains(form.party.tinColumn.toUpper()))
            << "TIN column " << form.party.tinColumn.toStdString();
        for (const QString& prefix : { form.party.payerPrefix, form.party.recipientPrefix }) {
            const bool hasColumns = std::any_of(
                table.begin(), table.end(), [&](const QString& c) { return c.startsWith(prefix.toUpper()); });
            EXPECT_TRUE(hasColumns) << "party prefix " << prefix.toStdString();
        }
    }
}

namespace {

// Columns under a party prefix that are boxes of the form, not a copy of a party.
const std::map<QString, QSet<QString>> prefixedBoxes {
    { QStringLiteral("1099INT"), { QStringLiteral("P_RTN") } }, // the payer's routing number box
    { QStringLiteral("W2"), { QStringLiteral("EE_FNAM") } }, // a spare column nothing writes
    { QStringLiteral("W2C"), { QStringLiteral("EE_CORR") } }, // the "SSN or name corrected" mark
    { QStringLiteral("W3C"),
        { QStringLiteral("E_ID_LN1"), QStringLiteral("E_INCOR_EIN"), QStringLiteral("E_STATE") } },
};

QStringList namedColumns(const FormDescriptor& form)
{
    const PartyColumns& p = form.party;
    QStringList named;
    for (PayerField field : payerFields)
        named << p.payerColumn(field);
    named << p.tinColumn << p.firstName << p.lastName << p.middleName << p.suffix << p.name2 << p.address
          << p.cityLine << p.account << p.finished << p.voidMark << p.secondTinNotice;
    for (const ThirdPartyColumns& t : p.thirdParties)
        named << t.tin << t.name << t.name2 << t.address << t.city << t.state << t.zip;
    for (const StateLine& line : form.stateLines)
        named << line.state << line.stateId << line.stateIdB << line.tax << line.income;
    for (const LocalLine& line : form.localLines)
        named << line.locality << line.income << line.tax;
    for (const Box& box : form.boxes)
        named << box.column;
    named << form.finishedTest.correctedColumn << form.multiplicity.chooserAmountColumn;
    named.removeAll(QString());
    return named;
}

} // namespace

// The party column map is the shipped tables' own: every column it names is there, every column under
// the payer or recipient prefix is named (or is one of the few boxes under such a prefix), and the
// columns every recipient form shares are named where its table has them.
TEST(FormSchema, PartyColumnsAreTheTablesOwn)
{
    const vexa::test::DatabaseCopy copy;
    ShippedDatabase db(copy.path);
    ASSERT_TRUE(db.isOpen());

    for (const FormDescriptor& form : allForms()) {
        SCOPED_TRACE(form.key.toStdString());
        const PartyColumns& p = form.party;
        const QSet<QString> table = db.columns(form.table);
        ASSERT_FALSE(p.isEmpty());
        EXPECT_FALSE(p.payer.name.isEmpty());
        EXPECT_FALSE(p.payer.federalId.isEmpty());
        EXPECT_EQ(p.hasRecipient(), !form.transmittal);

        const QStringList named = namedColumns(form);
        QSet<QString> upper;
        for (const QString& column : named) {
            EXPECT_TRUE(table.contains(column.toUpper())) << column.toStdString();
            upper.insert(column.toUpper());
        }
        upper.insert(p.printFullName.toUpper()); // the W-2C keeps the printed full name in its row too
        const QSet<QString> boxes
            = prefixedBoxes.count(form.key) ? prefixedBoxes.at(form.key) : QSet<QString>();
        for (const QString& column : table) {
            const bool prefixed = column.startsWith(p.payerPrefix.toUpper())
                || (p.hasRecipient() && column.startsWith(p.recipientPrefix.toUpper()));
            if (prefixed && !boxes.contains(column)) {
                EXPECT_TRUE(upper.contains(column)) << "not in the map: " << column.toStdString();
            }
        }
        if (!p.hasRecipient())
            continue;

        EXPECT_TRUE(p.tinColumn.startsWith(p.recipientPrefix));
        EXPECT_TRUE(p.address.size() == 1 || p.address.size() == 2);
        const auto shared = [&](const char16_t* column, const QString& mapped) {
            const QString name = QString::fromUtf16(column);
            if (table.contains(name)) {
                EXPECT_EQ(mapped, name) << "column " << name.toStdString();
            }
        };
        shared(u"VOID", p.voidMark);
        shared(u"TIN_2", p.secondTinNotice);
        shared(u"FINISHED", p.finished);
        if (form.key != QStringLiteral("W2"))
            shared(u"ACCT_NO", p.account);
        if (!table.contains(QStringLiteral("FINISHED"))) {
            EXPECT_EQ(p.finished, QStringLiteral("YEAR"));
        }
        // The full name exists only in the print table: the one column of it under the recipient's
        // prefix that holds a full name.
        const QSet<QString> print = db.columns(form.printTable);
        EXPECT_TRUE(print.contains(p.printFullName.toUpper())) << p.printFullName.toStdString();
        EXPECT_FALSE(table.contains(p.printFullName.toUpper()) && form.key != QStringLiteral("W2C"));
        for (const QString& column : print) {
            if (column.startsWith(p.recipientPrefix.toUpper()) && column.contains(QStringLiteral("FULL"))) {
                EXPECT_EQ(column, p.printFullName.toUpper());
            }
        }
    }
}

// Each form's import sheet and export columns agree with its names; the export columns are the ones
// the upload template heads, once each.
TEST(FormSchema, ImportSheetAndExportColumnsFollowTheForm)
{
    for (const FormDescriptor& form : allForms()) {
        SCOPED_TRACE(form.key.toStdString());
        if (form.transmittal) {
            EXPECT_EQ(form.appendGroup.entry, nullptr);
        } else {
            ASSERT_NE(form.appendGroup.sheet, nullptr);
            EXPECT_EQ(QString::fromUtf8(form.appendGroup.sheet), form.stagingSheet);
            EXPECT_FALSE(form.appendGroup.columns.empty());
        }
        EXPECT_EQ(form.exportable, !form.exportGroup.columns.empty());
        if (!form.exportable)
            continue;
        EXPECT_EQ(QString::fromUtf8(form.exportGroup.key), form.key);
        EXPECT_EQ(QString::fromUtf8(form.exportGroup.sheet), form.shownName);
        QSet<QString> seen;
        for (const auto& c : form.exportGroup.columns) {
            const QString name = QString::fromUtf8(c.name).toUpper();
            EXPECT_FALSE(seen.contains(name)) << c.name;
            seen.insert(name);
        }
        EXPECT_EQ(QString::fromUtf8(form.exportGroup.columns.front().name), QStringLiteral("FormType"));
    }
}

// The 1096 group names columns of the form's own table, the payer copies of its party map among them;
// the form types with a line are exactly the ones [1096] and Temp1096 keep a mark column for, and
// their tables have the columns a 1096 selects by.
TEST(FormSchema, The1096LinesAreTheTablesOwn)
{
    const vexa::test::DatabaseCopy copy;
    ShippedDatabase db(copy.path);
    ASSERT_TRUE(db.isOpen());
    const QSet<QString> stored = db.columns(QStringLiteral("1096"));
    EXPECT_EQ(stored, db.columns(QStringLiteral("Temp1096")));

    QSet<QString> marks;
    for (const FormDescriptor& form : allForms()) {
        SCOPED_TRACE(form.key.toStdString());
        const Group1096& line = form.group1096;
        if (!line.reported()) {
            EXPECT_TRUE(
                line.payerCityLine.isEmpty() && line.federalTax.isEmpty() && line.totalAmount.isEmpty());
            continue;
        }
        marks.insert(form.key.toUpper());
        EXPECT_EQ(line.payerName.toUpper(), form.party.payer.name.toUpper());
        EXPECT_EQ(line.payerCityLine.toUpper(), form.party.payer.cityLine.toUpper());
        const QSet<QString> table = db.columns(form.table);
        for (const QStringList& columns : { line.federalTax, line.totalAmount,
                 QStringList { line.payerName, line.payerCityLine, QStringLiteral("COMPFEDID"),
                     QStringLiteral("PERSID"), QStringLiteral("ID_CLIENT"), QStringLiteral("FINISHED"),
                     QStringLiteral("EFILE"), QStringLiteral("VOID"), QStringLiteral("CORRECTED") } }) {
            for (const QString& column : columns)
                EXPECT_TRUE(table.contains(column.toUpper())) << column.toStdString();
        }
    }
    QSet<QString> markColumns;
    for (const QString& column : stored) {
        if (column.size() <= 8 && (column.front().isDigit() || column == QStringLiteral("W2G")))
            markColumns.insert(column);
    }
    EXPECT_EQ(marks, markColumns);
}
