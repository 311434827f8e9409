// Writes the tax-form print templates (Designs/, Forms1/, Forms2/ of the program folder) from one
// JSON data file a form; README.md beside this file describes the data.
// Usage: mkforms <data folder> <database> <program folder>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLine>
#include <QRect>
#include <QSet>
#include <QTextStream>
#include <QXmlStreamWriter>

#include <sqlite3.h>

#include <map>
#include <optional>

namespace {

// Thrown by fail() and caught in main, which prints the message and returns 1. It derives from
// nothing, so a handler for std::exception would not see it; the catch (...) in run closes the
// database and passes it on.
struct Failure {
    QString message;
};

// Does not return, so code after a failed check may rely on what was checked without an else
// branch.
[[noreturn]] void fail(const QString& message)
{
    throw Failure { message };
}

// Where a form sits on the page. The group bands hold the print window's alignment base values, so
// the window's zero alignment prints where it assumes; sheets aligned by a top margin have none.
struct Sheet {
    // Records on one page when a template places a single form. A template with several forms puts
    // one record on a page and ignores this number.
    int perPage;
    int marginTop;
    int marginLeft;
    // Height of the band GH1 above each slot; gf1 is that of GF1 below it. Both are 0 on the
    // sheets that start at a top margin instead.
    int gh1;
    // Height of the band D, where the form is placed. For a template of several forms it is the
    // least height, and writeTemplate stretches it over all of them.
    int slot;
    int gf1;
};

// In each row marginTop + perPage * (gh1 + slot + gf1) is exactly the page height: for 3up 3 *
// (500 + 4340 + 440) = 15840, for w2c 1080 + 14760 = 15840. A changed or new row has to keep
// within that sum itself, because readForm measures one slot against the page and does not
// multiply by perPage.
const std::map<QString, Sheet>& sheets()
{
    static const std::map<QString, Sheet> s = {
        { QStringLiteral("2up"), { 2, 0, 720, 500, 6960, 460 } },
        { QStringLiteral("3up"), { 3, 0, 720, 500, 4340, 440 } },
        { QStringLiteral("w2-2up"), { 2, 0, 720, 940, 6515, 465 } },
        { QStringLiteral("w2-sheet"), { 1, 420, 360, 0, 15420, 0 } },
        { QStringLiteral("w2c"), { 1, 1080, 720, 0, 14760, 0 } },
        { QStringLiteral("w3c"), { 1, 720, 720, 0, 15120, 0 } },
        { QStringLiteral("w3"), { 1, 0, 720, 760, 14580, 500 } },
        { QStringLiteral("1096"), { 1, 0, 670, 940, 13960, 940 } },
    };
    return s;
}

// The page's unit is also the unit of all rectangles in the data files: they are written out as
// read, without conversion.
constexpr int kPageWidth = 12240;
constexpr int kPageHeight = 15840;
// The default height of one caption line. writeRules takes a caption place higher than its box's
// line height as one that wraps.
constexpr int kCaptionLine = 150;
// Height given to one line of an entry when a field names no place of its own; Reader::field adds
// 20 to the total.
constexpr int kFieldLine = 220;
// No entry of any form prints smaller: the forms whose instructions ask more say so in their data.
constexpr double kLeastEntrySize = 8;
// A text whose longest value its box cannot hold at the form's least size may shrink further, to this
// (a form's instructions may ask more: `minTextSize`).
constexpr double kLeastLongTextSize = 6;

// One entry of a box, checked and completed by Reader::field and written by writeFields. The flags
// depend on each other: clip excludes whole, dashes and a minSize of its own, and dashes also
// excludes whole and initials.
struct Field {
    QString what; // for messages
    // Chooses the attribute writeFields binds the columns with. In the mode column the list holds
    // exactly one name; in the other two it holds at least one.
    QString mode; // column, columns, first
    QStringList columns;
    // Set in the mode columns only, where it defaults to a single space.
    QString join;
    QString format;
    QString align;
    QRect rect; // from the form's top-left
    bool wrap = false;
    int lines = 1; // the most lines it breaks into, however small it is set
    bool clip = false;
    double size = 0;
    double minSize = 0; // the least size this entry shrinks to; 0: the form's
    bool bold = false;
    bool initials = false; // a name too long for its box at the least size prints as initials
    bool whole = false; // an amount, number or date: shrinks, but is never shortened
    bool dashes = false; // a state ID: one line down to the least size, then broken at dashes only
};

// Fixed wording on a form. It belongs either to a design, and is then drawn with each copy, or to
// one copy alone.
struct Text {
    QString text;
    QRect rect;
    double size = 7;
    bool bold = false;
    // Empty means left, which Xml::text leaves out of the file.
    QString align;
    bool wrap = false;
};

// A box of the form with its caption and entries. Its rectangle counts from the form's corner, and
// Reader::field moves the entries' places to the same origin.
struct Box {
    // Used in messages only; without an id in the data the box's number stands in.
    QString id;
    QString number;
    QString caption;
    QRect rect;
    // False leaves the outline undrawn, while the caption and the fields are still written.
    bool rule = true;
    double captionSize = 6;
    int captionLine = kCaptionLine; // the height of one caption line
    // Stays invalid for a box with neither number nor caption; the overlap check and writeRules
    // both test this before using it.
    QRect captionRect; // number and caption together
    QList<Field> fields;
};

// The layout of one form, written as two files from the same name: the fields by writeFields and
// the boxes, captions and texts by writeRules. Templates include one or both.
struct Design {
    QString name; // file stem
    QString fontFamily; // the entries' font; empty: the template's
    double minFontSize = 0; // the least size an entry may shrink to
    double minTextSize = 0; // the least size a text may shrink to where its longest value needs it
    QSize size;
    QList<Box> boxes;
    QList<Text> texts;
    QList<QLine> lines;
    // When unset, the copy's caption or legend is not drawn, even if the copy defines one.
    std::optional<QRect> copyCaption, legend;
};

// What sets one copy of a form apart from another that shares the same design. The caption and
// legend reach the design as parameters, and the texts are written into the template itself.
struct Copy {
    QString caption, legend;
    // irs without substitute keeps the drawn form off this copy even on blank paper. statement
    // marks the copies that get the truncated TIN in the Forms2 templates.
    bool irs = false, substitute = false, statement = false;
    QList<Text> texts;
};

// One copy on the page; `at` is the offset its design is included with, and its own texts are
// moved by the same amount.
struct Placement {
    QString copy;
    QPoint at;
};

// One .rpt file to write, under the same name in Forms1 and Forms2. All its placements print from
// one record.
struct TemplateSpec {
    QString name;
    bool blank = false;
    QString sheet;
    // Empty for the main design; otherwise a key of Form::variants, which readForm has checked.
    QString variant;
    QList<Placement> forms;
};

// Everything read from one data file. After readForm returns, the names that templates use for
// sheets, variants and copies are known to exist, so the writing half looks them up with at().
struct Form {
    QString file;
    QString key;
    QString source;
    // Where the column names are checked; it defaults to source. The template itself names only
    // source.
    QString table;
    QString sheet;
    double fontSize = 9;
    QString fontFamily;
    double minFontSize = kLeastEntrySize;
    double minTextSize = kLeastLongTextSize;
    // Column names. truncatedTin stays empty if the data names none, and the statement copies then
    // keep the full number.
    QString tin, truncatedTin;
    std::map<QString, Copy> copies;
    Design main;
    std::map<QString, Design> variants;
    QList<TemplateSpec> templates;
};

// ---- reading -------------------------------------------------------------------------------------

class Reader {
public:
    // The column set is held by reference, so it has to outlive the reader; a temporary must not
    // be passed here.
    Reader(QString file, const QSet<QString>& columns, bool hasTin)
        : m_file(std::move(file))
        , m_columns(columns)
        , m_hasTin(hasTin)
    {
    }

