// The tax-form templates the build writes into the program folder, checked as files: each loads,
// reads columns its source has, keeps its items inside its slot, prints the longest values the
// print tables hold legibly inside their boxes, and the two folders differ only where a recipient's
// statement shows the truncated TIN.
#include "platform/report/ReportFonts.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ReportTemplate.h"

#include "forms/core/BoxReaders.h"
#include "forms/core/FormRegistry.h"
#include "forms/core/PartyBoxes.h"
#include "forms/core/StateIdLength.h"
#include "import/ImportSheets.h"
#include "reports/InfoTemplates.h"
#include "support/PagePicture.h"
#include "support/TestPaths.h"
#include "transmittals/mod1096.h"
#include "transmittals/modW3.h"
#include "transmittals/modW3C.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QSet>
#include <QTextLayout>

#include <sqlite3.h>

using namespace vexa::report;
using namespace Qt::StringLiterals;

namespace {

// Every template name the print run asks for.
const QStringList& programTemplateNames()
{
    static const QStringList names = [] {
        static const char* const fixed[] = {
            // W-2, W-2C, W-3, W-3C, 1096
            "rptw2apre.rpt",
            "rptw2bpre.rpt",
            "rptw2cpre.rpt",
            "rptw2dpre.rpt",
            "rptw21pre.rpt",
            "rptw22pre.rpt",
            "rptw23horpre.rpt",
            "rptw24horpre.rpt",
            "rptw24vertpre.rpt",
            "rptw2_ssa.rpt",
            "rptw2blazer.rpt",
            "rptw2clazer.rpt",
            "rptw2dlazer.rpt",
            "rptw21lazer.rpt",
            "rptw22lazer.rpt",
            "rptw23horlazer.rpt",
            "rptw24horlazer.rpt",
            "rptw24vertlazer.rpt",
            "rptw2corr_a_pre.rpt",
            "rptw2corr_c_pre.rpt",
            "rptw2corr_a_laser.rpt",
            "rptw2corr_b_laser.rpt",
            "rptw2corr_c_laser.rpt",
            "rptw2corr_d_laser.rpt",
            "rptw2corr_1_laser.rpt",
            "rptw2corr_2_laser.rpt",
            "rptw3pre.rpt",
            "rptw3_ssa.rpt",
            "rptw3corr_pre.rpt",
            "rptw3corr_laser.rpt",
            "rpt1096pre.rpt",
            "rpt1096laser.rpt",
            // W-2G
            "rptw2g_a_pre.rpt",
            "rptw2g_b_pre.rpt",
            "rptw2g_b_lazer.rpt",
            "rptw2g_c_lazer.rpt",
            "rptw2g_d_lazer.rpt",
            "rptw2g_1_lazer.rpt",
            "rptw2g_2_lazer.rpt",
        };
        QStringList n;
        for (const char* f : fixed)
            n << QString::fromLatin1(f);
        struct Key {
            const char* key;
            const char* pre;
            const char* blank;
        };
        static const Key keys[] = {
            { "99a", "abc", "bc" },
            { "99b", "abc", "bc" },
            { "99c", "abc", "bc" },
            { "99cap", "abc", "bc" },
            { "99div", "abc", "bc" },
            { "99h", "abc", "bc" },
            { "99int", "abc", "bc" },
            { "99msa", "abc", "bc" },
            { "99oid", "abc", "bc" },
            { "99patr", "abc", "bc" },
            { "99q", "abc", "bc" },
            { "99s", "abc", "bc" },
            { "98", "abc", "bc" },
            { "98e", "abc", "bc" },
            { "98t", "abc", "bc" },
            { "3922", "abc", "bc" },
            { "5498", "abc", "bc" },
            { "5498esa", "abc", "bc" },
            { "5498msa", "abc", "bc" },
            { "99g", "ab", "bc" },
            { "99ltc", "abcd", "bcd" },
            { "3921", "abcd", "bcd" },
            { "99misc", "abc12", "bc12" },
            { "99r", "abc12", "bcd12" },
        };
        for (const Key& k : keys) {
            for (const char* c = k.pre; *c; ++c)
                n << QStringLiteral("rpt%1_%2_pre.rpt").arg(QLatin1String(k.key)).arg(QLatin1Char(*c));
            for (const char* c = k.blank; *c; ++c)
                n << QStringLiteral("rpt%1_%2_lazer.rpt").arg(QLatin1String(k.key)).arg(QLatin1Char(*c));
        }
        n << QStringLiteral("rpt99misc_bb_lazer.rpt") << QStringLiteral("rpt99misc_b2_lazer.rpt");
        return n;
    }();
    return names;
}

// Copies filed with the IRS or the SSA on red-ink paper: data only, whatever the paper kind.
bool isRedInkCopy(const QString& name)
{
    static const QRegularExpression re(
        QStringLiteral("^(rpt[0-9a-z]+_a_pre|rptw2apre|rptw2corr_a_pre|rptw3pre|rptw3corr_pre|rpt1096pre|"
                       "rpt1096laser)\\.rpt$"));
    return re.match(name).hasMatch();
}

// The wage statements and their transmittal, whose instructions ask for entries in 12-point Courier:
// every copy of the W-2 (both copy A variants and the sheets of several copies) and the W-3.
bool isWageStatement(const QString& name)
{
    static const QRegularExpression re(
        QStringLiteral("^rptw(2([abcd12]|3hor|4hor|4vert)(pre|lazer)|2_ssa|3pre|3_ssa)\\.rpt$"));
    return re.match(name).hasMatch();
}

// The Courier-metric faces the program may fill a wage statement in.
bool isCourierMetric(const QString& family)
{
    return family == u"Liberation Mono"_s || family == u"Nimbus Mono PS"_s;
}

// The template with its entries only: what the layout of its static texts cannot hide.
ReportTemplate entriesOf(ReportTemplate t)
{
    for (Band& b : t.bands)
        b.items.removeIf([](const TemplateItem& it) { return it.kind != ItemKind::Field; });
    return t;
}

// The template without its entries: the boxes, lines, captions and texts blank paper adds.
ReportTemplate formOf(ReportTemplate t)
{
    for (Band& b : t.bands)
        b.items.removeIf([](const TemplateItem& it) { return it.kind == ItemKind::Field; });
    return t;
}

QString describe(const QRectF& r)
{
    return QStringLiteral("[%1, %2, %3 x %4]")
        .arg(qRound(r.x()))
        .arg(qRound(r.y()))
        .arg(qRound(r.width()))
        .arg(qRound(r.height()));
}

// How near a printed text may come to a ruled border: half the 15-twip pen lies inside the box, and
// as much again keeps the text's lines visibly apart from it.
constexpr qreal kBorderClearance = 15;

// Where a text's glyphs fall as painted: its lines broken and aligned as the painter breaks and
// aligns them, each line's ink measured apart, so the room a font keeps above its capitals and
// below a line without descenders is not taken for the text.
QRectF inkOf(const PageItem& p)
{
    const QFont font = fontFor(p.font);
    const QString& text = p.wrap ? p.lines : p.text;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(p.rect.width());
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    qreal dy = 0;
    if (p.align & Qt::AlignBottom)
        dy = p.rect.height() - height;
    else if (p.align & Qt::AlignVCenter)
        dy = (p.rect.height() - height) / 2;
    const QFontMetricsF m(font);
    QRectF ink;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        qreal dx = 0;
        if (p.align & Qt::AlignRight)
            dx = p.rect.width() - line.naturalTextWidth();
        else if (p.align & Qt::AlignHCenter)
            dx = (p.rect.width() - line.naturalTextWidth()) / 2;
        ink |= m.tightBoundingRect(text.mid(line.textStart(), line.textLength()))
                   .translated(p.rect.x() + dx, p.rect.y() + dy + line.y() + line.ascent());
    }
    return ink;
}

// Whether a laid-out text stands inside its rectangle as the painter sets it: one line no wider
// than the rectangle, or the lines a wrapped text breaks into no wider and no higher.
bool fitsItsRect(const PageItem& p, QString* why = nullptr)
{
    const QFont font = fontFor(p.font);
    const QFontMetricsF m(font);
    const QString& text = p.wrap ? p.lines : p.text;
    const QRectF used = m.boundingRect(QRectF(0, 0, p.rect.width(), 1e9), int(p.align), text);
    const bool fits = used.width() <= p.rect.width() && used.height() <= p.rect.height() + 1;
    if (!fits && why)
        *why = QStringLiteral("%1 x %2 at %3 pt in %4")
                   .arg(qRound(used.width()))
                   .arg(qRound(used.height()))
                   .arg(p.font.pointSize)
                   .arg(describe(p.rect));
    return fits;
}

// The captions and texts of a page that touch or cross a box's border or a ruled line: a text lies
// wholly inside a box, clear of its border, or wholly outside it.
QStringList textsOnBorders(const Page& page)
{
    QList<QRectF> boxes, lines;
    for (const PageItem& p : page.items) {
        if (p.kind == PageItemKind::Box && p.penWidth > 0)
            boxes << QRectF(p.rect);
        else if (p.kind == PageItemKind::Line)
            lines << QRectF(QPointF(p.from), QPointF(p.to)).normalized();
    }
    const qreal c = kBorderClearance;
    QStringList faults;
    for (const PageItem& p : page.items) {
        if (p.kind != PageItemKind::Text || p.text.trimmed().isEmpty())
            continue;
        const QRectF ink = inkOf(p);
        for (const QRectF& box : boxes)
            if (ink.intersects(box.adjusted(-c, -c, c, c)) && !box.adjusted(c, c, -c, -c).contains(ink))
                faults << QStringLiteral("\"%1\" at %2 touches or leaves the box %3")
                              .arg(p.text, describe(ink), describe(box));
        for (const QRectF& line : lines)
            if (ink.intersects(line.adjusted(-c, -c, c, c)))
                faults << QStringLiteral("\"%1\" at %2 touches the line %3")
                              .arg(p.text, describe(ink), describe(line));
    }
    return faults;
}

