// The catalog names tables and columns that statements are built from; every one of them must be in
// the shipped database, or a statement fails at run time with nothing but a log row.

#include "forms/core/FormRegistry.h"

#include "support/DatabaseCopy.h"

#include <gtest/gtest.h>

#include <QSet>

#include <sqlite3.h>

#include <algorithm>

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