    // Puts the file name before the place and the reason, so a message leads straight to the data
    // file and the box.
    [[noreturn]] void error(const QString& where, const QString& why) const
    {
        fail(QStringLiteral("%1: %2: %3").arg(m_file, where, why));
    }

    // A missing value reads as an empty array and fails the count. A width or height that is no
    // whole number reads as 0 and fails the size check.
    QRect rect(const QJsonValue& v, const QString& where) const
    {
        const QJsonArray a = v.toArray();
        if (a.size() != 4)
            error(where, QStringLiteral("a rectangle is [x, y, w, h]"));
        const QRect r(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt());
        if (r.width() <= 0 || r.height() <= 0)
            error(where, QStringLiteral("the rectangle has no size"));
        return r;
    }

    // Names compare without regard to case, because tableColumns returns them in upper case, but
    // the spelling of the data file is what gets written. $tin is no column: writeFields turns it
    // into a parameter that the template fills, so it needs the form to name a TIN column.
    QString column(const QString& c, const QString& where) const
    {
        if (c == u"$tin") {
            if (!m_hasTin)
                error(where, QStringLiteral("$tin without a tin column"));
            return c;
        }
        if (!m_columns.contains(c.toUpper()))
            error(where, QStringLiteral("unknown column %1").arg(c));
        return c;
    }

    // A value that is not an array gives an empty list and ends in the same error as an empty one,
    // so a field cannot end up without a first column.
    QStringList columnList(const QJsonValue& v, const QString& where) const
    {
        QStringList out;
        for (const QJsonValue& c : v.toArray())
            out << column(c.toString(), where);
        if (out.isEmpty())
            error(where, QStringLiteral("no columns"));
        return out;
    }

    Text text(const QJsonObject& o, const QString& where) const
    {
        Text t;
        t.text = o.value(u"text").toString();
        if (t.text.isEmpty())
            error(where, QStringLiteral("a text without text"));
        t.rect = rect(o.value(u"rect"), where);
        t.size = o.value(u"size").toDouble(7);
        t.bold = o.value(u"bold").toBool();
        t.align = o.value(u"align").toString();
        // The number of lines counts here only as one or more than one; the text's rectangle sets
        // how much room it has.
        t.wrap = o.value(u"lines").toInt(1) > 1;
        return t;
    }

    // The wording becomes part of the place in messages, since texts have no id. A missing list
    // gives no texts and is no error.
    QList<Text> texts(const QJsonValue& v, const QString& where) const
    {
        QList<Text> out;
        for (const QJsonValue& t : v.toArray())
            out << text(t.toObject(),
                where + QStringLiteral(" text \"%1\"").arg(t.toObject().value(u"text").toString()));
        return out;
    }

