/*
 * Builds the report XML of one form type as a string, band by band: report heading, payer heading,
 * one detail row a form, payer totals, page foot. The columns come from infoMoneyColumns, and one
 * index places a column's heading, amount and sum through moneyAt, so the three stay lined up. The
 * XML names its data source by infoViewName, the view runPlan creates from infoQuery before a
 * template runs, so the columns named here must be ones that query returns.
 */
#include "reports/InfoTemplates.h"

#include "forms/core/FormRegistry.h"
#include "reports/PayerReports.h"

using namespace Qt::StringLiterals;

namespace vexa::reports {

namespace {

// The ampersand has to go first: replaced later, it would also hit the ampersands the other
// replacements put in, and a less-than sign would come out escaped twice.
QString esc(QString s)
{
    return s.replace(u'&', u"&amp;"_s)
        .replace(u'<', u"&lt;"_s)
        .replace(u'>', u"&gt;"_s)
        .replace(u'"', u"&quot;"_s);
}

constexpr int kPageWidth = 15840; // letter, landscape
constexpr int kMargin = 720;
constexpr int kLine = 240;
constexpr int kTin = 1300, kName = 2900, kAccount = 1500, kMoney = 1480;
// Whole money columns that fit beside the fixed ones: 15840 - 1440 - 5700 leaves 8700, and 8700 /
// 1480 gives 5. Widening a fixed column can lower this and make the bands taller.
constexpr int kPerLine = (kPageWidth - 2 * kMargin - kTin - kName - kAccount) / kMoney;

QString rect(int x, int y, int w, int h)
{
    return u"x=\"%1\" y=\"%2\" w=\"%3\" h=\"%4\""_s.arg(x).arg(y).arg(w).arg(h);
}

} // namespace

QList<MoneyColumn> infoMoneyColumns(const QString& key)
{
    const vexa::forms::FormDescriptor* d = vexa::forms::findForm(key);
    QList<MoneyColumn> out;
    // A type whose 1096 line names no column shows its main amounts.
    if (!d->listing.infoMoneyColumns.empty()) {
        for (const auto& [column, caption] : d->listing.infoMoneyColumns)
            out << MoneyColumn { column, caption };
        return out;
    }
    for (const QString& c : d->group1096.federalTax + d->group1096.totalAmount) {
        // A column without a box is headed by its own name; a box without a label gives its
        // caption alone, with no space ahead.
        const vexa::forms::Box* b = d->findBox(c);
        out << MoneyColumn { c, b ? (b->label.isEmpty() ? b->caption : b->label + u' ' + b->caption) : c };
    }
    return out;
}

QString infoTemplateXml(const QString& key)
{
    const vexa::forms::FormDescriptor* d = vexa::forms::findForm(key);
    const auto& p = d->party;
    const QList<MoneyColumn> money = infoMoneyColumns(key);
    const int moneyX = kTin + kName + kAccount;
    // Rounds up: 5 amounts take one line, 6 take two. The minimum of 1 keeps room for the TIN and
    // name when there are no amounts.
    const int lines = std::max<int>(1, (money.size() + kPerLine - 1) / kPerLine);
    // Fills left to right, then down: index 6 lands at x = 5700 + 1480 = 7180, one h below top.
    // The 60 off the width is the gap to the next column.
    auto moneyAt = [&](int i, int top, int h) {
        return rect(moneyX + (i % kPerLine) * kMoney, top + (i / kPerLine) * h, kMoney - 60, h);
    };
    QString x;
    x += u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report>\n"_s;
    x += u"  <page width=\"%1\" height=\"12240\" marginTop=\"%2\" marginLeft=\"%2\" marginBottom=\"%2\" "
         "marginRight=\"%2\"/>\n  <font family=\"DejaVu Sans\" size=\"8\"/>\n  <source name=\"%3\"/>\n"
         "  <group column=\"COMPFEDID\"/>\n"_s.arg(kPageWidth)
             .arg(kMargin)
             .arg(infoViewName(key));
    x += u"  <band name=\"RH\" height=\"420\"><text %1 align=\"center\" size=\"12\" bold=\"1\">%2 "
         u"Information "
         "Report</text></band>\n"_s.arg(rect(0, 0, kPageWidth - 2 * kMargin, 360), esc(d->shownName));
    // The payer, then the column headings.
    const int headH = 3 * 200; // three lines of 7 pt
    // With one line of headings the band is 480 + 600 = 1080 high; the headings start at 360 and
    // the rule below them is drawn at 940, still inside the band.
    x += u"  <band name=\"GH1\" height=\"%1\">\n"_s.arg(kLine * 2 + headH * lines);
    x += u"    <field %1 columns=\"%2,FEDERALID\" join=\"  \" bold=\"1\" fit=\"shrink\"/>\n"_s.arg(
        rect(0, 0, 9000, kLine), p.payerColumn(vexa::forms::PayerField::Name));
    // This column comes from the COMPANY row that infoQuery joins to the form's table.
    x += u"    <field %1 column=\"TELEPHONE\" fit=\"shrink\"/>\n"_s.arg(rect(9200, 0, 3000, kLine));
    const int hy = kLine + 120;
    x += u"    <text %1 bold=\"1\">TIN</text>\n"_s.arg(rect(0, hy, kTin - 60, kLine));
    x += u"    <text %1 bold=\"1\">Name</text>\n"_s.arg(rect(kTin, hy, kName - 60, kLine));
    if (!p.account.isEmpty())
        x += u"    <text %1 bold=\"1\">Account no.</text>\n"_s.arg(
            rect(kTin + kName, hy, kAccount - 60, kLine));
    // Both strings go into one arg call, which fills the markers together, so a percent sign and
    // digit in a caption is not taken for a marker.
    for (int i = 0; i < money.size(); ++i)
        x += u"    <text %1 bold=\"1\" size=\"7\" align=\"right\" wrap=\"1\" fit=\"shrink\">%2</text>\n"_s
                 .arg(moneyAt(i, hy, headH), esc(money[i].caption));
    x += u"    <line x1=\"0\" y1=\"%1\" x2=\"%2\" y2=\"%1\"/>\n  </band>\n"_s.arg(hy + headH * lines - 20)
             .arg(kPageWidth - 2 * kMargin);
    // One form a line (or more, where the form has many amounts).
    x += u"  <band name=\"D\" height=\"%1\">\n"_s.arg(kLine * lines);
    x += u"    <field %1 column=\"%2\"/>\n"_s.arg(rect(0, 0, kTin - 60, kLine), p.tinColumn);
    x += u"    <field %1 columns=\"%2,%3\" fit=\"shrink\"/>\n"_s.arg(
        rect(kTin, 0, kName - 60, kLine), p.firstName, p.lastName);
    // The same test as for the heading. Without an account the space stays blank, since moneyX
    // counts its width either way.
    if (!p.account.isEmpty())
        x += u"    <field %1 column=\"%2\" fit=\"shrink\"/>\n"_s.arg(
            rect(kTin + kName, 0, kAccount - 60, kLine), p.account);
    for (int i = 0; i < money.size(); ++i)
        x += u"    <field %1 column=\"%2\" format=\"amount\" align=\"right\" fit=\"shrink\"/>\n"_s.arg(
            moneyAt(i, 0, kLine), money[i].column);
    x += u"  </band>\n"_s;
    // The payer's count and sums.
    x += u"  <band name=\"GF1\" height=\"%1\">\n"_s.arg(kLine * lines + 120);
    x += u"    <line x1=\"0\" y1=\"20\" x2=\"%1\" y2=\"20\"/>\n"_s.arg(kPageWidth - 2 * kMargin);
    x += u"    <text %1 bold=\"1\">Number of forms:</text>\n"_s.arg(rect(kTin, 40, 1800, kLine));
    // Ends at x = 4100, short of the first sum at 5700, so the count and the first line of sums
    // share one height.
    x += u"    <count %1 bold=\"1\"/>\n"_s.arg(rect(kTin + 1800, 40, 1000, kLine));
    for (int i = 0; i < money.size(); ++i)
        x += u"    <sum %1 column=\"%2\" align=\"right\" bold=\"1\" fit=\"shrink\"/>\n"_s.arg(
            moneyAt(i, 40, kLine), money[i].column);
    x += u"  </band>\n"_s;
    x += u"  <band name=\"PF\" height=\"%1\">\n    <printDate %2/>\n    <pageNumber %3 align=\"right\"/>\n"
         "  </band>\n</report>\n"_s.arg(kLine)
             .arg(rect(0, 0, 2000, kLine), rect(kPageWidth - 2 * kMargin - 1000, 0, 1000, kLine));
    return x;
}

const QStringList& reportTemplateNames()
{
    static const QStringList names = [] {
        QStringList n;
        for (const QString& key : reportFormKeys())
            n << infoTemplateName(key);
        // The first two are what infoTemplateName gives for W3 and 1096, so a change to that
        // naming has to be made here too.
        n << u"infow3.rpt"_s << u"info96.rpt"_s << u"payerinfo.rpt"_s << u"payerlist.rpt"_s
          << u"payeelist.rpt"_s << u"rpttotalforminfo.rpt"_s << u"rpttotalinfo.rpt"_s << u"ExportError.rpt"_s
          << u"errorinfo.rpt"_s;
        return n;
    }();
    return names;
}

} // namespace vexa::reports