// The full TIN and the truncated one a recipient's statement may print in its place.
bool isTinPair(const QStringList& full, const QStringList& truncated)
{
    static const QSet<QString> fulls = { u"R_SSN"_s, u"D_SSN"_s, u"PO_SSN"_s };
    static const QSet<QString> truncateds = { u"R_FULLNAME"_s, u"D_FULLNAME"_s, u"PO_FULLNAME"_s };
    return full.size() == 1 && truncated.size() == 1 && fulls.contains(full[0].toUpper())
        && truncateds.contains(truncated[0].toUpper());
}

struct ColumnInfo {
    QString name;
    QString type;
};

class ShippedTables {
public:
    ShippedTables()
    {
        const QString path = vexa::test::builtDatabasePath();
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    ~ShippedTables() { sqlite3_close(m_db); }

    // The columns a template's source has: a table, or a sorted query over Print<suffix>.
    QList<ColumnInfo> columns(const QString& source) const
    {
        QList<ColumnInfo> cols = tableColumns(source);
        if (cols.isEmpty() && source.startsWith(QStringLiteral("TempPrint")))
            cols = tableColumns(QStringLiteral("Print") + source.mid(9));
        return cols;
    }

    // The longest text of a lookup table's column (the codes a code list offers).
    QString longestText(const QString& table, const QString& column) const
    {
        sqlite3_stmt* stmt = nullptr;
        const QByteArray sql = QStringLiteral("SELECT [%1] FROM [%2] ORDER BY LENGTH([%1]) DESC LIMIT 1")
                                   .arg(column, table)
                                   .toUtf8();
        QString out;
        if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK
            && sqlite3_step(stmt) == SQLITE_ROW)
            out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return out;
    }

private:
    QList<ColumnInfo> tableColumns(const QString& table) const
    {
        QList<ColumnInfo> out;
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(m_db, "SELECT name, type FROM pragma_table_info(?1)", -1, &stmt, nullptr);
        const QByteArray t = table.toUtf8();
        sqlite3_bind_text(stmt, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            out << ColumnInfo { QString::fromUtf8(
                                    reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))),
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))) };
        sqlite3_finalize(stmt);
        return out;
    }

    sqlite3* m_db = nullptr;
};

QString folder(const char* name)
{
    return vexa::test::programFolder() + u'/' + QLatin1String(name);
}

QStringList generatedNames(const char* sub)
{
    // The report window's templates share Forms1/; their own tests check them.
    QStringList names = QDir(folder(sub)).entryList({ QStringLiteral("*.rpt") }, QDir::Files, QDir::Name);
    for (const QString& report : vexa::reports::reportTemplateNames())
        names.removeAll(report);
    return names;
}

bool isText(ItemKind k)
{
    return k != ItemKind::Line && k != ItemKind::Box && k != ItemKind::Image;
}

// An entry that holds an amount, a number or a date: the engine may set it smaller, never shorter.
bool keepsWhole(const TemplateItem& it)
{
    return it.shorten == Shorten::Never || it.format == FieldFormat::Amount
        || it.format == FieldFormat::Number || it.format == FieldFormat::Integer
        || it.format == FieldFormat::Date;
}

// An entry set against its box's right border: what the forms print so is an amount or a number.
bool isFigure(const TemplateItem& it)
{
    return it.kind == ItemKind::Field && (keepsWhole(it) || (it.align & Qt::AlignRight));
}

// The shapes a longest text is measured in: words of capitals, as names and addresses mostly come;
// long words, as long names come, of which a line broken at its blanks holds fewer; and one word of
// the widest letter, which no blank lets wrap and every character of which takes the most room.
enum class Sample { Words, LongWords, OneWord };
constexpr Sample kSamples[] = { Sample::Words, Sample::LongWords, Sample::OneWord };

const char* nameOf(Sample s)
{
    return s == Sample::Words ? "words" : s == Sample::LongWords ? "long words" : "one word";
}

// Words of capitals, `n` characters long.
QString capitals(int n)
{
    return QStringLiteral("ABCDEFGHI JKLMNOPQ RSTUVWXYZ ").repeated(n / 28 + 1).left(n);
}

// Long words of capitals, `n` characters long, or one less where the last would be a blank, which no
// reader keeps.
QString longWords(int n)
{
    return QStringLiteral("MONTGOMERY WORTHINGTON VANDERHOEVEN SCHWARZENBERG ")
        .repeated(n / 50 + 1)
        .left(n)
        .trimmed();
}

QString sampleText(int n, Sample s)
{
    return s == Sample::Words ? capitals(n) : s == Sample::LongWords ? longWords(n) : QString(n, u'W');
}

// Rows of the longest values the source's columns hold: amounts, numbers and dates as the largest
// amount the entry screens take (as many of its characters as the column keeps), other text as
// the sample as long as the column keeps, up to the 40 characters that a name or address line of
// an information return carries.
RowSet sampleRows(const ReportTemplate& t, const QList<ColumnInfo>& cols, Sample sample = Sample::Words)
{
    QSet<QString> amounts;
    for (const Band& b : t.bands)
        for (const TemplateItem& it : b.items)
            if (isFigure(it))
                for (const QString& c : it.columns)
                    amounts.insert(c.toUpper());
    static const QRegularExpression width(QStringLiteral("\\((\\d+)\\)"));
    RowSet rs;
    QVariantList row;
    for (const ColumnInfo& c : cols) {
        rs.columns << c.name;
        const auto m = width.match(c.type);
        const int n = m.hasMatch() ? m.captured(1).toInt() : 0;
        if (!c.type.startsWith(QStringLiteral("VARCHAR"), Qt::CaseInsensitive))
            row << QVariant(999999);
        else if (amounts.contains(c.name.toUpper()))
            row << QVariant(QStringLiteral("999999999999.99").right(std::min(n, 15)));
        else if (n == 1)
            row << QVariant(QStringLiteral("X"));
        else
            row << QVariant(sampleText(std::min(n, 40), sample));
    }
    for (int slot = 1; slot <= 2; ++slot) {
        QVariantList r = row;
        r[rs.columnIndex(QStringLiteral("SLOT"))] = slot;
        rs.rows << r;
    }
    return rs;
}

// The form whose print rows a template reads.
const vexa::forms::FormDescriptor* formOfSource(const QString& source)
{
    const QString table = source.startsWith(u"TempPrint"_s) ? u"Print"_s + source.mid(9) : source;
    for (const vexa::forms::FormDescriptor& f : vexa::forms::allForms())
        if (!f.printTable.isEmpty()
            && (f.printTable.compare(table, Qt::CaseInsensitive) == 0
                || f.printTable.compare(source, Qt::CaseInsensitive) == 0))
            return &f;
    return nullptr;
}

// Every generated template that prints a form's rows, on either paper, with that form and the columns of
// the rows it reads. A fatal failure in one ends the walk.
template <class Step> void forEachFormTemplate(const ShippedTables& db, Step step)
{
    for (const char* sub : { "Forms1", "Forms2" })
        for (const QString& name : generatedNames(sub)) {
            const ReportTemplate t = loadTemplate(folder(sub) + u'/' + name);
            const vexa::forms::FormDescriptor* form = formOfSource(t.source);
            if (!form)
                continue;
            SCOPED_TRACE((QLatin1String(sub) + u'/' + name).toStdString());
            step(t, form, db.columns(t.source));
            if (::testing::Test::HasFatalFailure())
                return;
        }
}

// A recipient's street line as long as it is kept: his two lines joined by a blank.
constexpr int kStreetLine = 39;

// Lengths boxes had before they were cut down: a value stored then is still held, and prints whole.
struct EarlierLength {
    const char16_t* form;
    const char16_t* column;
    int length;
};
constexpr EarlierLength kEarlierLengths[] = {
    { u"1099CAP", u"BOX3", 12 }, // the digits its reader kept
    { u"1099OID", u"POSSESSION", 20 },
    { u"1099OID", u"DESC1", 40 },
    { u"1099OID", u"DESC2", 40 },
};

int earlierLength(const vexa::forms::FormDescriptor& form, const QString& column)
{
    for (const EarlierLength& e : kEarlierLengths)
        if (form.key == QStringView(e.form)
            && column.compare(QStringView(e.column), Qt::CaseInsensitive) == 0)
            return e.length;
    return 0;
}

// A party's text that no window or import limits, taken at the 40 characters a name or address line
// of an information return carries.
constexpr int kPartyLine = 40;