    // The box must already have its id and rectangle, since both are used here. defaultSize is the
    // form's entry size and minSize the least size of the design.
    Field field(const QJsonObject& o, const Box& box, double defaultSize, double minSize) const
    {
        Field f;
        f.what = QStringLiteral("box %1").arg(box.id);
        // The first of column, columns and first that is present decides; the others are then
        // ignored.
        if (o.contains(u"column")) {
            f.mode = QStringLiteral("column");
            f.columns = QStringList { column(o.value(u"column").toString(), f.what) };
        } else if (o.contains(u"columns")) {
            f.mode = QStringLiteral("columns");
            f.columns = columnList(o.value(u"columns"), f.what);
            f.join = o.value(u"join").toString(QStringLiteral(" "));
        } else if (o.contains(u"first")) {
            f.mode = QStringLiteral("first");
            f.columns = columnList(o.value(u"first"), f.what);
        } else {
            error(f.what, QStringLiteral("a field bound to no column"));
        }
        // Extended only now, once the columns are known, so that later messages tell apart several
        // fields of one box.
        f.what += QStringLiteral(" field ") + f.columns.join(u',');
        f.format = o.value(u"format").toString(QStringLiteral("text"));
        static const QStringList formats
            = { QStringLiteral("text"), QStringLiteral("upper"), QStringLiteral("check"),
                  QStringLiteral("amount"), QStringLiteral("integer"), QStringLiteral("date") };
        if (!formats.contains(f.format))
            error(f.what, QStringLiteral("unknown format %1").arg(f.format));
        f.align = o.value(u"align").toString(f.format == u"amount" ? QStringLiteral("right")
                : f.format == u"check"                             ? QStringLiteral("center")
                                                                   : QStringLiteral("left"));
        const int lines = o.value(u"lines").toInt(1);
        f.wrap = lines > 1;
        f.lines = lines;
        f.clip = o.value(u"fit").toString() == u"clip";
        // Checked against the design's least size even when it is the default, so a form whose
        // fontSize is below its own minFontSize fails at its first field without a size.
        f.size = o.value(u"size").toDouble(defaultSize);
        if (f.size < minSize)
            error(f.what,
                QStringLiteral("%1 pt is below the form's least entry size of %2 pt")
                    .arg(f.size)
                    .arg(minSize));
        // With a least size of 8 for the form, 6 and 7.5 pass here, while 8 and 5.5 are refused: 8
        // would change nothing, and 5.5 is below what any text may shrink to.
        if (o.contains(u"minSize")) {
            f.minSize = o.value(u"minSize").toDouble();
            // below the form's least text size only for a box of the paper form too small for its
            // longest value at that size, and never below the least a long text prints in
            if (f.minSize < kLeastLongTextSize || f.minSize >= minSize || f.clip
                || (f.format != u"text" && f.format != u"upper"))
                error(f.what,
                    QStringLiteral("only a shrinking text may print below the form's least size, and "
                                   "never below %1 pt")
                        .arg(kLeastLongTextSize));
        }
        f.bold = o.value(u"bold").toBool();
        const QString shorten = o.value(u"shorten").toString();
        if (!shorten.isEmpty() && shorten != u"initials" && shorten != u"never")
            error(f.what, QStringLiteral("unknown shorten %1").arg(shorten));
        // An amount, integer or date counts as whole without being told. Text needs "never" for
        // that, for example for a number stored as text.
        f.initials = shorten == u"initials";
        f.whole
            = shorten == u"never" || f.format == u"amount" || f.format == u"integer" || f.format == u"date";
        // Clipping would cut digits off, which whole rules out, so the two cannot be combined.
        if (f.whole && f.clip)
            error(f.what, QStringLiteral("an amount, number or date shrinks to fit its box"));
        const QString breaks = o.value(u"breaks").toString();
        if (!breaks.isEmpty() && breaks != u"dashes")
            error(f.what, QStringLiteral("unknown breaks %1").arg(breaks));
        f.dashes = breaks == u"dashes";
        // A dashes field shrinks to the least text size and then breaks. Clipping, initials or
        // keeping it whole would each ask for a different end, and writeFields could honour only
        // one of them.
        if (f.dashes && (f.clip || f.whole || f.initials || (f.format != u"text" && f.format != u"upper")))
            error(f.what, QStringLiteral("only a shrinking text keeps its digits together"));
        // One line gives 240 and two give 460. Without a place of its own the field sits at the
        // bottom of its box, 20 above the edge and 60 in from either side: a box of 3000 by 600
        // gives [60, 340, 2880, 240].
        const int h = kFieldLine * lines + 20;
        QRect r = o.contains(u"at") ? rect(o.value(u"at"), f.what)
                                    : QRect(60, box.rect.height() - h - 20, box.rect.width() - 120, h);
        // Places in the data count from the box's corner; from here on they count from the form's.
        // A box lower than 260 has no room for the default place of one line, which would start
        // above the box and fail the next check.
        f.rect = r.translated(box.rect.topLeft());
        if (!box.rect.contains(f.rect))
            error(f.what, QStringLiteral("the field lies outside its box"));
        return f;
    }

    // `variant` names the design in messages about its boxes ("strip/12a"); empty for the main one.
    Design design(const QJsonObject& o, const QString& name, const QString& variant, const Form& form) const
    {
        // Also called for each variant, with that variant's object. The fonts and least sizes come
        // from the form, so these must be read before any design is.
        Design d;
        d.name = name;
        d.fontFamily = form.fontFamily;
        d.minFontSize = form.minFontSize;
        // a sheet of several small copies may hold some texts smaller than the form's own copies
        d.minTextSize = o.value(u"minTextSize").toDouble(form.minTextSize);
        // Checked again although readForm checks the form's value, because a variant may set its
        // own.
        if (d.minTextSize < kLeastLongTextSize || d.minTextSize > d.minFontSize)
            error(name, QStringLiteral("a text shrinks to %1 pt at the least").arg(kLeastLongTextSize));
        const double fontSize = form.fontSize;
        const QJsonArray size = o.value(u"size").toArray();
        // Missing numbers read as 0, so a form without a size, or with half of one, fails the next
        // test.
        d.size = QSize(size.at(0).toInt(), size.at(1).toInt());
        if (d.size.isEmpty())
            error(name, QStringLiteral("the form has no size"));
        const QRect area(QPoint(0, 0), d.size);
        for (const QJsonValue& bv : o.value(u"boxes").toArray()) {
            const QJsonObject b = bv.toObject();
            Box box;
            // Without an id the number serves, so only a box with neither has to be refused.
            box.id = b.value(u"id").toString(b.value(u"number").toString());
            if (box.id.isEmpty())
                error(name, QStringLiteral("a box without id"));
            if (!variant.isEmpty())
                box.id = variant + u'/' + box.id;
            const QString where = QStringLiteral("box %1").arg(box.id);
            box.number = b.value(u"number").toString();
            box.caption = b.value(u"caption").toString();
            box.rect = rect(b.value(u"rect"), where);
            box.rule = b.value(u"rule").toBool(true);
            // a form of small boxes may set smaller captions for all of them
            box.captionSize = b.value(u"captionSize").toDouble(o.value(u"captionSize").toDouble(6));
            box.captionLine = b.value(u"captionLine").toInt(o.value(u"captionLine").toInt(kCaptionLine));
            // For a box at (100, 200) that is 3000 wide and has two caption lines of 150, the
            // place is [140, 220, 2920, 300]. It has to be set before the overlap check, which
            // treats it like any other printed thing.
            if (!box.number.isEmpty() || !box.caption.isEmpty())
                box.captionRect = QRect(box.rect.x() + 40, box.rect.y() + 20,
                    b.value(u"captionWidth").toInt(box.rect.width() - 80),
                    box.captionLine * b.value(u"captionLines").toInt(1));
            if (!area.contains(box.rect))
                error(where, QStringLiteral("the box lies outside the form"));
            // A box may use `field` for one entry, `fields` for several, or both; the single one
            // then comes first.
            if (b.contains(u"field"))
                box.fields << field(b.value(u"field").toObject(), box, fontSize, d.minFontSize);
            for (const QJsonValue& f : b.value(u"fields").toArray())
                box.fields << field(f.toObject(), box, fontSize, d.minFontSize);
            d.boxes << box;
        }
        d.texts = texts(o.value(u"texts"), name);
        for (const Text& t : d.texts)
            if (!area.contains(t.rect))
                error(name, QStringLiteral("the text \"%1\" lies outside the form").arg(t.text));
        // Lines are only held to the form's area. They take no part in the overlap check, since a
        // line may well touch or cross boxes.
        for (const QJsonValue& lv : o.value(u"lines").toArray()) {
            const QJsonArray l = lv.toArray();
            const QLine line(l.at(0).toInt(), l.at(1).toInt(), l.at(2).toInt(), l.at(3).toInt());
            // a line may run along the form's right or bottom edge
            const QRect reach(0, 0, d.size.width() + 1, d.size.height() + 1);
            if (!reach.contains(line.p1()) || !reach.contains(line.p2()))
                error(name, QStringLiteral("a line lies outside the form"));
            d.lines << line;
        }
        // Tested for presence first, because rect() fails on a missing value and both places are
        // optional.
        if (o.contains(u"copyCaption"))
            d.copyCaption = rect(o.value(u"copyCaption"), name + QStringLiteral(" copy caption"));
        if (o.contains(u"legend"))
            d.legend = rect(o.value(u"legend"), name + QStringLiteral(" legend"));
        for (const auto& r : { d.copyCaption, d.legend })
            if (r && !area.contains(*r))
                error(name, QStringLiteral("the copy caption or legend lies outside the form"));
        // Last, because it compares everything the design has collected.
        checkOverlaps(d);
        return d;
    }

