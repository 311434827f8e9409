/*
 * Turns the report window's choice into SQL and template names, and runs them. planReports only
 * decides: it returns the reports in order, a message if something is still to be chosen, and the
 * choice as it stands afterwards. runPlan then takes each report through the database: it fills
 * the count list if asked, creates the view, calls the template runner and drops the view. The
 * view names must match the source names inside the templates, and the work table ExportPayer is
 * shared with the list export.
 */
#include "reports/PayerReports.h"

#include "common/DBObj.h"
#include "forms/core/FormRegistry.h"
#include "platform/db/TableDef.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace vexa::reports {

namespace {

const vexa::forms::FormDescriptor& form(const QString& key)
{
    // The key must be one the catalog knows. The assertion checks this in debug builds only, and
    // the result is dereferenced either way.
    const vexa::forms::FormDescriptor* d = vexa::forms::findForm(key);
    Q_ASSERT(d);
    return *d;
}

// Gives the ORDER BY part with its leading space, or an empty string, which leaves the order to
// the database. A form without an account column sorts "ID No." by name, and an unknown sort falls
// back to names only where reportsSortByName is set.
QString sortPiece(const vexa::forms::FormDescriptor& d, const QString& sort)
{
    const auto& p = d.party;
    const QString names = p.firstName + u", "_s + p.lastName;
    const bool byName = d.listing.reportsSortByName;
    QString columns;
    if (sort == u"SSN"_s)
        columns = p.tinColumn;
    else if (sort == u"Name 1"_s)
        columns = names;
    else if (sort == u"Name 2"_s)
        columns = byName ? names : p.name2;
    else if (sort == u"ID No."_s)
        columns = p.account.isEmpty() ? names : p.account;
    else if (byName)
        columns = names;
    return columns.isEmpty() ? QString() : u" ORDER BY "_s + columns;
}

} // namespace

// The results start with exactly " ORDER BY ", ten characters, which payerInfoQuery cuts off to
// put its own columns first. Any other sort, "ID No." included, gives an empty string.
QString recipientSort(const QString& sort)
{
    if (sort == u"SSN"_s)
        return u" ORDER BY PERSON.SSN"_s;
    if (sort == u"Name 1"_s)
        return u" ORDER BY PERSON.FNAME, PERSON.LNAME"_s;
    if (sort == u"Name 2"_s)
        return u" ORDER BY PERSON.NAME2"_s;
    return {};
}

// Builds an SQL expression, not a value. COALESCE is needed because joining NULL to a text gives
// NULL, so one missing part would blank the whole name. TRIM takes spaces off the ends only: a
// missing middle name leaves two spaces between first and last.
QString joined(const QStringList& parts)
{
    QStringList coalesced;
    for (const QString& part : parts)
        coalesced << u"COALESCE(%1, '')"_s.arg(part);
    return u"TRIM("_s + coalesced.join(u" || ' ' || "_s) + u")"_s;
}

namespace {

// The finished test of the count list and the all-payers count (no void test there).
QString finishedCondition(const vexa::forms::FormDescriptor& d)
{
    // Has to stay a single comparison that begins with a bare column name, because infoQuery
    // writes the table name and a dot directly ahead of it.
    return d.print.finished == vexa::forms::PrintGroup::Finished::YearX ? u"YEAR = 'X'"_s
                                                                        : u"FINISHED = -1"_s;
}

} // namespace

const QStringList& reportFormKeys()
{
    // The types the recipient list export keeps a switch of, in the order of the family.
    static const QStringList keys = [] {
        QStringList out;
        for (const vexa::forms::FormDescriptor* f :
            vexa::forms::formsByPlace([](const vexa::forms::FormDescriptor& d) {
                // The switch list decides which types are in, the family place decides their
                // order; 0 stands for a type left out.
                return d.listing.personListPlace > 0 ? d.listing.familyPlace : 0;
            }))
            out << f->key;
        return out;
    }();
    return keys;
}

namespace {
// "1099MISC" -> "99MISC", "1098E" -> "98E", "1096" -> "96"; others as they are.
QString shortKey(const QString& key)
{
    return key.startsWith(u"109"_s) ? key.mid(2) : key;
}
} // namespace

// "1099MISC" gives "99MISC_Info". infoTemplateXml writes this name into the template as its source
// and planReports gives it to the view, so both must keep calling this function.
QString infoViewName(const QString& key)
{
    return shortKey(key) + u"_Info"_s;
}

QString infoTemplateName(const QString& key)
{
    return u"info"_s + shortKey(key).toLower() + u".rpt"_s;
}