// The characters a sheet's column keeps, 0 where the sheet has no column of that name.
int sheetWidth(const vexa::wb::layouts::ImportLayout& sheet, const QString& column)
{
    for (const vexa::wb::layouts::ImportColumn& c : sheet.columns)
        if (column.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return c.width;
    return 0;
}

const vexa::wb::layouts::ImportLayout& listSheet(const char* entry)
{
    for (const vexa::wb::layouts::ImportLayout& l : vexa::imports::listTemplates())
        if (qstrcmp(l.entry, entry) == 0)
            return l;
    static const vexa::wb::layouts::ImportLayout none;
    return none;
}

// A city line at its longest, the payer's as the recipient's: abroad (the city as long as `city`,
// province, postal code and the longest country's name), which is longer than any in the States.
QString longestCityLine(const ShippedTables& db, int city, Sample sample)
{
    const QString country = db.longestText(u"SSA_Country"_s, u"CountryName"_s);
    // province and postal code as wide as the address boxes keep them
    const QString words = capitals(city) + u", "_s + capitals(23) + u", "_s + capitals(15) + u' ' + country;
    return sample == Sample::Words ? words : sampleText(int(words.size()), sample);
}

// The box of the form's own window (a transmittal's) that shows `column`, or the box named `control`
// where the window binds its boxes in code; none where the form has no such window or box.
const vexa::ui::WindowControl* windowBox(
    const vexa::forms::FormDescriptor& form, const QString& column, const QString& control = {})
{
    for (const vexa::ui::WindowSpec* w :
        { &mod1096::window1096(), &modW3::w3Window(), &modW3C::w3cWindow() }) {
        if (w->name != form.windowName)
            continue;
        for (const vexa::ui::WindowControl& c : w->controls)
            if (!c.column.isEmpty() && c.column.compare(column, Qt::CaseInsensitive) == 0)
                return &c;
        return control.isEmpty() ? nullptr : w->find(control);
    }
    return nullptr;
}

// The most characters a window's box takes typed: its own length (a window's test finds a box
// without one).
int lengthOf(const vexa::ui::WindowControl& box)
{
    return box.maxLength;
}

// The most characters any transmittal window types into its box named `control`: the contact the
// 1096 takes is the payer's, which its save writes into the W-3's rows as well.
int longestTyped(const QString& control)
{
    int longest = 0;
    for (const vexa::ui::WindowSpec* w : { &mod1096::window1096(), &modW3::w3Window(), &modW3C::w3cWindow() })
        if (const vexa::ui::WindowControl* box = w->find(control))
            longest = std::max(longest, lengthOf(*box));
    return longest;
}

// The payer's line of `column` at its longest, or empty where the column is none of his: each as
// long as the payer list sheet's column or a transmittal window's box takes it, the city line as
// the payer window composes it from the city, the province or state, the postal code and the country.
QString longestPayerLine(
    const ShippedTables& db, const vexa::forms::FormDescriptor& form, const QString& column, Sample sample)
{
    using vexa::forms::PayerField;
    struct Source {
        PayerField field;
        const char* sheetColumn; // the payer list sheet's column; none: no sheet takes it
        const char* windowBox; // the transmittal window's box, where it binds it in code
    };
    static constexpr Source sources[] = {
        { PayerField::Name, "Name", nullptr },
        { PayerField::Name2, "Name2", nullptr },
        { PayerField::Address1, "Address1", nullptr },
        { PayerField::Address2, "Address2", nullptr },
        { PayerField::Phone, "Telephone", "txtPhone" },
        { PayerField::Contact, "ContactName", "txtContact" },
        { PayerField::Email, nullptr, "txtEmail" },
        { PayerField::Fax, "Fax", "txtFax" },
    };
    const vexa::wb::layouts::ImportLayout& payers = listSheet("Payers");
    const QString cityLine = form.party.payerColumn(PayerField::CityLine);
    if (!cityLine.isEmpty() && cityLine.compare(column, Qt::CaseInsensitive) == 0)
        return longestCityLine(db, sheetWidth(payers, u"City"_s), sample);
    for (const Source& s : sources) {
        const QString c = form.party.payerColumn(s.field);
        if (c.isEmpty() || c.compare(column, Qt::CaseInsensitive) != 0)
            continue;
        const int sheet = s.sheetColumn ? sheetWidth(payers, QLatin1String(s.sheetColumn)) : 0;
        const vexa::ui::WindowControl* box
            = windowBox(form, c, s.windowBox ? QLatin1String(s.windowBox) : QString());
        const int window = !box ? 0 : s.windowBox ? longestTyped(QLatin1String(s.windowBox)) : lengthOf(*box);
        const int n = std::max(sheet, window);
        return sampleText(n > 0 ? n : kPartyLine, sample);
    }
    return {};
}

// The recipient's name part of `column` at its longest, or empty where the column is none: as long
// as the recipient list sheet or the form's own sheet takes it, whichever takes more.
QString longestRecipientName(const vexa::forms::FormDescriptor& form, const QString& column, Sample sample)
{
    const vexa::forms::PartyColumns& p = form.party;
    const vexa::forms::StagedRecipientColumns& staged = form.appendRules.recipient;
    const struct {
        const QString& column;
        const QString& formSheet;
        const char* listSheet;
    } parts[] = {
        { p.firstName, staged.firstName, "FIRSTNAME" },
        { p.middleName, staged.middleName, "MIDDLENAME" },
        { p.lastName, staged.lastName, "LASTNAME" },
        { p.suffix, staged.suffix, "SUFFIX" },
    };
    for (const auto& part : parts) {
        if (part.column.isEmpty() || part.column.compare(column, Qt::CaseInsensitive) != 0)
            continue;
        const int n = std::max(sheetWidth(form.appendGroup, part.formSheet),
            sheetWidth(vexa::imports::payeeListLayout(), QLatin1String(part.listSheet)));
        return sampleText(n > 0 ? n : kPartyLine, sample);
    }
    return {};
}

// The recipient's line of `column` at its longest, or empty where the column is none of his lines:
// the street at its two lines' length; the city line abroad; name line 2 at its box's length; a name
// part as the sheets take it; a third party's line at its box's length.
QString longestRecipientLine(
    const ShippedTables& db, const vexa::forms::FormDescriptor& form, const QString& column, Sample sample)
{
    const vexa::forms::PartyColumns& party = form.party;
    const auto is
        = [&](const QString& c) { return !c.isEmpty() && c.compare(column, Qt::CaseInsensitive) == 0; };
    for (const QString& street : party.address)
        if (is(street)) {
            // one column holds both lines; a form of two street columns holds one line in each
            if (party.address.size() > 1)
                return sampleText(kStreetLine, sample);
            return sample == Sample::Words ? capitals(kStreetLine) + u' ' + capitals(kStreetLine)
                                           : sampleText(2 * kStreetLine + 1, sample);
        }
    if (is(party.cityLine))
        return longestCityLine(db, sheetWidth(vexa::imports::payeeListLayout(), u"CITY"_s), sample);
    if (is(party.name2))
        return sampleText(
            form.captions.recipientLineLength > 0 ? form.captions.recipientLineLength : 40, sample);
    if (const QString name = longestRecipientName(form, column, sample); !name.isEmpty())
        return name;
    for (const vexa::forms::PartyBoxLength& box : vexa::forms::partyBoxLengths(form))
        if (!box.typedOnly && is(box.column))
            return sampleText(box.length, sample);
    return {};
}

// A TIN column at its longest, as the TIN boxes lay the digits out, or empty where `column` holds
// none: the payer's EIN or SSN, the recipient's or a third party's SSN (longer than an EIN) and the
// truncated one a statement may print in its place.
QString longestTin(const vexa::forms::FormDescriptor& form, const QString& column)
{
    const vexa::forms::PartyColumns& p = form.party;
    const auto is
        = [&](const QString& c) { return !c.isEmpty() && c.compare(column, Qt::CaseInsensitive) == 0; };
    if (is(p.payer.federalId))
        return u"99-9999999"_s;
    bool ssn = is(p.payer.ssn) || is(p.tinColumn);
    for (const vexa::forms::ThirdPartyColumns& t : p.thirdParties)
        ssn = ssn || is(t.tin);
    if (ssn)
        return u"999-99-9999"_s;
    if (is(p.printFullName))
        return u"***-**-9999"_s;
    return {};
}

// The form's column a print column is filled from (the W-2 prints EE_FIRST from EE_FNAME).
QString formColumnOf(const vexa::forms::FormDescriptor& form, const QString& printColumn)
{
    for (const auto& [print, from] : form.print.renamed)
        if (print.compare(printColumn, Qt::CaseInsensitive) == 0)
            return from;
    return printColumn;
}

// The longest value the form's box of `printColumn` takes (through the column it is printed from),
// as its reader stores it: as many digits as the reader keeps, a date of every digit, the sample as
// long as the box's length (or a length it had before, where that was longer); a recipient's or a
// payer's line as long as the longest any path stores it. Empty for a column that is no box of the
// form and no line of its parties.
QString longestAccepted(const ShippedTables& db, const vexa::forms::FormDescriptor& form,
    const QString& printColumn, Sample sample = Sample::Words)
{
    using vexa::forms::BoxKind;
    using vexa::forms::BoxReader;
    const QString column = formColumnOf(form, printColumn);
    if (const QString line = longestRecipientLine(db, form, column, sample); !line.isEmpty())
        return line;
    if (const QString line = longestPayerLine(db, form, column, sample); !line.isEmpty())
        return line;
    if (const QString tin = longestTin(form, column); !tin.isEmpty())
        return tin;
    for (const vexa::forms::Box& box : form.boxes) {
        if (box.column.compare(column, Qt::CaseInsensitive) != 0)
            continue;
        const int n = std::max(box.maxLength, earlierLength(form, column));
        // The longest of a number's digits, trimmed until the reader takes it.
        auto longestNumber = [&](const QString& widest, auto read) {
            for (QString v = widest.left(n); !v.isEmpty(); v.chop(1))
                if (const std::optional<QString> kept = read(v))
                    return *kept;
            return QString();
        };
        switch (box.kind) {
        case BoxKind::Amount:
            return QStringLiteral("999999999999.99").right(std::min(n, 15));
        case BoxKind::WholeNumber:
            return longestNumber(QString(n, u'9'), &BoxReader::wholeNumber);
        case BoxKind::Quantity:
        case BoxKind::Percentage:
            return longestNumber(QStringLiteral("999999999.999999"), &BoxReader::quantity);
        case BoxKind::Year:
        case BoxKind::TaxYear:
            return QStringLiteral("2013");
        case BoxKind::Date:
            return QStringLiteral("12/28/2013");
        case BoxKind::Mark:
        case BoxKind::CheckMark:
        case BoxKind::ExclusiveMark:
            return QStringLiteral("X");
        case BoxKind::StateCode:
            return QStringLiteral("WV");
        case BoxKind::Placeholder:
            return {};
        case BoxKind::CodeList:
            // A picked code is one of the list's; a typed one is as long as the box takes.
            for (const vexa::forms::CodeList& list : form.codeLists)
                if (list.column == box.column && list.entry == vexa::forms::CodeList::Entry::List)
                    return db.longestText(list.table, list.codeColumn);
            return sampleText(n, sample);
        default:
            return sampleText(n, sample);
        }
    }
    // A text the form's own window has typed into a box of its own.
    if (const vexa::ui::WindowControl* box = windowBox(form, column);
        box && box->kind == vexa::ui::ControlKind::Box && !box->amount)
        return sampleText(std::max(lengthOf(*box), 1), sample);
    return {};
}

// The entries of a template that print one of its form's boxes or its parties' lines, and sample
// rows holding the longest value of every one.
struct BoxEntries {
    ReportTemplate entries;
    RowSet rows;
};

BoxEntries boxEntriesOf(
    const ShippedTables& db, const ReportTemplate& t, const QList<ColumnInfo>& cols, Sample sample)
{
    BoxEntries out { t, sampleRows(t, cols, sample) };
    const vexa::forms::FormDescriptor* form = formOfSource(t.source);
    if (!form)
        return {};
    QSet<QString> boxes;
    for (qsizetype i = 0; i < cols.size(); ++i) {
        const QString v = longestAccepted(db, *form, cols[i].name, sample);
        if (v.isEmpty())
            continue;
        boxes.insert(cols[i].name.toUpper());
        for (QVariantList& row : out.rows.rows)
            row[i] = v;
    }
    for (Band& b : out.entries.bands)
        b.items.removeIf([&](const TemplateItem& it) {
            return it.kind != ItemKind::Field
                || std::none_of(it.columns.cbegin(), it.columns.cend(),
                    [&](const QString& c) { return boxes.contains(c.toUpper()); });
        });
    return out;
}

class FormDesigns : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerShippedFonts(folder("fonts")); }
};

} // namespace