    // Touching edges do not count: a box from 0 with width 100 and one starting at 100 are
    // neighbours, as 100 < 100 is false. The sums avoid QRect::right() and bottom(), which lie one
    // less than position plus size.
    static bool overlap(const QRect& a, const QRect& b)
    {
        return a.x() < b.x() + b.width() && b.x() < a.x() + a.width() && a.y() < b.y() + b.height()
            && b.y() < a.y() + a.height();
    }

    // Compares boxes with boxes and printed things with printed things, but not across the two,
    // since a field or caption lies inside its box by design. The first pair found ends the run.
    void checkOverlaps(const Design& d) const
    {
        struct Named {
            QString what;
            QRect rect;
        };
        QList<Named> boxes, printed; // printed: fields, captions, texts
        for (const Box& b : d.boxes) {
            boxes << Named { QStringLiteral("box %1").arg(b.id), b.rect };
            if (b.captionRect.isValid())
                printed << Named { QStringLiteral("box %1 caption").arg(b.id), b.captionRect };
            for (const Field& f : b.fields)
                printed << Named { f.what, f.rect };
        }
        for (const Text& t : d.texts)
            printed << Named { QStringLiteral("text \"%1\"").arg(t.text), t.rect };
        if (d.copyCaption)
            printed << Named { QStringLiteral("copy caption"), *d.copyCaption };
        if (d.legend)
            printed << Named { QStringLiteral("legend"), *d.legend };
        // j starts after i, so each pair is compared once and nothing is compared with itself.
        for (const QList<Named>* list : { &boxes, &printed })
            for (qsizetype i = 0; i < list->size(); ++i)
                for (qsizetype j = i + 1; j < list->size(); ++j)
                    if (overlap(list->at(i).rect, list->at(j).rect))
                        error(list->at(i).what, QStringLiteral("overlaps %1").arg(list->at(j).what));
    }

private:
    QString m_file;
    const QSet<QString>& m_columns;
    bool m_hasTin;
};

// Returns the names in upper case for comparison. A table the database does not have yields no
// rows and so an empty set, which readForm reports.
QSet<QString> tableColumns(sqlite3* db, const QString& table)
{
    QSet<QString> names;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1)", -1, &stmt, nullptr) != SQLITE_OK)
        fail(QStringLiteral("cannot read the database's tables"));
    const QByteArray t = table.toUtf8();
    sqlite3_bind_text(stmt, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        names.insert(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))).toUpper());
    sqlite3_finalize(stmt);
    return names;
}