// The payer's number is written into the text because runPlan makes the statement a view, and a
// view's definition cannot hold bound parameters. The sort and the finished test apply to ordinary
// forms only; a transmittal returns before them.
QString infoQuery(const QString& key, qint64 payer, const QString& sort, const QString& form1096Key)
{
    const QString id = QString::number(payer);
    const auto& d = form(key);
    const QString t = vexa::db::quoteIdent(d.table);
    if (d.transmittal) {
        // The payer's rows of the transmittal; of one that totals the type chosen with it, the rows
        // marked for that type.
        QString sql = u"SELECT %1.* FROM %1 WHERE %1.COMPFEDID = %2"_s.arg(t, id);
        // The transmittal's table has a mark column named after each type's key, so "1099MISC"
        // tests the column 1099MISC for 'X'. Here form1096Key must be a known key; without the
        // flag it is not looked at.
        if (d.listing.listWindow.totalsChosenType)
            sql += u" AND %1.%2 = 'X'"_s.arg(t, vexa::db::quoteIdent(form(form1096Key).key));
        return sql;
    }
    QString sql = u"SELECT %1.*, COMPANY.TELEPHONE FROM %1, COMPANY WHERE %1.COMPFEDID = COMPANY.COMPANYID"
                  " AND %1.COMPFEDID = %2"_s.arg(t, id);
    if (!d.listing.infoListsVoid)
        sql += u" AND %1.%2 = ''"_s.arg(t, vexa::db::quoteIdent(d.party.voidMark));
    return sql + u" AND %1.%2"_s.arg(t, finishedCondition(d)) + sortPiece(d, sort);
}

QString payerInfoQuery(std::optional<qint64> payer, const QString& sort, bool print)
{
    // PERSON columns that share a name with a COMPANY column get an alias with the table name in
    // it, so that the view's columns stay distinct.
    QString sql = u"SELECT COMPANY.COMP_ID, COMPANY.E_SSN, COMPANY.NAME, COMPANY.NAME2, COMPANY.ADDRESS1, "
                  "COMPANY.ADDRESS2, COMPANY.CITY, COMPANY.STATE, COMPANY.ZIP, COMPANY.PROVINCE, "
                  "COMPANY.POSTALCODE, COMPANY.COUNTRYNAME, COMPANY.TYPE, COMPANY.KIND, COMPANY.CONTACTNAME, "
                  "COMPANY.TELEPHONE, COMPANY.FAX, COMPANY.EMAIL, PERSON.SSN, "_s
        + joined({ u"PERSON.FNAME"_s, u"PERSON.MNAME"_s, u"PERSON.LNAME"_s, u"PERSON.SUFFIX"_s })
        + u" AS FullName, PERSON.NAME2 AS [PERSON.NAME2], PERSON.ADDRESS1 AS [PERSON.ADDRESS1], "
          "PERSON.ADDRESS2 AS [PERSON.ADDRESS2], PERSON.CITY AS [PERSON.CITY], PERSON.STATE AS "
          "[PERSON.STATE], "
          "PERSON.ZIP AS [PERSON.ZIP], PERSON.PHONE"_s;
    if (!print)
        sql += u", PERSON.PROVINCE AS [PERSON.PROVINCE], PERSON.POSTALCODE AS [PERSON.POSTALCODE], "
               "PERSON.COUNTRYNAME AS [PERSON.COUNTRYNAME]"_s;
    // The inner join drops a payer that has no recipients.
    sql += u" FROM COMPANY INNER JOIN PERSON ON COMPANY.COMPANYID = PERSON.COMPANYID"_s;
    QString order = recipientSort(sort);
    if (payer) {
        sql += u" WHERE COMPANY.COMPANYID = "_s + QString::number(*payer);
    } else {
        // Every payer once: its recipients together under it, in the chosen order within.
        const QString byPayer = u"COMPANY.NAME, COMPANY.COMPANYID"_s;
        // " ORDER BY PERSON.SSN" becomes " ORDER BY COMPANY.NAME, COMPANY.COMPANYID, PERSON.SSN".
        // The id keeps two payers of the same name apart.
        order = order.isEmpty() ? u" ORDER BY "_s + byPayer
                                : u" ORDER BY "_s + byPayer + u", "_s + order.mid(10);
    }
    return sql + order;
}

QString totalInfoQuery(const QString& key)
{
    const auto& d = form(key);
    const QString name = d.party.payerColumn(vexa::forms::PayerField::Name);
    const QString name2 = d.party.payerColumn(vexa::forms::PayerField::Name2);
    // Groups by the names stored on the forms as well as by payer, so a payer whose forms carry
    // two spellings gets two rows. COUNT skips forms whose TIN is NULL.
    return u"SELECT COMPFEDID, FEDERALID, %1 AS NAME, %2 AS NAME2, COUNT(%3) AS TotN, %4 AS FormType "
           "FROM %5 WHERE %6 GROUP BY COMPFEDID, FEDERALID, %1, %2 ORDER BY %1 ASC"_s.arg(name, name2,
               d.party.tinColumn, vexa::db::quoteText(d.shownName), vexa::db::quoteIdent(d.table),
               finishedCondition(d));
}