TEST_F(FormDesigns, EveryGeneratedNameIsOneTheProgramAsksForInBothFolders)
{
    const QStringList forms1 = generatedNames("Forms1");
    ASSERT_FALSE(forms1.isEmpty());
    EXPECT_EQ(forms1, generatedNames("Forms2"));
    const QSet<QString> known(programTemplateNames().cbegin(), programTemplateNames().cend());
    EXPECT_EQ(known.size(), programTemplateNames().size()) << "a name is listed twice";
    for (const QString& n : forms1)
        EXPECT_TRUE(known.contains(n)) << n.toStdString();
}

// Runs once every form's data file is written; until then it names the templates still missing.
TEST_F(FormDesigns, TheFoldersHoldExactlyTheTemplatesTheProgramAsksFor)
{
    QStringList expected = programTemplateNames();
    expected.sort();
    QStringList missing;
    const QStringList generated = generatedNames("Forms1");
    for (const QString& n : expected)
        if (!generated.contains(n))
            missing << n;
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(" ")).toStdString();
    EXPECT_EQ(generated, expected);
}

TEST_F(FormDesigns, EveryTemplateLoadsAndReadsColumnsItsSourceHas)
{
    const ShippedTables db;
    for (const char* sub : { "Forms1", "Forms2" })
        for (const QString& name : generatedNames(sub)) {
            SCOPED_TRACE((QLatin1String(sub) + u'/' + name).toStdString());
            ReportTemplate t;
            ASSERT_NO_THROW(t = loadTemplate(folder(sub) + u'/' + name));
            EXPECT_EQ(t.groups, QStringList { QStringLiteral("SLOT") });
            QSet<QString> have;
            for (const ColumnInfo& c : db.columns(t.source))
                have.insert(c.name.toUpper());
            ASSERT_FALSE(have.isEmpty()) << t.source.toStdString();
            for (const Band& b : t.bands)
                for (const TemplateItem& it : b.items) {
                    if (it.columnMode == ColumnMode::FirstPresent) {
                        EXPECT_TRUE(std::any_of(it.columns.cbegin(), it.columns.cend(),
                            [&](const QString& c) { return have.contains(c.toUpper()); }));
                        continue;
                    }
                    for (const QString& c : it.columns)
                        EXPECT_TRUE(have.contains(c.toUpper())) << c.toStdString();
                }
        }
}

TEST_F(FormDesigns, ItemsStayInTheirSlotAndNoTextCoversAnother)
{
    for (const QString& name : generatedNames("Forms1")) {
        SCOPED_TRACE(name.toStdString());
        const ReportTemplate t = loadTemplate(folder("Forms1") + u'/' + name);
        for (const QString& code : { QStringLiteral("GH1"), QStringLiteral("GF1") })
            if (const Band* b = t.band(code)) {
                EXPECT_TRUE(b->items.isEmpty()) << "the alignment sets " << code.toStdString();
            }
        const Band* d = t.band(QStringLiteral("D"));
        ASSERT_TRUE(d);
        const int top
            = t.marginTop + (t.band(QStringLiteral("GH1")) ? t.band(QStringLiteral("GH1"))->height : 0);
        EXPECT_LE(top + d->height, t.pageSize.height());
        const QRect slot(0, 0, t.pageSize.width() - t.marginLeft, d->height);
        QList<QRect> texts;
        for (const TemplateItem& it : d->items) {
            const QRect r = it.kind == ItemKind::Line ? QRect(it.from, it.to).normalized() : it.rect;
            EXPECT_TRUE(slot.contains(r))
                << it.text.toStdString() << " " << it.columns.join(u',').toStdString();
            if (!isText(it.kind))
                continue;
            for (const QRect& other : texts)
                EXPECT_FALSE(r.intersects(other))
                    << it.text.toStdString() << " " << it.columns.join(u',').toStdString();
            texts << r;
        }
    }
}

TEST_F(FormDesigns, TheBorderCheckTellsATextInsideItsBoxFromOneOnItsBorder)
{
    // a box 1800 wide and 600 high at (1000, 1000), and a ruled line 300 below it
    const QString wrapped = u"Employee contributions/Designated Roth contributions or insurance premiums"_s;
    struct Case {
        const char* what;
        QString text;
        QRect rect;
        Qt::Alignment align;
        double size; // 0: the size at which the text fills its rectangle's width, as shrinking leaves it
        bool fault;
    };
    const Case cases[] = {
        { "a caption at the box's top-left", u"Roth IRA"_s, { 1040, 1020, 1720, 150 }, Qt::AlignLeft, 6,
            false },
        { "a sign near the right border", u"%"_s, { 2640, 1300, 130, 240 }, Qt::AlignLeft, 7, false },
        { "a wrapped caption inside", wrapped, { 1040, 1020, 1720, 300 }, Qt::AlignLeft, 6, false },
        { "a text clear of the box", u"Roth IRA"_s, { 3000, 1020, 600, 150 }, Qt::AlignLeft, 6, false },
        { "a label shrunk to end on the border", u"Roth IRA"_s, { 2400, 1300, 400, 240 }, Qt::AlignLeft, 0,
            true },
        { "a right-aligned text on the border", u"Roth IRA"_s, { 2000, 1300, 800, 240 }, Qt::AlignRight, 7,
            true },
        { "a caption running out of the box", u"Roth IRA contributions"_s, { 2300, 1020, 1500, 150 },
            Qt::AlignLeft, 6, true },
        { "a caption across the top border", u"Roth IRA"_s, { 1040, 940, 1720, 150 }, Qt::AlignLeft, 6,
            true },
        { "a wrapped caption over the box's foot", wrapped, { 1040, 1500, 600, 400 }, Qt::AlignLeft, 6,
            true },
        { "a text outside, against the border", u"Roth IRA"_s, { 2795, 1020, 600, 150 }, Qt::AlignLeft, 6,
            true },
        { "a text on the ruled line", u"Roth IRA"_s, { 1040, 1800, 1720, 150 }, Qt::AlignLeft, 6, true },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Page page;
        PageItem box;
        box.kind = PageItemKind::Box;
        box.rect = QRect(1000, 1000, 1800, 600);
        PageItem line;
        line.kind = PageItemKind::Line;
        line.from = QPoint(1000, 1900);
        line.to = QPoint(2800, 1900);
        PageItem text;
        text.kind = PageItemKind::Text;
        text.rect = k.rect;
        text.text = k.text;
        text.align = k.align | Qt::AlignTop;
        text.wrap = k.rect.height() > 240;
        text.font = FontSpec { u"DejaVu Sans"_s, k.size > 0 ? k.size : 7, 0, 0 };
        if (k.size == 0)
            text.font.pointSize
                *= k.rect.width() / QFontMetricsF(fontFor(text.font)).horizontalAdvance(k.text);
        if (text.wrap)
            text.lines = wrappedText(k.text, fontFor(text.font), k.rect.width());
        page.items << box << line << text;
        const QStringList faults = textsOnBorders(page);
        EXPECT_EQ(!faults.isEmpty(), k.fault) << faults.join(u'\n').toStdString();
    }
}

TEST_F(FormDesigns, CaptionsAndTextsStayInsideTheirBoxesClearOfTheBorders)
{
    const ShippedTables db;
    int blank = 0;
    for (const QString& name : generatedNames("Forms1")) {
        SCOPED_TRACE(name.toStdString());
        const ReportTemplate t = formOf(loadTemplate(folder("Forms1") + u'/' + name));
        const Document doc = layoutReport(t, sampleRows(t, db.columns(t.source)));
        for (const Page& page : doc.pages) {
            if (std::none_of(page.items.cbegin(), page.items.cend(),
                    [](const PageItem& p) { return p.kind == PageItemKind::Box; }))
                continue;
            ++blank;
            const QStringList faults = textsOnBorders(page);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        }
    }
    EXPECT_GT(blank, 0) << "no template drew a box";
}

TEST_F(FormDesigns, TheLongestValuesFitTheirBoxesLegibly)
{
    const ShippedTables db;
    constexpr double legible = 5.0; // points
    for (const char* sub : { "Forms1", "Forms2" })
        for (const QString& name : generatedNames(sub))
            for (const Sample sample : kSamples) {
                SCOPED_TRACE(
                    (QLatin1String(sub) + u'/' + name + u' ' + QLatin1String(nameOf(sample))).toStdString());
                const ReportTemplate t = loadTemplate(folder(sub) + u'/' + name);
                const Document doc = layoutReport(t, sampleRows(t, db.columns(t.source), sample));
                const int perPage = std::max(1, t.recordsPerPage);
                EXPECT_EQ(doc.pages.size(), (2 + perPage - 1) / perPage);
                for (const Page& page : doc.pages)
                    for (const PageItem& p : page.items) {
                        if (p.kind != PageItemKind::Text || p.text.isEmpty())
                            continue;
                        EXPECT_GE(p.font.pointSize, legible) << p.text.toStdString();
                        QString why;
                        EXPECT_TRUE(fitsItsRect(p, &why)) << p.text.toStdString() << " " << why.toStdString();
                    }
            }
}

