#include "common/LogFile.h"

#include "common/DBObj.h"
#include "common/SchemaUpgrades.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/vb/vb.h"

namespace modStartup {

namespace {

vexa::db::FieldDef flagField(const QString& name)
{
    vexa::db::FieldDef f(name, vexa::db::dbText, 2);
    f.DefaultValue = QStringLiteral("-1");
    f.Required = false;
    f.AllowZeroLength = true;
    return f;
}

bool hasRow(vexa::db::Database& db)
{
    auto rs = db.OpenRecordset(QStringLiteral("SELECT 1 FROM LogFile LIMIT 1"), vexa::db::dbOpenForwardOnly);
    return !rs->Eof();
}

} // namespace

void EnsureLogFile()
{
    // Ends quietly: the activation goes on with its next step.
    vexa::vb::trapped([] {
        vexa::db::Database* db = dbObj().GetDBHandle();
        if (!db)
            return;
        // Names compare exactly: a column differing only in letter case does not count, and the
        // engine then refuses the new one, which ends the routine.
        const QStringList columns = ColumnNames(QStringLiteral("LogFile"));
        const bool addTutorials = !columns.contains(QStringLiteral("Tutorials"), Qt::CaseSensitive);
        const bool addEfileGuide = !columns.contains(QStringLiteral("EfileGuide"), Qt::CaseSensitive);
        // A table without a row would leave the tutorial flag unreadable: it gets its row too.
        const bool empty = !hasRow(*db);
        if (!addTutorials && !addEfileGuide && !empty)
            return;

        auto transaction = dbObj().transaction();
        bool insertRow = empty;
        try {
            if (addTutorials) {
                db->AppendField(QStringLiteral("LogFile"), flagField(QStringLiteral("Tutorials")));
                insertRow = true;
            }
            if (addEfileGuide)
                db->AppendField(QStringLiteral("LogFile"), flagField(QStringLiteral("EfileGuide")));
        } catch (const vexa::vb::VbError&) {
            // The columns added so far stay; no row goes in after a refused column.
            transaction.commit();
            return;
        }
        if (insertRow) {
            // The new row's flags take their default "-1", so the tutorial opens after the upgrade.
            dbObj().Execute(QStringLiteral("INSERT INTO LogFile (ComputerName) VALUES ('SINGLE');"),
                QStringLiteral("InsertRec"));
        }
        transaction.commit();
    });
    vexa::vb::DoEvents();
}

bool TutorialFlagSet()
{
    try {
        vexa::db::Database* db = dbObj().GetDBHandle();
        if (!db)
            return false;
        auto rs
            = db->OpenRecordset(QStringLiteral("SELECT Tutorials FROM LogFile;"), vexa::db::dbOpenSnapshot);
        if (rs->Eof())
            return false;
        const QVariant value = rs->value(0);
        rs->Close();
        return !value.isNull() && value.toString() == QStringLiteral("-1");
    } catch (const vexa::vb::VbError&) {
        return false;
    }
}

} // namespace modStartup