QString errorInfoQuery(qint64 payer, const QString& fileType)
{
    QString quoted = fileType;
    // Doubling the quotes keeps the file type inside its SQL literal. It is also filled in last,
    // so a percent sign and digit in it cannot be taken for a marker by a later arg.
    quoted.replace(u"'"_s, u"''"_s);
    return u"SELECT COMPANY.NAME, COMPANY.NAME2, TempPayeeErr.SSN, "_s
        + joined({ u"TempPayeeErr.FirstName"_s, u"TempPayeeErr.MidName"_s, u"TempPayeeErr.LastName"_s })
        + u" AS FullName, TempPayeeErr.EMPNAME2, TempPayeeErr.ADDRESS1, TempPayeeErr.ADDRESS2, "
          u"TempPayeeErr.CITY, "
          "TempPayeeErr.STATE, TempPayeeErr.ZIP, TempPayeeErr.Phone, TempPayeeErr.IDNUMBER, "
          "TempPayeeErr.FILETYPE, "
          "TempPayeeErr.NOTES FROM COMPANY INNER JOIN TempPayeeErr ON COMPANY.COMPANYID = "
          "TempPayeeErr.COMPANYID "
          "WHERE COMPANY.COMPANYID = %1 AND TempPayeeErr.FILETYPE = '%2' ORDER BY TempPayeeErr.SSN"_s
              .arg(payer)
              .arg(quoted);
}

QString errorTemplateName(const QString& fileType, bool exportCaption)
{
    return fileType.left(6) == u"Export"_s || exportCaption ? u"ExportError.rpt"_s : u"errorinfo.rpt"_s;
}

ReportPlan planReports(const ReportChoice& choice)
{
    ReportPlan plan;
    // A reference into the plan, so each change below reaches the caller. It clears what has been
    // dealt with, while the tests on choice still see what was asked.
    ReportChoice& after = plan.after;
    after = choice;
    if (choice.totalForms) {
        after.totalForms = false;
        // Form totals come before everything else and end the plan. Short of all payers, the count
        // list is filled for the payer and shown; for all payers one form type is needed, and its
        // totals come from a view.
        if (choice.scope != PayerScope::All) {
            plan.reports << PlannedReport { {}, {}, u"rpttotalforminfo.rpt"_s, true, true };
        } else if (choice.formKey.isEmpty()) {
            plan.message = PlanMessage::SelectFormForTotals;
        } else {
            plan.reports << PlannedReport { u"Total_Info"_s, totalInfoQuery(choice.formKey),
                u"rpttotalinfo.rpt"_s, false, true };
        }
        return plan;
    }
    if (!choice.onePayer() && !choice.payerReport) {
        plan.message = PlanMessage::SelectPayer;
        return plan;
    }
    auto info = [&](const QString& key, const QString& form1096Key = {}) {
        plan.reports << PlannedReport { infoViewName(key),
            infoQuery(key, choice.payerId, choice.sort, form1096Key), infoTemplateName(key) };
    };
    bool formReport = false;
    if (choice.onePayer()) {
        if (choice.formKey == u"W2"_s) {
            info(u"W2"_s);
            after.formKey.clear();
            formReport = true;
        }
        // A W-3 ends the plan here, after the W-2 report if that was chosen too. Another form key
        // is not reported and stays set in after.
        if (choice.w3) {
            info(u"W3"_s);
            after.w3 = false;
            return plan;
        }
        // Tests after.formKey, not choice.formKey, because a W2 key has been cleared above and
        // would otherwise be reported twice.
        if (!choice.f1096 && !after.formKey.isEmpty()) {
            info(after.formKey);
            after.formKey.clear();
            after.form1096Chosen = false;
            formReport = true;
        }
        // With f1096 set and 1099MISC chosen, only the 1096 is planned; the key stays in after
        // while f1096 is cleared. With W2 chosen the key is already empty, so the plan carries
        // both the W2 report and the message.
        if (choice.f1096) {
            if (!choice.form1096Chosen || after.formKey.isEmpty()) {
                plan.message = PlanMessage::Select1096Form;
                return plan;
            }
            info(u"1096"_s, after.formKey);
            after.f1096 = false;
            formReport = true;
        }
    }
    if (formReport)
        return plan;
    if (choice.scope == PayerScope::Imported) {
        plan.reports << PlannedReport { {}, {}, u"payerlist.rpt"_s }
                     << PlannedReport { {}, {}, u"payeelist.rpt"_s };
        return plan;
    }
    // Reached when no form report was planned: for one payer without a form, or for the payer
    // report over several payers.
    plan.reports << PlannedReport { u"Sys_Info"_s,
        payerInfoQuery(
            choice.onePayer() ? std::optional(choice.payerId) : std::nullopt, choice.sort, choice.print),
        u"payerinfo.rpt"_s };
    return plan;
}