TEST_F(FormDesigns, AmountsNumbersAndDatesPrintWholeInsideTheirBoxes)
{
    // The longest amount the screens take, every character of it at the size the engine sets it in,
    // measured against the value as stored: an entry the engine treated as words would lose its
    // last digits and still look as if it fitted.
    const ShippedTables db;
    for (const char* sub : { "Forms1", "Forms2" })
        for (const QString& name : generatedNames(sub)) {
            SCOPED_TRACE((QLatin1String(sub) + u'/' + name).toStdString());
            ReportTemplate figures = loadTemplate(folder(sub) + u'/' + name);
            for (Band& b : figures.bands)
                b.items.removeIf([](const TemplateItem& it) { return !isFigure(it); });
            ReportTemplate stored = figures;
            for (Band& b : stored.bands)
                for (TemplateItem& it : b.items) {
                    EXPECT_TRUE(keepsWhole(it)) << it.columns.join(u',').toStdString() << " may be cut";
                    it.fit = TextFit::Clip; // laid out as it is, nothing shrunk or shortened
                }
            const RowSet rows = sampleRows(figures, db.columns(figures.source));
            const Document fitted = layoutReport(figures, rows);
            const Document whole = layoutReport(stored, rows);
            ASSERT_EQ(fitted.pages.size(), whole.pages.size());
            for (qsizetype pg = 0; pg < fitted.pages.size(); ++pg) {
                const QList<PageItem>& items = fitted.pages[pg].items;
                ASSERT_EQ(items.size(), whole.pages[pg].items.size());
                for (qsizetype i = 0; i < items.size(); ++i) {
                    const PageItem& p = items[i];
                    const QString& value = whole.pages[pg].items[i].text;
                    EXPECT_EQ(p.text.toStdString(), value.toStdString());
                    EXPECT_LE(QFontMetricsF(fontFor(p.font)).horizontalAdvance(value), p.rect.width())
                        << value.toStdString() << " at " << p.font.pointSize << " pt in "
                        << describe(p.rect).toStdString();
                }
            }
        }
}

// The W-2 sheets of four copies, a quarter page each: there the employer's state ID, the locality,
// the control number and the employee's city line may go below 10 pt where their longest value needs
// it (a 20-character state ID takes 2400 twips at 10 pt, and the copy has no height left for the
// lines that wrapping them needs).
bool isFourCopySheet(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^rptw24(hor|vert)(pre|lazer)\\.rpt$"));
    return re.match(name).hasMatch();
}

bool isThreeCopySheet(const QString& name)
{
    return name.startsWith(u"rptw23hor"_s);
}

TEST_F(FormDesigns, AmountsEndInsideTheirBoxesClearOfTheRightRule)
{
    // An amount set against its box's right border ends well inside it, as the boxes of the W-2's
    // strip of three copies do, so the digits of a state line never run onto the rule between its
    // boxes. The sheets of four copies, a quarter page each, have state boxes no wider than the
    // longest amount at 10 pt.
    constexpr int kRightClearance = 40; // twips from the rule to the entry's end
    int seen = 0;
    for (const QString& name : generatedNames("Forms1")) {
        if (isFourCopySheet(name))
            continue;
        const ReportTemplate t = loadTemplate(folder("Forms1") + u'/' + name);
        QList<QRect> boxes;
        QList<TemplateItem> figures;
        for (const Band& b : t.bands)
            for (const TemplateItem& it : b.items) {
                if (it.kind == ItemKind::Box && it.penWidth > 0)
                    boxes << it.rect;
                else if (isFigure(it) && (it.align & Qt::AlignRight))
                    figures << it;
            }
        for (const TemplateItem& it : figures) {
            // the smallest ruled box the entry starts in
            const QRect* in = nullptr;
            for (const QRect& box : boxes)
                if (box.contains(it.rect.topLeft()) && (!in || box.width() < in->width()))
                    in = &box;
            if (!in)
                continue;
            ++seen;
            EXPECT_GE(in->x() + in->width() - (it.rect.x() + it.rect.width()), kRightClearance)
                << name.toStdString() << " " << it.columns.join(u',').toStdString() << " in "
                << describe(it.rect).toStdString() << " of the box " << describe(*in).toStdString();
        }
    }
    EXPECT_GT(seen, 0) << "no amount stood in a ruled box";
}

// The least size a text entry of the template may print at: 10 pt on the wage statements and their
// transmittal, 6 pt elsewhere (a text whose longest value its box cannot hold at the form's size).
// On the wage statements 6 pt too where no box of the paper form holds the entry's longest value at
// 10 pt: on the full-size W-2 and the W-3, whose boxes sit where pre-printed paper has them, the
// employer's street and city lines (40 + 40 + 115 characters), on the W-2 the employee's first
// name with initial (52) and last name (50), and the state IDs and localities (20), which broken at
// their blanks may outgrow two lines of ten characters ("NORTH" / "TONAWANDA CITY"); on the strip of
// three copies each party's street and city lines joined, which broken at their blanks may outgrow
// the four lines the strip has for them, the employee's names, which in long words
// ("MONTGOMERY WORTHINGTON VANDERHOEVEN SCHWARZENBERG") outgrow its three lines at 10 pt, and the
// localities, whose two lines each state line's band holds below 10 pt only, clear of the other
// line's; on the
// sheets of four copies, a quarter page each, any entry. There they wrap first, then shrink, and
// still print whole.
double leastEntrySize(const QString& name, const QStringList& columns = {}, bool digitsTogether = false)
{
    // a state ID goes down to the least size of any text on every form before it breaks
    if (digitsTogether)
        return 6;
    static const QList<QStringList> outgrowTheirBoxes
        = { { u"E_ADDRLN1"_s, u"E_ADDRLN2"_s, u"E_CSZ"_s }, { u"EE_FIRST"_s, u"EE_MNAME"_s },
              { u"EE_LAST"_s }, { u"E_ID_LN1"_s }, { u"E_ID_LN2"_s }, { u"LOC_LN1"_s }, { u"LOC_LN2"_s } };
    static const QList<QStringList> outgrowTheStrip
        = { { u"E_ADDRLN1"_s, u"E_ADDRLN2"_s, u"E_CSZ"_s }, { u"EE_ADDR1"_s, u"EE_ADDR2"_s, u"EMP_CITY"_s },
              { u"EE_FIRST"_s, u"EE_MNAME"_s }, { u"EE_LAST"_s }, { u"LOC_LN1"_s }, { u"LOC_LN2"_s } };
    if (!isWageStatement(name) || isFourCopySheet(name)
        || (isThreeCopySheet(name) ? outgrowTheStrip : outgrowTheirBoxes).contains(columns))
        return 6;
    return 10;
}

// The least size a laid-out entry may print at, `least` for its template: a word is broken only
// where no size down to 6 pt keeps it whole, so a wrapped entry of one word wider than its line (the
// widest letter as long as the box takes, no blank in it) shrinks until the word fits its line where
// one down to 6 pt holds it (a state ID of 20 on the strip of three copies at 7.05 pt).
double leastSizeOf(const PageItem& p, double least, Sample sample)
{
    return p.wrap && sample == Sample::OneWord ? std::min(least, 6.0) : least;
}

TEST_F(FormDesigns, EveryBoxPrintsTheLongestValueItTakesWhole)
{
    // Each entry that prints a box of the form or a party's line, filled with the longest value the
    // box's reader takes at the box's length, or the longest the windows and imports store in the
    // line (in both samples), prints every character of it: a text wraps where its rectangle has
    // room for more lines before it is set smaller, never below the form's least size, and is never
    // shortened; an amount, number or date keeps one line.
    const ShippedTables db;
    int measured = 0;
    for (const char* sub : { "Forms1", "Forms2" })
        for (const QString& name : generatedNames(sub))
            for (const Sample sample : kSamples) {
                const ReportTemplate t = loadTemplate(folder(sub) + u'/' + name);
                const BoxEntries boxes = boxEntriesOf(db, t, db.columns(t.source), sample);
                for (auto band = boxes.entries.bands.cbegin(); band != boxes.entries.bands.cend(); ++band)
                    for (const TemplateItem& entry : band.value().items) {
                        SCOPED_TRACE((QLatin1String(sub) + u'/' + name + u' ' + entry.columns.join(u',')
                            + u' ' + QLatin1String(nameOf(sample)))
                                         .toStdString());
                        // The entry alone, as the engine sets it and as it is stored.
                        ReportTemplate one = boxes.entries;
                        for (Band& b : one.bands)
                            b.items.removeIf([&](const TemplateItem& it) {
                                return &b != one.band(band.key()) || it.rect != entry.rect
                                    || it.columns != entry.columns;
                            });
                        ReportTemplate whole = one;
                        for (Band& b : whole.bands)
                            for (TemplateItem& it : b.items)
                                it.fit = TextFit::Clip;
                        const Document fitted = layoutReport(one, boxes.rows);
                        const Document stored = layoutReport(whole, boxes.rows);
                        ASSERT_FALSE(fitted.pages.isEmpty());
                        ASSERT_EQ(fitted.pages[0].items.size(), stored.pages[0].items.size());
                        ASSERT_FALSE(fitted.pages[0].items.isEmpty());
                        const PageItem& p = fitted.pages[0].items[0];
                        const QString& value = stored.pages[0].items[0].text;
                        ++measured;
                        EXPECT_EQ(p.text.toStdString(), value.toStdString())
                            << "cut to " << p.text.size() << " of " << value.size() << " at "
                            << p.font.pointSize << " pt in " << describe(p.rect).toStdString();
                        QString why;
                        EXPECT_TRUE(fitsItsRect(p, &why)) << value.toStdString() << " " << why.toStdString();
                        EXPECT_GE(p.font.pointSize,
                            leastSizeOf(p, leastEntrySize(name, entry.columns, entry.breaksAtDashes), sample))
                            << value.toStdString();
                        if (keepsWhole(entry)) {
                            EXPECT_FALSE(entry.wrap) << "an amount, number or date wraps";
                        }
                        // set smaller on one line where its rectangle holds two at the designed size
                        const FontSpec designed = entry.font.over(t.font);
                        if (!entry.wrap && !keepsWhole(entry) && p.font.pointSize < designed.pointSize) {
                            EXPECT_LT(entry.rect.height(), 2 * QFontMetricsF(fontFor(designed)).height())
                                << value.toStdString() << " shrinks to " << p.font.pointSize
                                << " pt before it wraps";
                        }
                    }
            }
    EXPECT_GT(measured, 0) << "no entry printed a box";
}