// Reads and checks one data file in an order that matters: the columns before anything that names
// one, the copies and variants before the templates that refer to them. Nothing is written here,
// so a failure costs no existing template.
Form readForm(const QString& path, sqlite3* db)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("%1: cannot be read").arg(path));
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &err);
    const QString name = QFileInfo(path).fileName();
    if (err.error != QJsonParseError::NoError)
        fail(QStringLiteral("%1: %2 at byte %3").arg(name, err.errorString()).arg(err.offset));
    // A document whose top level is not an object gives an empty one and ends at the check for
    // form and source below.
    const QJsonObject o = doc.object();
    Form f;
    f.file = name;
    f.key = o.value(u"form").toString();
    f.source = o.value(u"source").toString();
    f.table = o.value(u"table").toString(f.source);
    f.sheet = o.value(u"sheet").toString();
    f.fontSize = o.value(u"fontSize").toDouble(9);
    f.fontFamily = o.value(u"fontFamily").toString();
    f.minFontSize = o.value(u"minFontSize").toDouble(kLeastEntrySize);
    if (f.minFontSize < kLeastEntrySize)
        fail(QStringLiteral("%1: no entry prints below %2 pt").arg(name).arg(kLeastEntrySize));
    f.minTextSize = o.value(u"minTextSize").toDouble(kLeastLongTextSize);
    if (f.minTextSize < kLeastLongTextSize || f.minTextSize > f.minFontSize)
        fail(
            QStringLiteral("%1: a text shrinks to %2 pt at the least, and no further than the form's entries")
                .arg(name)
                .arg(kLeastLongTextSize));
    if (f.key.isEmpty() || f.source.isEmpty())
        fail(QStringLiteral("%1: form and source are required").arg(name));
    const QSet<QString> columns = tableColumns(db, f.table);
    if (columns.isEmpty())
        fail(QStringLiteral("%1: the database has no table %2").arg(name, f.table));
    // writeTemplate groups every report by SLOT, so a table without it could not be printed by
    // these templates.
    if (!columns.contains(QStringLiteral("SLOT")))
        fail(QStringLiteral("%1: %2 has no SLOT column to place its forms by").arg(name, f.table));
    const QJsonObject tin = o.value(u"tin").toObject();
    // Refers to `columns` above, which lives until this function returns. Whether a TIN is given
    // is fixed here and decides if fields may use $tin.
    Reader r(name, columns, !tin.isEmpty());
    if (!tin.isEmpty()) {
        f.tin = r.column(tin.value(u"column").toString(), QStringLiteral("tin"));
        if (tin.contains(u"truncated"))
            f.truncatedTin = r.column(tin.value(u"truncated").toString(), QStringLiteral("tin"));
    }
    const QJsonObject copies = o.value(u"copies").toObject();
    for (auto it = copies.begin(); it != copies.end(); ++it) {
        const QJsonObject c = it.value().toObject();
        Copy copy;
        copy.caption = c.value(u"caption").toString();
        copy.legend = c.value(u"legend").toString();
        copy.irs = c.value(u"irs").toBool();
        copy.substitute = c.value(u"substitute").toBool();
        copy.statement = c.value(u"statement").toBool();
        copy.texts = r.texts(c.value(u"texts"), QStringLiteral("copy %1").arg(it.key()));
        f.copies[it.key()] = copy;
    }
    // In lower case it names the design files. A form ABC with a variant strip gives abc.xml,
    // abc_form.xml, abc_strip.xml and abc_strip_form.xml.
    const QString stem = f.key.toLower();
    f.main = r.design(o, stem, {}, f);
    const QJsonObject variants = o.value(u"variants").toObject();
    for (auto it = variants.begin(); it != variants.end(); ++it)
        f.variants[it.key()] = r.design(it.value().toObject(), stem + u'_' + it.key(), it.key(), f);
    for (const QJsonValue& tv : o.value(u"templates").toArray()) {
        const QJsonObject t = tv.toObject();
        TemplateSpec spec;
        spec.name = t.value(u"name").toString();
        const QString where = QStringLiteral("template %1").arg(spec.name);
        // The name is appended to Forms1/ and Forms2/ as it stands; without a slash the file stays
        // directly in those folders, where clearFolder finds it by its ending on the next run.
        if (!spec.name.endsWith(u".rpt") || spec.name != spec.name.toLower() || spec.name.contains(u'/'))
            r.error(where, QStringLiteral("a template name is lower case and ends in .rpt"));
        const QString paper = t.value(u"paper").toString();
        if (paper != u"pre" && paper != u"blank")
            r.error(where, QStringLiteral("paper is pre or blank"));
        spec.blank = paper == u"blank";
        // The form's sheet is only a default, so a form that names none is accepted as long as
        // each of its templates does.
        spec.sheet = t.value(u"sheet").toString(f.sheet);
        if (!sheets().count(spec.sheet))
            r.error(where, QStringLiteral("unknown sheet %1").arg(spec.sheet));
        spec.variant = t.value(u"variant").toString();
        if (!spec.variant.isEmpty() && !f.variants.count(spec.variant))
            r.error(where, QStringLiteral("unknown variant %1").arg(spec.variant));
        const Design& d = spec.variant.isEmpty() ? f.main : f.variants.at(spec.variant);
        const Sheet& s = sheets().at(spec.sheet);
        const QJsonArray forms = t.value(u"copies").toArray();
        const QJsonArray at = t.value(u"at").toArray();
        if (forms.isEmpty())
            r.error(where, QStringLiteral("no copy"));
        // Places are given for all copies or for none; there is no mixing with the default ones.
        if (!at.isEmpty() && at.size() != forms.size())
            r.error(where, QStringLiteral("one place a copy"));
        for (qsizetype i = 0; i < forms.size(); ++i) {
            Placement p;
            p.copy = forms[i].toString();
            if (!f.copies.count(p.copy))
                r.error(where, QStringLiteral("copy %1 is not defined").arg(p.copy));
            // By default the copies stack at the distance of whole slots. On 2up the second lands
            // at 500 + 6960 + 460 = 7920, where a second record's form would start.
            p.at = at.isEmpty() ? QPoint(0, int(i) * (s.gh1 + s.slot + s.gf1))
                                : QPoint(at[i].toArray().at(0).toInt(), at[i].toArray().at(1).toInt());
            spec.forms << p;
        }
        // the slot stretches over the forms of one record; the forms may not leave the page
        int bottom = 0, right = 0;
        for (const Placement& p : spec.forms) {
            bottom = std::max(bottom, p.at.y() + d.size.height());
            right = std::max(right, p.at.x() + d.size.width());
        }
        // Two copies 4340 high on 3up reach down to 5280 + 4340 = 9620, so the slot grows from
        // 4340 to that. With the bands the page needs 500 + 9620 + 440 = 10560 of 15840 and
        // passes; three copies need exactly 15840.
        const int slot = std::max(s.slot, bottom);
        // The slot of a single form may not stretch, because perPage of them share the page and
        // the next record would be pushed down.
        if (spec.forms.size() == 1 && (d.size.height() > s.slot))
            r.error(where, QStringLiteral("the form is higher than its slot (%1)").arg(s.slot));
        if (s.marginTop + s.gh1 + slot + s.gf1 > kPageHeight || s.marginLeft + right > kPageWidth)
            r.error(where, QStringLiteral("the forms do not fit the page"));
        f.templates << spec;
    }
    if (f.templates.isEmpty())
        fail(QStringLiteral("%1: no templates").arg(name));
    return f;
}

// ---- writing -------------------------------------------------------------------------------------

