#pragma once
// The payer and recipient reports: what one View or Print runs for the choices of the report
// window, the saved queries the templates read, the form counts the window shows and the count list.
//
// The queries are TEMP views made through DBObj::CreateQD. A payer reaches them as the integer key the
// window's entry carries, never as text cut from the entry; sort and form names come only from the
// fixed lists below.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vexa::reports {

enum class PayerScope { All, Imported, One };

// The report window's choices, as a value.
struct ReportChoice {
    PayerScope scope = PayerScope::All;
    qint64 payerId = 0; // COMPANYID when scope is One
    QString formKey; // the chosen form-type option ("W2", "1099MISC" ...); empty for none
    bool w3 = false; // " W-3"
    bool f1096 = false; // " 1096"
    bool totalForms = false; // "Total of tax forms"
    bool payerReport = true; // "View Payer/Payee Report (if checked)"
    bool form1096Chosen = false; // the chosen option is a form the 1096 covers
    QString sort = QStringLiteral("SSN"); // "SSN", "Name 1", "Name 2", "ID No."
    bool print = false; // Print rather than View

    bool onePayer() const { return scope == PayerScope::One; }
    bool operator==(const ReportChoice&) const = default;
};

// One report of a run: the view made for it (none for the list templates), its statement and the
// template in Forms1/. `countList` reports read ExportPayer, which fillCountList writes first.
struct PlannedReport {
    QString view;
    QString statement;
    QString templateName;
    bool countList = false;
    bool alwaysPreview = false; // the count lists go to a preview from either button
    bool operator==(const PlannedReport&) const = default;
};

enum class PlanMessage { None, SelectPayer, Select1096Form, SelectFormForTotals };

struct ReportPlan {
    QList<PlannedReport> reports; // in the order they run
    PlanMessage message = PlanMessage::None; // shown after the reports, and ends the run
    ReportChoice after; // the choices once the run has cleared what it used
};

// The 24 form types of the report window, in the order of its options.
const QStringList& reportFormKeys();
// "99MISC_Info", "W2_Info", "98E_Info" ...; "W3_Info", "96_Info" for "W3" and "1096".
QString infoViewName(const QString& key);
// "info99misc.rpt", "infow2.rpt", "info1098e.rpt" ...; "infow3.rpt", "info96.rpt".
QString infoTemplateName(const QString& key);

// The statement of a form type's information query: the payer's finished forms that carry no void
// mark (the W-2 finished by YEAR, the W-2G listing void forms), with the payer's telephone, in the
// chosen sort. "W3": the payer's W-3 rows; "1096": the payer's 1096 rows marked for `form1096Key`.
QString infoQuery(const QString& key, qint64 payer, const QString& sort, const QString& form1096Key = {});
// The payer information query: payers joined to their recipients, one payer or all, the recipient's
// full name with missing parts as empty. The preview's query adds the recipient's foreign address.
QString payerInfoQuery(std::optional<qint64> payer, const QString& sort, bool print);
// The all-payers count of one form type: per payer and form of its names, under NAME and NAME2.
QString totalInfoQuery(const QString& key);

// The error list's report query: one payer's refused recipients of one kind of run, by TIN.
QString errorInfoQuery(qint64 payer, const QString& fileType);
// "ExportError.rpt" for the export check's errors (or under the export caption), else "errorinfo.rpt".
QString errorTemplateName(const QString& fileType, bool exportCaption);

// " ORDER BY PERSON.SSN" ... for the recipient sort choice; empty for "ID No." and other texts.
QString recipientSort(const QString& sort);
// A name joined from columns with blanks, a missing part counting as empty, trimmed.
QString joined(const QStringList& parts);

ReportPlan planReports(const ReportChoice& choice);

// The message of a plan's stop: "You need select a payer and a tax form first." ...
QString planMessageText(PlanMessage message);

// The three counts the window shows for a form type.
struct FormCounts {
    int filed = 0; // the payer's forms without the void mark (other than W-2: finished ones)
    int printed = 0; // the payer's printed forms without the void mark
    int totalPrinted = 0; // every payer's printed forms without the void mark
};
FormCounts formCounts(const QString& key, qint64 payer);

// Empties ExportPayer and writes the payer's count per form type and form of its names into it.
// False when a statement failed (the table is then left as it was).
bool fillCountList(qint64 payer);

// Runs a plan's reports: each view made (the count list written), the template handed to `run`
// (template name, whether it goes to a preview), the view dropped whatever the outcome. Returns false
// at the first report that did not go out (the runner has told the user why).
using TemplateRunner = std::function<bool(const QString& templateName, bool preview)>;
bool runPlan(const ReportPlan& plan, const TemplateRunner& run);

} // namespace vexa::reports