// The payer's block of an information return with typical values: its street on its lines, then its
// city line (with the telephone) beginning a line of its own, never split after the street's end.
TEST_F(FormDesigns, ThePayersCityLineBeginsALineOfItsOwn)
{
    using vexa::forms::PayerField;
    const ShippedTables db;
    int seen = 0;
    for (const QString& name : generatedNames("Forms1")) {
        const ReportTemplate t = loadTemplate(folder("Forms1") + u'/' + name);
        const vexa::forms::FormDescriptor* form = formOfSource(t.source);
        if (!form || isWageStatement(name) || form->party.payerColumn(PayerField::CityLine).isEmpty())
            continue;
        SCOPED_TRACE(name.toStdString());
        const QList<ColumnInfo> cols = db.columns(t.source);
        RowSet rows = sampleRows(t, cols);
        const std::pair<PayerField, QString> typical[] = {
            { PayerField::Name, u"Demo Cabinet Works Inc"_s },
            { PayerField::Name2, QString() },
            { PayerField::Address1, u"4100 Sample Mill Road"_s },
            { PayerField::Address2, u"Suite 2"_s },
            { PayerField::CityLine, u"Springfield, IL 62704"_s },
            { PayerField::Phone, u"(217) 555-0134"_s },
        };
        for (qsizetype i = 0; i < cols.size(); ++i)
            for (const auto& [field, value] : typical)
                if (const QString c = form->party.payerColumn(field);
                    !c.isEmpty() && c.compare(formColumnOf(*form, cols[i].name), Qt::CaseInsensitive) == 0)
                    for (QVariantList& row : rows.rows)
                        row[i] = value;
        const Document doc = layoutReport(entriesOf(t), rows);
        ASSERT_FALSE(doc.pages.isEmpty());
        QStringList lines;
        for (const PageItem& p : doc.pages[0].items)
            if (p.kind == PageItemKind::Text && !p.text.isEmpty())
                lines << (p.wrap ? p.lines : p.text).split(QChar::LineSeparator);
        const auto begins = [&](const QString& start) {
            return std::any_of(
                lines.cbegin(), lines.cend(), [&](const QString& l) { return l.startsWith(start); });
        };
        EXPECT_TRUE(begins(u"4100 Sample Mill Road"_s)) << lines.join(u" / "_s).toStdString();
        EXPECT_TRUE(begins(u"Springfield, IL 62704"_s)) << lines.join(u" / "_s).toStdString();
        ++seen;
    }
    EXPECT_GT(seen, 0);
}

// Each state of a W-2, on every copy and sheet: its code, its ID's last line, its wages and its tax
// (boxes 15 to 17) stand on one line, as its local wages, tax and locality's last line (boxes 18 to
// 20) do, and the second state's lines stand below every line of the first, however the first
// state's ID or locality wraps.
TEST_F(FormDesigns, EachStateOfAW2StandsOnALineOfItsOwn)
{
    const ShippedTables db;
    struct Line {
        const char16_t* column;
        const char16_t* first;
        const char16_t* second;
    };
    // the boxes of one line, the one that wraps first
    const QList<QList<Line>> groups = {
        { { u"E_ID_LN", u"CO-55504660123456789", u"NY-55504660123456789" }, { u"STATE_LN", u"CO", u"NY" },
            { u"STWGS_LN", u"45850.00", u"1000.00" }, { u"STTX_LN", u"2292.50", u"50.00" } },
        { { u"LOC_LN", u"NORTH TONAWANDA", u"NEW YORK CITY" }, { u"LOCWG_LN", u"10.00", u"20.00" },
            { u"LOCTX_LN", u"1.00", u"2.00" } },
    };
    int seen = 0;
    for (const QString& name : generatedNames("Forms1")) {
        const ReportTemplate t = loadTemplate(folder("Forms1") + u'/' + name);
        if (t.source.compare(u"TempPrintW2"_s, Qt::CaseInsensitive) != 0)
            continue;
        SCOPED_TRACE(name.toStdString());
        const QList<ColumnInfo> cols = db.columns(t.source);
        RowSet rows = sampleRows(t, cols);
        rows.rows.resize(1);
        for (qsizetype i = 0; i < cols.size(); ++i)
            for (const QList<Line>& group : groups)
                for (const Line& l : group)
                    for (const bool first : { true, false })
                        if (cols[i].name.compare(
                                QString::fromUtf16(l.column) + (first ? u"1"_s : u"2"_s), Qt::CaseInsensitive)
                            == 0)
                            rows.rows[0][i] = QString::fromUtf16(first ? l.first : l.second);
        const Document doc = layoutReport(entriesOf(t), rows);
        ASSERT_FALSE(doc.pages.isEmpty());
        // the items of each value, copy by copy in the order the page lays them out
        QMap<QString, QList<PageItem>> printed;
        for (const PageItem& p : doc.pages[0].items)
            printed[p.text] << p;
        const qsizetype copies = printed.value(QString::fromUtf16(groups[0][0].first)).size();
        ASSERT_GT(copies, 0);
        for (qsizetype c = 0; c < copies; ++c)
            for (const QList<Line>& group : groups) {
                const auto item = [&](const Line& l, bool first) -> const PageItem* {
                    const QList<PageItem>& items
                        = printed.value(QString::fromUtf16(first ? l.first : l.second));
                    EXPECT_EQ(items.size(), copies) << QString::fromUtf16(l.column).toStdString();
                    return c < items.size() ? &items[c] : nullptr;
                };
                for (const bool first : { true, false }) {
                    const PageItem* wrapped = item(group[0], first);
                    ASSERT_TRUE(wrapped);
                    for (const Line& l : group) {
                        const PageItem* p = item(l, first);
                        ASSERT_TRUE(p);
                        // a value's last line sits at its rectangle's foot
                        EXPECT_TRUE(p->align & Qt::AlignBottom) << p->text.toStdString();
                        EXPECT_EQ(p->rect.bottom(), wrapped->rect.bottom())
                            << "copy " << c << ": " << p->text.toStdString() << " beside "
                            << wrapped->text.toStdString();
                    }
                }
                const PageItem* above = item(group[0], true);
                const PageItem* below = item(group[1], false);
                ASSERT_TRUE(above && below);
                EXPECT_LE(above->rect.bottom(),
                    below->rect.bottom() - QFontMetricsF(fontFor(below->font)).height() + 1)
                    << "copy " << c << ": " << below->text.toStdString() << " beside "
                    << above->text.toStdString();
            }
        ++seen;
    }
    EXPECT_GT(seen, 0);
}

// Whether a print column of `form` shows a payer's state ID: a state ID box of the form, or a state
// ID box of its own window (a transmittal's).
bool showsStateId(const vexa::forms::FormDescriptor& form, const QString& printColumn)
{
    const QString column = formColumnOf(form, printColumn);
    for (const vexa::forms::Box& box : form.boxes)
        if (box.column.compare(column, Qt::CaseInsensitive) == 0)
            return box.kind == vexa::forms::BoxKind::StateId;
    const vexa::ui::WindowControl* box = windowBox(form, column);
    return box && box->name.contains(u"StateID"_s, Qt::CaseInsensitive);
}

// The line breaks of a laid-out item that fall inside `value` it prints, as offsets into it.
QList<qsizetype> breaksInside(const PageItem& p, const QString& value)
{
    QList<qsizetype> breaks;
    const qsizetype at = p.text.indexOf(value);
    if (!p.wrap || at < 0)
        return breaks;
    qsizetype from = 0;
    const QStringList lines = p.lines.split(QChar::LineSeparator);
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const qsizetype start = p.text.indexOf(lines[i], from);
        if (start < 0)
            break;
        from = start + lines[i].size();
        if (from > at && from < at + value.size())
            breaks << from - at;
    }
    return breaks;
}