class Xml {
public:
    // Opening empties an existing file at once, so a writer should be made only when its contents
    // are ready to be written.
    explicit Xml(const QString& path)
        : m_file(path)
    {
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail(QStringLiteral("cannot write %1").arg(path));
        w.setDevice(&m_file);
        w.setAutoFormatting(true);
        w.setAutoFormattingIndent(2);
        w.writeStartDocument();
    }
    ~Xml() { m_file.close(); }
    // Ends the document and looks at the file's error state. The calls before it do not check
    // their writes, so each file has to end here, either directly or through finishDesign.
    void finish()
    {
        w.writeEndDocument();
        if (m_file.error() != QFileDevice::NoError)
            fail(QStringLiteral("cannot write %1").arg(m_file.fileName()));
    }
    // Adds attributes to the element just started. It must come before any text or child element,
    // after which the stream writer accepts no more attributes.
    void rect(const QRect& r)
    {
        w.writeAttribute(QStringLiteral("x"), QString::number(r.x()));
        w.writeAttribute(QStringLiteral("y"), QString::number(r.y()));
        w.writeAttribute(QStringLiteral("w"), QString::number(r.width()));
        w.writeAttribute(QStringLiteral("h"), QString::number(r.height()));
    }
    // Writes a complete element and leaves out whatever is the default: not bold, left, one line.
    // The wording goes through writeCharacters, which escapes markup in captions such as "A & B".
    void text(const QRect& r, const QString& s, double size, bool bold, const QString& align, bool wrap)
    {
        w.writeStartElement(QStringLiteral("text"));
        rect(r);
        w.writeAttribute(QStringLiteral("size"), QString::number(size));
        if (bold)
            w.writeAttribute(QStringLiteral("bold"), QStringLiteral("1"));
        if (!align.isEmpty() && align != u"left")
            w.writeAttribute(QStringLiteral("align"), align);
        if (wrap)
            w.writeAttribute(QStringLiteral("wrap"), QStringLiteral("1"));
        w.writeAttribute(QStringLiteral("fit"), QStringLiteral("shrink"));
        w.writeCharacters(s);
        w.writeEndElement();
    }
    // A design file: its items in the detail band, placed by the template that includes it.
    void startDesign(const QString& comment)
    {
        // Opens two elements, design and band; finishDesign closes these two and ends the file, so
        // whatever is written between must close its own.
        w.writeComment(comment);
        w.writeStartElement(QStringLiteral("design"));
        w.writeStartElement(QStringLiteral("band"));
        w.writeAttribute(QStringLiteral("name"), QStringLiteral("D"));
    }
    void finishDesign()
    {
        w.writeEndElement();
        w.writeEndElement();
        finish();
    }
    // Open to the write functions, which add elements that have no helper here.
    QXmlStreamWriter w;

private:
    QFile m_file;
};

// Writes the entries alone, so pre-printed paper and drawn forms share one file and the values
// land on the same spot.
void writeFields(const Design& d, const QString& folder)
{
    Xml x(folder + u'/' + d.name + QStringLiteral(".xml"));
    x.startDesign(QStringLiteral(" The form's fields: what pre-printed paper gets. "));
    for (const Box& b : d.boxes)
        for (const Field& f : b.fields) {
            x.w.writeStartElement(QStringLiteral("field"));
            x.rect(f.rect);
            // A copy, because $tin is replaced by a parameter here. The include in each template
            // supplies the column, so one design serves both the full and the truncated number.
            QStringList cols = f.columns;
            for (QString& c : cols)
                if (c == u"$tin")
                    c = QStringLiteral("${tin}");
            if (f.mode == u"column") {
                x.w.writeAttribute(QStringLiteral("column"), cols.first());
            } else if (f.mode == u"columns") {
                x.w.writeAttribute(QStringLiteral("columns"), cols.join(u','));
                x.w.writeAttribute(QStringLiteral("join"), f.join);
            } else {
                x.w.writeAttribute(QStringLiteral("first"), cols.join(u','));
            }
            // amounts print as staged: no commas or dollar signs, which copy A may not carry
            if (f.format != u"text" && f.format != u"amount")
                x.w.writeAttribute(QStringLiteral("format"), f.format);
            if (f.align != u"left")
                x.w.writeAttribute(QStringLiteral("align"), f.align);
            x.w.writeAttribute(QStringLiteral("valign"), QStringLiteral("bottom"));
            if (f.wrap) {
                x.w.writeAttribute(QStringLiteral("wrap"), QStringLiteral("1"));
                // a value set smaller keeps to the lines its place on the form was laid out for
                x.w.writeAttribute(QStringLiteral("lines"), QString::number(f.lines));
            }
            x.w.writeAttribute(
                QStringLiteral("fit"), f.clip ? QStringLiteral("clip") : QStringLiteral("shrink"));
            if (!f.clip) {
                // shrinking stops at the form's least size, where a text's longest value needs it at
                // the least size a text may print in; one still too long is shortened
                // a state ID goes down to the least size of any text before it breaks
                const double least = f.dashes ? kLeastLongTextSize
                    : f.minSize > 0           ? f.minSize
                    : f.whole || f.initials   ? d.minFontSize
                                              : d.minTextSize;
                // The first case that applies wins. With 8 for entries and 7 for texts, an amount
                // stops at 8, a plain text at 7, a field with minSize 6.5 at 6.5, and a dashes
                // field at 6 even if it has a minSize as well.
                x.w.writeAttribute(QStringLiteral("minSize"), QString::number(least));
                if (f.dashes)
                    x.w.writeAttribute(QStringLiteral("breaks"), QStringLiteral("dashes"));
                // the engine keeps every digit of a formatted number, but an amount printed as
                // staged reaches it as text, which it would cut: its digits are marked whole
                if (f.initials)
                    x.w.writeAttribute(QStringLiteral("shorten"), QStringLiteral("initials"));
                else if (f.whole)
                    x.w.writeAttribute(QStringLiteral("shorten"), QStringLiteral("never"));
            }
            // Left out when the form names no font, so the entries then take the one set in the
            // template.
            if (!d.fontFamily.isEmpty())
                x.w.writeAttribute(QStringLiteral("font"), d.fontFamily);
            if (f.size > 0)
                x.w.writeAttribute(QStringLiteral("size"), QString::number(f.size));
            if (f.bold)
                x.w.writeAttribute(QStringLiteral("bold"), QStringLiteral("1"));
            x.w.writeEndElement();
        }
    x.finishDesign();
}