QString planMessageText(PlanMessage message)
{
    switch (message) {
    case PlanMessage::None:
        return {};
    case PlanMessage::SelectPayer:
        return u"You need select a payer and a tax form first."_s;
    case PlanMessage::Select1096Form:
        return u"Please select one tax form that you would like \r\nto view/print its 1096 data."_s;
    case PlanMessage::SelectFormForTotals:
        return u"Please select a tax form first."_s;
    }
    // Reached only by a value outside the enum. Without a default case, compilers can warn when a
    // new message has no text.
    return {};
}

namespace {
int count(const QString& sql, const QVariantList& params)
{
    DBObj::RecordsetPtr rs;
    // A failed query counts as 0, so callers cannot tell it from an empty result.
    if (!dbObj().OpenSnap(rs, sql, params) || !rs || rs->Eof())
        return 0;
    const int n = rs->value(0).toInt();
    dbObj().CloseSnap(rs);
    return n;
}
} // namespace

FormCounts formCounts(const QString& key, qint64 payer)
{
    const auto& d = form(key);
    const QString from = u"SELECT COUNT(COMPFEDID) FROM %1 WHERE "_s.arg(vexa::db::quoteIdent(d.table));
    const QString printed = u"PRINTED = -1 AND VOID <> 'X'"_s;
    FormCounts c;
    // Counted over all payers, while the other two counts are bound to the one given.
    c.totalPrinted = count(from + printed, {});
    // For W2 the finished mark is not asked for, so each form not void counts as filed.
    c.filed = count(from + (key == u"W2"_s ? u"VOID <> 'X'"_s : u"VOID <> 'X' AND FINISHED = -1"_s)
            + u" AND COMPFEDID = ?"_s,
        { payer });
    c.printed = count(from + printed + u" AND COMPFEDID = ?"_s, { payer });
    return c;
}

bool fillCountList(qint64 payer)
{
    auto tx = dbObj().transaction();
    // Execute returns true on failure, the reverse of commit. This also empties whatever the list
    // export had put in ExportPayer.
    if (dbObj().Execute(u"DELETE FROM ExportPayer"_s, u"Clear Export"_s))
        return false;
    for (const QString& key : reportFormKeys()) {
        const auto& d = form(key);
        const QString name = d.party.payerColumn(vexa::forms::PayerField::Name);
        const QString name2 = d.party.payerColumn(vexa::forms::PayerField::Name2);
        // Borrows the payer columns for other values: Address1 holds the form's name and Address2
        // the count, so three finished forms of a type give one row with 3. Because of the GROUP
        // BY, a type with none gives no row instead of a 0.
        const QString sql = u"INSERT INTO ExportPayer (Comp_ID, Name, Name2, Address1, Address2) "
                            "SELECT FEDERALID, %1, %2, %3, COUNT(%4) FROM %5 WHERE COMPFEDID = ? AND %6 "
                            "GROUP BY FEDERALID, %1, %2"_s.arg(name, name2, vexa::db::quoteText(d.shownName),
                                d.party.tinColumn, vexa::db::quoteIdent(d.table), finishedCondition(d));
        if (dbObj().Execute(sql, u"Create FormList"_s, { payer }))
            return false;
    }
    return tx.commit();
}

// Stops at the first failure; reports already run stay done. It does not look at plan.message, so
// showing that is up to the caller, and a plan without reports returns true.
bool runPlan(const ReportPlan& plan, const TemplateRunner& run)
{
    for (const PlannedReport& r : plan.reports) {
        if (r.countList && !fillCountList(plan.after.payerId))
            return false;
        if (!r.view.isEmpty() && !dbObj().CreateQD(r.view, r.statement))
            return false;
        // The runner has to finish reading the view before it returns, since the view is dropped
        // next. That happens before ok is tested, so a failed report does not leave its view
        // behind. The second argument asks for a preview.
        const bool ok = run(r.templateName, r.alwaysPreview || !plan.after.print);
        if (!r.view.isEmpty())
            dbObj().Exec(u"DROP VIEW IF EXISTS %1"_s.arg(vexa::db::quoteIdent(r.view)));
        if (!ok)
            return false;
    }
    return true;
}

} // namespace vexa::reports