TEST_F(FormDesigns, AStateIdPrintsOnOneLineOnEveryCopyOrBreaksOnlyAfterADash)
{
    // Every entry of a state ID, on every copy of every form and paper, keeps the number's digits
    // together: the payer's 17 characters and the longest number the boxes take (its one length in
    // digits, or with dashes) print whole, on one line set smaller down to 6 pt where they must, and a
    // line breaks inside one only after a dash.
    const ShippedTables db;
    const QStringList values { u"036-1234567890-02"_s, QString(vexa::forms::stateIdLength, u'8'),
        u"12345-67890-1234-567"_s };
    int entries = 0;
    forEachFormTemplate(db,
        [&](const ReportTemplate& t, const vexa::forms::FormDescriptor* form, const QList<ColumnInfo>& cols) {
            QList<qsizetype> stateIds;
            for (qsizetype i = 0; i < cols.size(); ++i)
                if (showsStateId(*form, cols[i].name))
                    stateIds << i;
            const ReportTemplate fields = entriesOf(t);
            for (const Band& b : fields.bands)
                for (const TemplateItem& it : b.items)
                    if (std::any_of(it.columns.cbegin(), it.columns.cend(),
                            [&](const QString& c) { return showsStateId(*form, c); })) {
                        ++entries;
                        EXPECT_TRUE(it.breaksAtDashes) << it.columns.join(u',').toStdString();
                        EXPECT_EQ(it.fit, TextFit::Shrink) << it.columns.join(u',').toStdString();
                    }
            for (const QString& value : values) {
                RowSet rows = sampleRows(t, cols);
                rows.rows.resize(1);
                for (const qsizetype i : stateIds)
                    rows.rows[0][i] = value;
                const Document doc = layoutReport(fields, rows);
                ASSERT_FALSE(doc.pages.isEmpty());
                for (const PageItem& p : doc.pages[0].items) {
                    if (p.kind != PageItemKind::Text || !p.text.contains(value))
                        continue;
                    const std::string what = value.toStdString() + " in " + describe(p.rect).toStdString();
                    EXPECT_GE(p.font.pointSize, 6.0) << what;
                    QString why;
                    EXPECT_TRUE(fitsItsRect(p, &why)) << what << ": " << why.toStdString();
                    // The payer's 17 characters keep to one line everywhere; a number of the
                    // whole length breaks where no size down to 6 pt holds it on one line (the
                    // full-size W-2's box 15), after a dash where it has one.
                    const QList<qsizetype> breaks = breaksInside(p, value);
                    if (value.size() < vexa::forms::stateIdLength) {
                        EXPECT_TRUE(breaks.isEmpty())
                            << what << ": " << p.lines.toStdString() << " at " << p.font.pointSize << " pt";
                    }
                    for (const qsizetype at : breaks) {
                        if (value.contains(u'-')) {
                            EXPECT_EQ(value[at - 1], u'-') << what << ": " << p.lines.toStdString();
                        } else {
                            FontSpec least = p.font;
                            least.pointSize = 6;
                            EXPECT_GT(QFontMetricsF(fontFor(least)).horizontalAdvance(p.text), p.rect.width())
                                << what
                                << " breaks though it fits one line at 6 pt: " << p.lines.toStdString();
                        }
                    }
                }
            }
        });
    if (HasFatalFailure())
        return;
    EXPECT_GT(entries, 0);
}

// A print column's place on a form's state lines: the line (1, 2) and what it is on the line (the
// state, the ID, the tax...), which the same box of the other line holds too.
struct StateLinePlace {
    int line = 0; // 0: not on the state lines
    QString role;
};

// The state and local lines of the forms whose records keep them in columns of their own rather than
// in lines the form's descriptor lists: the W-2C (as filed and as corrected, side by side) and the
// transmittals' one line.
struct OwnLines {
    const char16_t* form;
    QList<const char16_t*> columns; // without the line's digit where the form has two lines
    int lines;
};
const OwnLines kOwnLines[] = {
    { u"W2C",
        { u"STATE", u"CORR_STATE", u"STATE_LN", u"CORR_STATE_LN", u"STWG", u"CORR_STWG", u"STTX",
            u"CORR_STTX", u"LCWG", u"CORR_LCWG", u"LCTX", u"CORR_LCTX", u"LCNAME", u"CORR_LCNAME" },
        2 },
    { u"W3", { u"STATE_1", u"STATE_LN1", u"STATEWAGE", u"STATETAX", u"LOCALWAGE", u"LOCALTAX" }, 1 },
    { u"W3C",
        { u"E_STATE", u"E_ID_LN1", u"INCOR_E_STATE", u"INCOR_STATE_ID", u"STWGS_LN1", u"CORR_STWG",
            u"STTX_LN1", u"CORR_STTX", u"LOCWG_LN1", u"CORR_LCWG", u"LOCTX_LN1", u"CORR_LCTX" },
        1 },
};

StateLinePlace stateLinePlace(const vexa::forms::FormDescriptor& form, const QString& printColumn)
{
    const QString column = formColumnOf(form, printColumn);
    const auto is
        = [&](const QString& c) { return !c.isEmpty() && c.compare(column, Qt::CaseInsensitive) == 0; };
    for (qsizetype k = 0; k < qsizetype(form.stateLines.size()); ++k) {
        const vexa::forms::StateLine& l = form.stateLines[size_t(k)];
        const std::pair<const QString*, const char*> roles[] = { { &l.state, "state" }, { &l.stateId, "id" },
            { &l.stateIdB, "id b" }, { &l.tax, "tax" }, { &l.income, "income" } };
        for (const auto& [c, role] : roles)
            if (is(*c))
                return { int(k) + 1, QLatin1String(role) };
    }
    for (qsizetype k = 0; k < qsizetype(form.localLines.size()); ++k) {
        const vexa::forms::LocalLine& l = form.localLines[size_t(k)];
        const std::pair<const QString*, const char*> roles[]
            = { { &l.locality, "locality" }, { &l.income, "local income" }, { &l.tax, "local tax" } };
        for (const auto& [c, role] : roles)
            if (is(*c))
                return { int(k) + 1, QLatin1String(role) };
    }
    for (const OwnLines& own : kOwnLines) {
        if (form.key != QString::fromUtf16(own.form))
            continue;
        for (const char16_t* c : own.columns)
            for (int line = 1; line <= own.lines; ++line)
                if (is(QString::fromUtf16(c) + (own.lines > 1 ? QString::number(line) : QString())))
                    return { line, QString::fromUtf16(c) };
    }
    return {};
}

// Where a laid-out text's lines stand: their block, as wide as the widest and as high as all of them,
// set in its rectangle as the painter aligns it.
QRectF blockOf(const PageItem& p)
{
    const QFontMetricsF m(fontFor(p.font));
    return m.boundingRect(QRectF(p.rect), int(p.align), p.wrap ? p.lines : p.text);
}

// How far a value broken over lines keeps from the other state line's value in its box, more than the
// lines of one value keep between them (none: they stand one on the next).
constexpr qreal kLinesApart = 60;

TEST_F(FormDesigns, EachStateLinesValuesPrintInsideTheirOwnBand)
{
    // Both state lines filled at once, with the payer's 17 characters and IDs of the whole length (in
    // digits and with dashes) in every pairing, every other box at its longest (amounts of the whole
    // length): on every copy of every form with state lines, on both papers, each value's lines stand
    // inside its own rectangle (its line's band of the box), no two values' lines meet, and where a
    // value breaks over lines it keeps clear of the other line's value in its box, so that each line's
    // ID is seen beside its own state.
    const ShippedTables db;
    const QString payers = u"036-1234567890-02"_s;
    const QString digits(vexa::forms::stateIdLength, u'8');
    const QString dashed = u"12345-67890-1234-567"_s;
    const std::pair<QString, QString> pairs[] = { { payers, payers }, { payers, digits }, { digits, payers },
        { digits, digits }, { payers, dashed }, { dashed, payers }, { dashed, dashed } };
    QSet<QString> forms;
    forEachFormTemplate(db,
        [&](const ReportTemplate& t, const vexa::forms::FormDescriptor* form, const QList<ColumnInfo>& cols) {
            QHash<QString, StateLinePlace> places;
            for (const ColumnInfo& c : cols)
                if (const StateLinePlace place = stateLinePlace(*form, c.name); place.line > 0)
                    places.insert(c.name.toUpper(), place);
            if (places.isEmpty())
                return;
            forms.insert(form->key);
            // the entries of the state lines, each with its place
            ReportTemplate lines = entriesOf(t);
            const auto placeOf = [&](const TemplateItem& it) {
                for (const QString& c : it.columns)
                    if (const auto found = places.constFind(c.toUpper()); found != places.cend())
                        return *found;
                return StateLinePlace {};
            };
            for (Band& b : lines.bands)
                b.items.removeIf([&](const TemplateItem& it) { return placeOf(it).line == 0; });
            const Band* d = lines.band(u"D"_s);
            ASSERT_TRUE(d);
            ASSERT_FALSE(d->items.isEmpty());
            for (const auto& [first, second] : pairs) {
                SCOPED_TRACE((first + u" / "_s + second).toStdString());
                RowSet rows = boxEntriesOf(db, lines, cols, Sample::Words).rows;
                rows.rows.resize(1);
                for (qsizetype i = 0; i < cols.size(); ++i)
                    if (const StateLinePlace place = places.value(cols[i].name.toUpper());
                        place.line > 0 && showsStateId(*form, cols[i].name))
                        rows.rows[0][i] = place.line == 1 ? first : second;
                const Document doc = layoutReport(lines, rows);
                ASSERT_EQ(doc.pages.size(), 1);
                const QList<PageItem>& items = doc.pages[0].items;
                ASSERT_EQ(items.size(), d->items.size());
                const auto what = [&](qsizetype i) {
                    const StateLinePlace place = placeOf(d->items[i]);
                    return QStringLiteral("line %1 %2 \"%3\" at %4 pt in %5")
                        .arg(place.line)
                        .arg(place.role,
                            items[i].wrap ? QString(items[i].lines).replace(QChar::LineSeparator, u'|')
                                          : items[i].text)
                        .arg(items[i].font.pointSize)
                        .arg(describe(blockOf(items[i])))
                        .toStdString();
                };
                for (qsizetype i = 0; i < items.size(); ++i) {
                    if (items[i].text.isEmpty())
                        continue;
                    QString why;
                    EXPECT_TRUE(fitsItsRect(items[i], &why)) << what(i) << ": " << why.toStdString();
                    for (qsizetype j = i + 1; j < items.size(); ++j)
                        if (!items[j].text.isEmpty()) {
                            EXPECT_FALSE(blockOf(items[i]).intersected(blockOf(items[j])).height() > 0.5
                                && blockOf(items[i]).intersected(blockOf(items[j])).width() > 0.5)
                                << what(i) << " meets " << what(j);
                        }
                    // the same box of the line above on this copy: the nearest above that holds it
                    const StateLinePlace place = placeOf(d->items[i]);
                    if (place.line < 2)
                        continue;
                    qsizetype above = -1;
                    for (qsizetype j = 0; j < items.size(); ++j) {
                        const StateLinePlace other = placeOf(d->items[j]);
                        if (other.line == place.line - 1 && other.role == place.role
                            && items[j].rect.top() < items[i].rect.top()
                            && (above < 0 || items[j].rect.top() > items[above].rect.top()))
                            above = j;
                    }
                    ASSERT_GE(above, 0) << what(i) << " has no line above it";
                    EXPECT_LT(items[above].rect.bottom(), items[i].rect.top())
                        << what(above) << " / " << what(i);
                    const bool broken = (items[i].wrap && items[i].lines.contains(QChar::LineSeparator))
                        || (items[above].wrap && items[above].lines.contains(QChar::LineSeparator));
                    EXPECT_LE(
                        blockOf(items[above]).bottom() + (broken ? kLinesApart : 0), blockOf(items[i]).top())
                        << what(above) << " stands on " << what(i);
                }
            }
        });
    if (HasFatalFailure())
        return;
    // The W-2, W-2C, W-2G, W-3, W-3C and every information return with state lines.
    for (const char16_t* key : { u"W2", u"W2C", u"W2G", u"W3", u"W3C", u"1099MISC", u"1099R", u"1099G" })
        EXPECT_TRUE(forms.contains(QString::fromUtf16(key))) << QString::fromUtf16(key).toStdString();
}