// Writes what does not depend on the record. The caption and legend of the copy stay parameters,
// so the same file serves all copies of the form.
void writeRules(const Design& d, const QString& folder)
{
    Xml x(folder + u'/' + d.name + QStringLiteral("_form.xml"));
    x.startDesign(QStringLiteral(" The form's boxes, captions and texts: what blank paper adds. "));
    for (const Box& b : d.boxes) {
        if (b.rule) {
            x.w.writeStartElement(QStringLiteral("box"));
            x.rect(b.rect);
            x.w.writeEndElement();
        }
        if (!b.captionRect.isValid())
            continue;
        QRect caption = b.captionRect;
        // Decided on the full place before the number takes its share: 300 high with lines of 150
        // wraps, 150 does not.
        const bool wrap = caption.height() > b.captionLine;
        if (!b.number.isEmpty()) {
            // the number stays inside the caption's place, which the overlap checks saw
            const int w = std::min(40 + 90 * int(b.number.size()), caption.width());
            x.text(
                QRect(caption.x(), caption.y(), w, b.captionLine), b.number, b.captionSize, true, {}, false);
            // setLeft keeps the right edge, so the caption narrows instead of moving out of its
            // place. With the number "12a" the number takes 40 + 90 * 3 = 310, and a place 2920
            // wide leaves 2570 for the caption.
            caption.setLeft(caption.x() + w + 40);
        }
        if (!b.caption.isEmpty())
            x.text(caption, b.caption, b.captionSize, false, {}, wrap);
    }
    for (const Text& t : d.texts)
        x.text(t.rect, t.text, t.size, t.bold, t.align, t.wrap);
    for (const QLine& l : d.lines) {
        x.w.writeStartElement(QStringLiteral("line"));
        x.w.writeAttribute(QStringLiteral("x1"), QString::number(l.x1()));
        x.w.writeAttribute(QStringLiteral("y1"), QString::number(l.y1()));
        x.w.writeAttribute(QStringLiteral("x2"), QString::number(l.x2()));
        x.w.writeAttribute(QStringLiteral("y2"), QString::number(l.y2()));
        x.w.writeEndElement();
    }
    // The parameters are filled by the include in writeTemplate; their names must match the ones
    // given there.
    if (d.copyCaption)
        x.text(*d.copyCaption, QStringLiteral("${copy}"), 9, true, QStringLiteral("right"), false);
    if (d.legend)
        x.text(*d.legend, QStringLiteral("${legend}"), 7, false, QStringLiteral("right"), true);
    x.finishDesign();
}

// Writes one template. `truncated` changes nothing but the TIN column of statement copies, so a
// Forms1 file and its Forms2 partner otherwise hold the same.
void writeTemplate(const Form& f, const TemplateSpec& t, bool truncated, const QString& path)
{
    const Sheet& s = sheets().at(t.sheet);
    const Design& d = t.variant.isEmpty() ? f.main : f.variants.at(t.variant);
    int bottom = 0;
    for (const Placement& p : t.forms)
        bottom = std::max(bottom, p.at.y() + d.size.height());
    // The same height readForm checked against the page; a change to one calculation has to be
    // made in the other. A single form keeps the sheet's slot, which it is known to fit.
    const int slot = t.forms.size() == 1 ? s.slot : std::max(s.slot, bottom);
    Xml x(path);
    x.w.writeStartElement(QStringLiteral("report"));
    // Several forms of one record fill the page by themselves, so the next record starts a new
    // one. A single form leaves room for as many records as the sheet holds.
    x.w.writeAttribute(
        QStringLiteral("recordsPerPage"), QString::number(t.forms.size() == 1 ? s.perPage : 1));
    x.w.writeStartElement(QStringLiteral("page"));
    x.w.writeAttribute(QStringLiteral("width"), QString::number(kPageWidth));
    x.w.writeAttribute(QStringLiteral("height"), QString::number(kPageHeight));
    x.w.writeAttribute(QStringLiteral("marginTop"), QString::number(s.marginTop));
    x.w.writeAttribute(QStringLiteral("marginLeft"), QString::number(s.marginLeft));
    x.w.writeEndElement();
    x.w.writeStartElement(QStringLiteral("font"));
    x.w.writeAttribute(QStringLiteral("family"), QStringLiteral("DejaVu Sans"));
    x.w.writeAttribute(QStringLiteral("size"), QString::number(f.fontSize));
    x.w.writeEndElement();
    x.w.writeStartElement(QStringLiteral("source"));
    x.w.writeAttribute(QStringLiteral("name"), f.source);
    x.w.writeEndElement();
    // every staged form has a slot of its own, so forms sharing a number still get a place each
    x.w.writeStartElement(QStringLiteral("group"));
    x.w.writeAttribute(QStringLiteral("column"), QStringLiteral("SLOT"));
    x.w.writeEndElement();
    // Void fillers and the totals row hold these names, TINs and account numbers only to sort after
    // the forms: a filler shows its void mark alone, the totals row its label, count and sums.
    for (const char* placeholder : { "ZZZ", "ZEB", "YEAR-13", "ZZZZZZZZZZ", "XXXXXXXXX" }) {
        x.w.writeStartElement(QStringLiteral("blank"));
        x.w.writeAttribute(QStringLiteral("value"), QString::fromLatin1(placeholder));
        x.w.writeEndElement();
    }
    // The heights are written even where they are 0, and D gets the stretched slot instead of the
    // sheet's own.
    for (const auto& [band, height] : { std::pair { QStringLiteral("GH1"), s.gh1 },
             { QStringLiteral("D"), slot }, { QStringLiteral("GF1"), s.gf1 } }) {
        x.w.writeStartElement(QStringLiteral("band"));
        x.w.writeAttribute(QStringLiteral("name"), band);
        x.w.writeAttribute(QStringLiteral("height"), QString::number(height));
        x.w.writeEndElement();
    }
    for (const Placement& p : t.forms) {
        const Copy& c = f.copies.at(p.copy);
        // Places a design file at the current copy's offset. The path climbs one level because the
        // templates lie in Forms1 or Forms2, beside Designs.
        auto include = [&](const QString& file, const QList<std::pair<QString, QString>>& params) {
            x.w.writeStartElement(QStringLiteral("include"));
            x.w.writeAttribute(QStringLiteral("file"), QStringLiteral("../Designs/") + file);
            x.w.writeAttribute(QStringLiteral("dx"), QString::number(p.at.x()));
            x.w.writeAttribute(QStringLiteral("dy"), QString::number(p.at.y()));
            for (const auto& [name, value] : params) {
                x.w.writeStartElement(QStringLiteral("param"));
                x.w.writeAttribute(QStringLiteral("name"), name);
                x.w.writeAttribute(QStringLiteral("value"), value);
                x.w.writeEndElement();
            }
            x.w.writeEndElement();
        };
        // copy A goes on the red-ink paper, where black lines and captions would be misread
        const bool drawForm = t.blank && (!c.irs || c.substitute);
        // Pre-printed paper gets the fields alone, whatever the copy. On blank paper a copy marked
        // irs is drawn only if it is also marked substitute; the others are drawn without further
        // condition.
        if (drawForm) {
            include(d.name + QStringLiteral("_form.xml"),
                { { QStringLiteral("copy"), c.caption }, { QStringLiteral("legend"), c.legend } });
            // These belong to one copy, so they cannot go into the shared design file. Their
            // places count from the form's corner and are moved by hand, as no include does it for
            // them.
            if (!c.texts.isEmpty()) {
                x.w.writeStartElement(QStringLiteral("band"));
                x.w.writeAttribute(QStringLiteral("name"), QStringLiteral("D"));
                for (const Text& text : c.texts)
                    x.text(
                        text.rect.translated(p.at), text.text, text.size, text.bold, text.align, text.wrap);
                x.w.writeEndElement();
            }
        }
        // Three things must hold for the shorter number: the Forms2 run, a statement copy and a
        // truncated column in the data. In all other cases the full number's column is used.
        const QString tin = truncated && c.statement && !f.truncatedTin.isEmpty() ? f.truncatedTin : f.tin;
        // Without a TIN column no parameter is passed. No field is left waiting for one, because
        // the reader refuses $tin in such a form.
        include(d.name + QStringLiteral(".xml"),
            tin.isEmpty() ? QList<std::pair<QString, QString>> {}
                          : QList<std::pair<QString, QString>> { { QStringLiteral("tin"), tin } });
    }
    x.w.writeEndElement();
    x.finish();
}

// Looks only at files directly in the folder that match the patterns; subfolders and other files
// stay. The first file that cannot be removed ends the run.
void clearFolder(const QDir& dir, const QStringList& patterns)
{
    for (const QString& f : dir.entryList(patterns, QDir::Files))
        if (!QFile::remove(dir.filePath(f)))
            fail(QStringLiteral("cannot remove %1").arg(dir.filePath(f)));
}

// Works in three steps: read and check all forms, make sure no two write the same file, then clear
// the folders and write. An error in the data is thus found before the first old template is
// removed.
void run(const QString& dataFolder, const QString& database, const QString& programFolder)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // A failed open can still hand back a handle, and closing a null one does nothing, so it
        // is closed either way.
        sqlite3_close(db);
        fail(QStringLiteral("cannot open %1").arg(database));
    }
    QList<Form> forms;
    try {
        const QDir data(dataFolder);
        // Sorted by name, so the order of forms, and which file a clash message blames, does not
        // depend on the file system.
        for (const QString& file : data.entryList({ QStringLiteral("*.json") }, QDir::Files, QDir::Name))
            forms << readForm(data.filePath(file), db);
    } catch (...) {
        // Closes the database for any exception, not just Failure, and lets it travel on
        // unchanged.
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);

    QHash<QString, QString> owners; // template and design names, each written by one form
    for (const Form& f : forms) {
        for (const TemplateSpec& t : f.templates) {
            // Also catches a name listed twice in one data file; the message then names that file
            // on both sides.
            if (owners.contains(t.name))
                fail(QStringLiteral("%1: template %2 is also written by %3")
                         .arg(f.file, t.name, owners.value(t.name)));
            owners.insert(t.name, f.file);
        }
        // The design name is in lower case, so forms whose keys differ only in case clash here
        // too.
        if (owners.contains(f.main.name))
            fail(QStringLiteral("%1: form %2 is also written by %3")
                     .arg(f.file, f.key, owners.value(f.main.name)));
        owners.insert(f.main.name, f.file);
    }

    const QDir root(programFolder);
    for (const QString& sub :
        { QStringLiteral("Designs"), QStringLiteral("Forms1"), QStringLiteral("Forms2") }) {
        // A folder that already exists counts as success.
        if (!root.mkpath(sub))
            fail(QStringLiteral("cannot create %1").arg(root.filePath(sub)));
        // Clearing first removes the templates of forms that are no longer in the data; writing
        // alone would leave them in place.
        clearFolder(QDir(root.filePath(sub)), { QStringLiteral("*.rpt"), QStringLiteral("*.xml") });
    }
    const QString designs = root.filePath(QStringLiteral("Designs"));
    for (const Form& f : forms) {
        // Pointers into the form, which stays unchanged in `forms` while they are in use.
        QList<const Design*> all { &f.main };
        for (const auto& [name, d] : f.variants)
            all << &d;
        for (const Design* d : all) {
            writeFields(*d, designs);
            writeRules(*d, designs);
        }
        for (const TemplateSpec& t : f.templates) {
            // Both folders get a file under the same name, also for forms without a truncated TIN,
            // so either folder is complete by itself.
            writeTemplate(f, t, false, root.filePath(QStringLiteral("Forms1/") + t.name));
            writeTemplate(f, t, true, root.filePath(QStringLiteral("Forms2/") + t.name));
        }
    }
}

} // namespace

// Returns 0 when everything is written, 1 after a reported failure and 2 for a wrong number of
// arguments, so a build step can stop on anything but 0.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Four, because the program's own name counts as the first argument.
    if (args.size() != 4) {
        QTextStream(stderr) << "usage: mkforms <data folder> <database> <program folder>\n";
        return 2;
    }
    try {
        run(args[1], args[2], args[3]);
    } catch (const Failure& f) {
        QTextStream(stderr) << "mkforms: " << f.message << '\n';
        return 1;
    }
    return 0;
}