TEST_F(FormDesigns, EntriesPrintNoSmallerThanTheirFormAllows)
{
    // No entry is designed below 8 pt on any form; on the wage statements Courier-metric entries of
    // 12 pt where the box holds a 12-point line, else no smaller than 10 pt, and nothing there shrinks
    // below 10 pt. Elsewhere an amount, number or date shrinks no further than 8 pt, and only a text
    // may go further, to fit its longest value, never below 6 pt.
    const ShippedTables db;
    for (const char* sub : { "Forms1", "Forms2" })
        for (const QString& name : generatedNames(sub)) {
            SCOPED_TRACE((QLatin1String(sub) + u'/' + name).toStdString());
            const bool wage = isWageStatement(name);
            const double least = wage ? 10 : 8;
            const ReportTemplate t = entriesOf(loadTemplate(folder(sub) + u'/' + name));
            for (const Band& b : t.bands)
                for (const TemplateItem& it : b.items) {
                    const std::string what = it.columns.join(u',').toStdString();
                    if (it.fit == TextFit::Shrink) {
                        EXPECT_GT(it.minSize, 0) << what << " shrinks without a floor";
                        EXPECT_GE(it.minSize, leastEntrySize(name, it.columns, it.breaksAtDashes)) << what;
                        if (keepsWhole(it) || it.shorten == Shorten::Initials) {
                            EXPECT_GE(it.minSize, least) << what;
                        }
                    }
                    const FontSpec f = it.font.over(t.font);
                    EXPECT_GE(f.pointSize, least) << what;
                    if (!wage)
                        continue;
                    const QFont font = fontFor(f);
                    EXPECT_TRUE(isCourierMetric(QFontInfo(font).family()) && QFontInfo(font).fixedPitch())
                        << what << " in " << QFontInfo(font).family().toStdString();
                    FontSpec twelve = f;
                    twelve.pointSize = 12;
                    if (f.pointSize < 12) {
                        EXPECT_LT(it.rect.height() + 1, QFontMetricsF(fontFor(twelve)).height())
                            << "a 12-point line fits " << what;
                    }
                }
            // The entries that may go below the form's least size laid out apart from the others.
            for (const bool outgrown : { false, true }) {
                ReportTemplate part = t;
                for (Band& b : part.bands)
                    b.items.removeIf([&](const TemplateItem& it) {
                        return (leastEntrySize(name, it.columns, it.breaksAtDashes) < leastEntrySize(name))
                            != outgrown;
                    });
                const double floor = outgrown ? 6 : leastEntrySize(name);
                for (const Sample sample : kSamples) {
                    // each box at the longest its reader takes: a text too long for its box at its
                    // least size shrinks on, whole, and an EIN is not a name
                    const Document doc
                        = layoutReport(part, boxEntriesOf(db, part, db.columns(part.source), sample).rows);
                    for (const Page& page : doc.pages)
                        for (const PageItem& p : page.items)
                            if (p.kind == PageItemKind::Text && !p.text.isEmpty()) {
                                EXPECT_GE(p.font.pointSize, leastSizeOf(p, floor, sample))
                                    << p.text.toStdString() << " " << nameOf(sample);
                            }
                }
            }
        }
}

TEST_F(FormDesigns, PlaceholdersOfFillerAndTotalsRowsNeverPrint)
{
    // A void filler (names "ZZZ", TIN "ZEB", account "ZZZZZZZZZZ") and the totals row's "YEAR-13"
    // TIN: every text column of the second form holds one of them, each mark column its "X".
    static const QStringList placeholders
        = { u"ZZZ"_s, u"ZEB"_s, u"YEAR-13"_s, u"ZZZZZZZZZZ"_s, u"XXXXXXXXX"_s };
    const ShippedTables db;
    for (const char* sub : { "Forms1", "Forms2" })
        for (const QString& name : generatedNames(sub)) {
            SCOPED_TRACE((QLatin1String(sub) + u'/' + name).toStdString());
            const ReportTemplate t = loadTemplate(folder(sub) + u'/' + name);
            const QList<ColumnInfo> cols = db.columns(t.source);
            RowSet rs = sampleRows(t, cols);
            QVariantList& filler = rs.rows[1];
            for (qsizetype i = 0; i < cols.size(); ++i)
                if (cols[i].type.startsWith(u"VARCHAR"_s, Qt::CaseInsensitive))
                    filler[i]
                        = cols[i].type == u"VARCHAR(1)"_s ? u"X"_s : placeholders[i % placeholders.size()];
            const Document doc = layoutReport(t, rs);
            for (const Page& page : doc.pages)
                for (const PageItem& p : page.items)
                    for (const QString& placeholder : { u"ZZZ"_s, u"ZEB"_s, u"YEAR-13"_s })
                        EXPECT_FALSE(p.text.contains(placeholder)) << p.text.toStdString();
        }
}

TEST_F(FormDesigns, RedInkCopiesPrintTheDataOnly)
{
    for (const QString& name : generatedNames("Forms1")) {
        if (!isRedInkCopy(name))
            continue;
        SCOPED_TRACE(name.toStdString());
        const ReportTemplate t = loadTemplate(folder("Forms1") + u'/' + name);
        for (const Band& b : t.bands)
            for (const TemplateItem& it : b.items)
                EXPECT_EQ(it.kind, ItemKind::Field) << it.text.toStdString();
    }
}

TEST_F(FormDesigns, Forms2DiffersOnlyByTheTruncatedTinOnStatements)
{
    // the recipient's copy B of these forms may show only the last four digits
    static const QRegularExpression truncating(
        QStringLiteral("^rpt(98|98e|98t|5498|5498esa|5498msa|99a|99b|99c|99div|99g|99int|99misc|99msa|99oid|"
                       "99patr|99q|99r|99s)_b_"));
    for (const QString& name : generatedNames("Forms1")) {
        SCOPED_TRACE(name.toStdString());
        const ReportTemplate one = loadTemplate(folder("Forms1") + u'/' + name);
        const ReportTemplate two = loadTemplate(folder("Forms2") + u'/' + name);
        ASSERT_EQ(one.bands.keys(), two.bands.keys());
        int differences = 0;
        for (auto it = one.bands.cbegin(); it != one.bands.cend(); ++it) {
            const Band& a = it.value();
            const Band& b = *two.band(it.key());
            ASSERT_EQ(a.items.size(), b.items.size());
            EXPECT_EQ(a.height, b.height);
            for (qsizetype i = 0; i < a.items.size(); ++i) {
                const TemplateItem& x = a.items[i];
                const TemplateItem& y = b.items[i];
                EXPECT_EQ(x.rect, y.rect);
                EXPECT_EQ(x.text, y.text);
                if (x.columns == y.columns)
                    continue;
                ++differences;
                EXPECT_TRUE(isTinPair(x.columns, y.columns))
                    << x.columns.join(u',').toStdString() << " / " << y.columns.join(u',').toStdString();
            }
        }
        if (isRedInkCopy(name)) {
            EXPECT_EQ(differences, 0);
        }
        if (truncating.match(name).hasMatch()) {
            EXPECT_GT(differences, 0);
        }
    }
}

// Run with VEXA_SCREENSHOTS naming a folder (and VEXA_TEMPLATES a regular expression of template
// names, default all; VEXA_SAMPLE=word for one word of the widest letter, long for long words):
// every template's first page laid out with the longest values its boxes and parties take, written
// as a PNG to look at.
TEST_F(FormDesigns, DISABLED_TemplatesAsPictures)
{
    const QString out = qEnvironmentVariable("VEXA_SCREENSHOTS");
    ASSERT_FALSE(out.isEmpty());
    QDir().mkpath(out);
    const QRegularExpression wanted(qEnvironmentVariable("VEXA_TEMPLATES", u"."_s));
    const QString chosen = qEnvironmentVariable("VEXA_SAMPLE");
    const Sample sample = chosen == u"word"_s ? Sample::OneWord
        : chosen == u"long"_s                 ? Sample::LongWords
                                              : Sample::Words;
    const ShippedTables db;
    for (const QString& name : generatedNames("Forms1")) {
        if (!wanted.match(name).hasMatch())
            continue;
        const ReportTemplate t = loadTemplate(folder("Forms1") + u'/' + name);
        const QList<ColumnInfo> cols = db.columns(t.source);
        const BoxEntries longest = boxEntriesOf(db, t, cols, sample);
        const Document doc
            = layoutReport(t, longest.rows.rows.isEmpty() ? sampleRows(t, cols, sample) : longest.rows);
        ASSERT_FALSE(doc.pages.isEmpty()) << name.toStdString();
        EXPECT_TRUE(vexa::test::pagePicture(doc, doc.pages.first(), 150)
                        .save(QDir(out).filePath(QString(name).replace(u".rpt"_s, u".png"_s))));
    }
}
