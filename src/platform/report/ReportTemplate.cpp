/*
 * Turns an XML template file, and the designs it includes, into one ReportTemplate. loadTemplate
 * starts from a template holding the defaults and hands it to a Parser, which applies the root's
 * children one after another. An include runs the same loading on the design with its own
 * parameters and offset, writing into the same template, so the design's elements take effect at
 * the include's place and later ones can add to or replace them. The first thing that cannot be
 * read throws a ReportException, so the caller gets no half-filled template. The small functions
 * before the parser answer questions about fonts, bands and section codes.
 */
#include "platform/report/ReportTemplate.h"

#include "platform/report/ReportError.h"
#include "platform/report/ReportFonts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <pugixml.hpp>

namespace vexa::report {

// Each field has its own mark for "inherit": an empty family, a size of 0 or less, a negative bold
// or italic. A bold of 0 is a real "no" and survives a bold base: 0 over 1 gives 0, while -1 over
// 1 gives 1. Where the base inherits too, the result still does.
FontSpec FontSpec::over(const FontSpec& base) const
{
    FontSpec f = *this;
    if (f.family.isEmpty())
        f.family = base.family;
    if (f.pointSize <= 0)
        f.pointSize = base.pointSize;
    if (f.bold < 0)
        f.bold = base.bold;
    if (f.italic < 0)
        f.italic = base.italic;
    return f;
}

// Null when the template defines no such band. The pointer leads into `bands`, so it must not be
// kept across a change to that hash.
const Band* ReportTemplate::band(const QString& code) const
{
    auto it = bands.constFind(code);
    return it == bands.constEnd() ? nullptr : &*it;
}

// The five fixed codes count even where the template has no such band. With one group, GH1 and GF1
// are accepted and GH2 is not; GH0 and GH01 fail the pattern.
bool ReportTemplate::hasSection(const QString& code) const
{
    static const QStringList fixed = { QStringLiteral("RH"), QStringLiteral("PH"), QStringLiteral("D"),
        QStringLiteral("PF"), QStringLiteral("RF") };
    if (fixed.contains(code))
        return true;
    static const QRegularExpression groupCode(QStringLiteral("^G[HF]([1-9][0-9]*)$"));
    const auto m = groupCode.match(code);
    return m.hasMatch() && m.captured(1).toInt() <= groups.size();
}

namespace {

using Params = QHash<QString, QString>;
// The outermost file has depth 0, so eight levels of includes load and a ninth fails.
constexpr int kMaxIncludeDepth = 8;

// Holds only a reference to the template being filled. What differs from file to file travels in
// Ctx, which is why loadFile can call itself through include without saving or restoring anything.
class Parser {
public:
    explicit Parser(ReportTemplate& t)
        : m_t(t)
    {
    }

    // Reads one file, the template itself or a design. `params` and `offset` come from the include
    // that named it, and hold for this file and, through include, for those below it.
    void loadFile(const QString& path, const Params& params, QPoint offset, int depth)
    {
        // This is what ends a design that includes itself, directly or through another.
        if (depth > kMaxIncludeDepth)
            fail(path, QStringLiteral("designs include each other too deeply"));
        QFile file(path);
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
            throw ReportException(
                errTemplateNotFound, QStringLiteral("Cannot find the report template '%1'.").arg(path));
        const QByteArray bytes = file.readAll();
        pugi::xml_document doc;
        const pugi::xml_parse_result r = doc.load_buffer(bytes.constData(), size_t(bytes.size()));
        if (!r)
            fail(path, QStringLiteral("%1 at byte %2").arg(QString::fromUtf8(r.description())).arg(r.offset));
        const pugi::xml_node root = doc.document_element();
        const QString rootName = QString::fromUtf8(root.name());
        if (rootName != u"report" && rootName != u"design")
            fail(path, QStringLiteral("the root element is <%1>, not <report>").arg(rootName));

        // The folder is that of the file being read, so relative names in a design start from the
        // design's folder and not from the outer template's.
        Ctx ctx { path, QFileInfo(path).absolutePath(), params, offset, depth };
        // A design's root may carry this too. It is read when the include is reached, after the
        // outer root's own, so the design's value replaces the template's.
        if (auto a = attr(ctx, root, "recordsPerPage"); !a.isNull())
            m_t.recordsPerPage = toInt(ctx, root, "recordsPerPage", a);
        for (pugi::xml_node n : root.children()) {
            if (n.type() != pugi::node_element)
                continue;
            element(ctx, n);
        }
    }

private:
    struct Ctx {
        QString path;
        QString folder;
        Params params;
        QPoint offset;
        int depth;
    };

    // `path` is the file being read, so an error inside a design names the design. Being noreturn,
    // it lets callers go on without an else branch.
    [[noreturn]] static void fail(const QString& path, const QString& why)
    {
        throw ReportException(errTemplateInvalid,
            QStringLiteral("The report template '%1' cannot be read: %2.").arg(path, why));
    }

    // Replaces each ${name} by its parameter; a name without a value stops the load. With tin =
    // R_SSN, "a${tin}b" becomes "aR_SSNb". A '$' that starts no such reference stays as text, and
    // inserted values are not searched again.
    static QString substitute(const Ctx& c, QString s)
    {
        static const QRegularExpression ref(QStringLiteral("\\$\\{([A-Za-z_][A-Za-z0-9_]*)\\}"));
        if (!s.contains(u'$'))
            return s;
        QString out;
        qsizetype last = 0;
        auto it = ref.globalMatch(s);
        while (it.hasNext()) {
            const auto m = it.next();
            const QString name = m.captured(1);
            if (!c.params.contains(name))
                fail(c.path, QStringLiteral("no value is given for ${%1}").arg(name));
            out += s.mid(last, m.capturedStart() - last);
            out += c.params.value(name);
            last = m.capturedEnd();
        }
        out += s.mid(last);
        return out;
    }

    // A missing attribute gives a null string, one present but empty an empty string that is not
    // null. Callers test isNull() where the two must differ.
    static QString attr(const Ctx& c, pugi::xml_node n, const char* name)
    {
        const pugi::xml_attribute a = n.attribute(name);
        if (!a)
            return {};
        return substitute(c, QString::fromUtf8(a.value()));
    }

    // `name` serves only the message. Blanks around the number are allowed; an empty value, a
    // fraction such as "12.5" or a number beyond int fails.
    static int toInt(const Ctx& c, pugi::xml_node n, const char* name, const QString& v)
    {
        bool ok = false;
        const int i = v.trimmed().toInt(&ok);
        if (!ok)
            fail(c.path,
                QStringLiteral("<%1 %2=\"%3\"> is not a whole number")
                    .arg(QString::fromUtf8(n.name()), QString::fromUtf8(name), v));
        return i;
    }

    // `def` stands in only for a missing attribute; an empty one fails in toInt.
    static int intAttr(const Ctx& c, pugi::xml_node n, const char* name, int def)
    {
        const QString v = attr(c, n, name);
        return v.isNull() ? def : toInt(c, n, name, v);
    }

    // Any value besides these three, in whatever case, means no, and so does a missing attribute.
    // A caller that must tell "no" from "not given" has to look at attr first.
    static bool boolAttr(const Ctx& c, pugi::xml_node n, const char* name)
    {
        const QString v = attr(c, n, name).trimmed().toLower();
        return v == u"1" || v == u"true" || v == u"yes";
    }

    // Commas and white space both separate and empty parts vanish: "A, B,,C" gives A, B and C. A
    // value of separators alone gives an empty list.
    static QStringList columnList(const QString& v)
    {
        static const QRegularExpression sep(QStringLiteral("[,\\s]+"));
        return v.split(sep, Qt::SkipEmptyParts);
    }

    // Page, font and source change what is already set, while groups, blank values and bands
    // accumulate. An unknown element stops the load, so a misspelt one is not silently lost.
    void element(const Ctx& c, pugi::xml_node n)
    {
        const QString name = QString::fromUtf8(n.name());
        if (name == u"page") {
            // Starts from the current size, so a later <page> that gives only a height keeps the
            // width.
            QSize s = m_t.pageSize;
            s.setWidth(intAttr(c, n, "width", s.width()));
            s.setHeight(intAttr(c, n, "height", s.height()));
            if (s.width() <= 0 || s.height() <= 0)
                fail(c.path, QStringLiteral("the page has no size"));
            m_t.pageSize = s;
            m_t.marginTop = intAttr(c, n, "marginTop", m_t.marginTop);
            m_t.marginLeft = intAttr(c, n, "marginLeft", m_t.marginLeft);
            m_t.marginBottom = intAttr(c, n, "marginBottom", m_t.marginBottom);
            m_t.marginRight = intAttr(c, n, "marginRight", m_t.marginRight);
        } else if (name == u"font") {
            // Merging over the current default keeps it complete: <font size="8"/> alone changes
            // the size and leaves the family.
            m_t.font = fontOf(c, n).over(m_t.font);
        } else if (name == u"source") {
            m_t.source = attr(c, n, "name").trimmed();
            if (m_t.source.isEmpty())
                fail(c.path, QStringLiteral("<source> names no table or view"));
        } else if (name == u"group") {
            const QString col = attr(c, n, "column").trimmed();
            if (col.isEmpty())
                fail(c.path, QStringLiteral("<group> names no column"));
            // The position in this list is the group's number, so the order of <group> elements,
            // those of included designs among them, decides which is GH1 and which GH2.
            m_t.groups << col;
        } else if (name == u"blank") {
            const QString value = attr(c, n, "value").trimmed();
            if (value.isEmpty())
                fail(c.path, QStringLiteral("<blank> gives no value"));
            if (!m_t.blankValues.contains(value))
                m_t.blankValues << value;
        } else if (name == u"include") {
            include(c, n);
        } else if (name == u"band") {
            band(c, n);
        } else {
            fail(c.path, QStringLiteral("unknown element <%1>").arg(name));
        }
    }

    // Works on a copy of the parameters, so what one include sets does not reach the next one.
    void include(const Ctx& c, pugi::xml_node n)
    {
        const QString file = attr(c, n, "file");
        if (file.isEmpty())
            fail(c.path, QStringLiteral("<include> names no file"));
        Params params = c.params;
        for (pugi::xml_node p : n.children("param")) {
            const QString key = attr(c, p, "name");
            if (key.isEmpty())
                fail(c.path, QStringLiteral("<param> has no name"));
            // The value is resolved with the including file's parameters, not the copy being
            // filled. So <param name="tin" value="${tin}"/> passes the outer value on, and one
            // param cannot refer to another of the same include.
            params.insert(key, attr(c, p, "value"));
        }
        // Offsets add up through nested includes: a dx of 100 around a dx of 50 shifts the inner
        // design by 150.
        const QPoint offset = c.offset + QPoint(intAttr(c, n, "dx", 0), intAttr(c, n, "dy", 0));
        const QString path = QDir::cleanPath(QDir(c.folder).absoluteFilePath(file));
        // loadFile would notice a missing file too, but could not say which file includes it.
        if (!QFileInfo(path).isFile())
            throw ReportException(errTemplateNotFound,
                QStringLiteral("Cannot find the design '%1' that the report template '%2' includes.")
                    .arg(path, c.path));
        loadFile(path, params, offset, c.depth + 1);
    }

    // Reads what the element itself gives and leaves the rest marked as inherited. The family may
    // be written as "family" or "font"; "family" wins when both are there.
    static FontSpec fontOf(const Ctx& c, pugi::xml_node n)
    {
        FontSpec f;
        f.family = attr(c, n, "family");
        if (f.family.isEmpty())
            f.family = attr(c, n, "font");
        if (!f.family.isEmpty()) {
            // A family the machine lacks would print in whatever font it substitutes, off the boxes.
            const QString shipped = shippedFamily(f.family);
            if (shipped.isEmpty())
                fail(c.path,
                    QStringLiteral("the font family '%1' is not one of the program's (%2)")
                        .arg(f.family, shippedFontFamilies().join(QStringLiteral(", "))));
            f.family = shipped;
        }
        if (const QString s = attr(c, n, "size"); !s.isNull()) {
            bool ok = false;
            f.pointSize = s.toDouble(&ok);
            if (!ok || f.pointSize <= 0)
                fail(c.path, QStringLiteral("font size '%1' is not a size").arg(s));
        }
        // Presence is tested first because boolAttr says false for a missing attribute too.
        // bold="0" must give 0, which overrides a bold default, and no attribute must leave -1,
        // which inherits it.
        if (!attr(c, n, "bold").isNull())
            f.bold = boolAttr(c, n, "bold") ? 1 : 0;
        if (!attr(c, n, "italic").isNull())
            f.italic = boolAttr(c, n, "italic") ? 1 : 0;
        return f;
    }

    // The code is checked for its form only, not against the groups, so a band may stand before
    // its <group>.
    void band(const Ctx& c, pugi::xml_node n)
    {
        const QString code = attr(c, n, "name").trimmed();
        static const QRegularExpression valid(QStringLiteral("^(RH|PH|D|PF|RF|G[HF][1-9][0-9]*)$"));
        if (!valid.match(code).hasMatch())
            fail(c.path, QStringLiteral("unknown band '%1'").arg(code));
        // Finds the band or creates it. If a design gave D a height of 7920 and some items, a
        // later <band name="D" height="8000"> changes the height and adds its items after those.
        // The reference stays good through the loop because item() does not touch `bands`.
        Band& b = m_t.bands[code];
        b.height = intAttr(c, n, "height", b.height);
        for (pugi::xml_node i : n.children()) {
            if (i.type() != pugi::node_element)
                continue;
            b.items << item(c, i);
        }
    }

    // Most attributes are read whatever the kind, so a wrong value, such as an unknown fit on a
    // line, fails even where the item has no use for it.
    TemplateItem item(const Ctx& c, pugi::xml_node n)
    {
        static const QHash<QString, ItemKind> kinds = {
            { QStringLiteral("text"), ItemKind::Text },
            { QStringLiteral("field"), ItemKind::Field },
            { QStringLiteral("count"), ItemKind::Count },
            { QStringLiteral("sum"), ItemKind::Sum },
            { QStringLiteral("pageNumber"), ItemKind::PageNumber },
            { QStringLiteral("pageCount"), ItemKind::PageCount },
            { QStringLiteral("printDate"), ItemKind::PrintDate },
            { QStringLiteral("line"), ItemKind::Line },
            { QStringLiteral("box"), ItemKind::Box },
            { QStringLiteral("image"), ItemKind::Image },
        };
        const QString name = QString::fromUtf8(n.name());
        if (!kinds.contains(name))
            fail(c.path, QStringLiteral("unknown item <%1>").arg(name));
        TemplateItem it;
        it.kind = kinds.value(name);
        if (it.kind == ItemKind::Line) {
            it.from = QPoint(intAttr(c, n, "x1", 0), intAttr(c, n, "y1", 0)) + c.offset;
            it.to = QPoint(intAttr(c, n, "x2", 0), intAttr(c, n, "y2", 0)) + c.offset;
        } else {
            // The include's offset moves the place only; width and height stay as given, and 0
            // where they are missing.
            it.rect = QRect(
                intAttr(c, n, "x", 0), intAttr(c, n, "y", 0), intAttr(c, n, "w", 0), intAttr(c, n, "h", 0))
                          .translated(c.offset);
        }
        const bool showsText
            = it.kind != ItemKind::Line && it.kind != ItemKind::Box && it.kind != ItemKind::Image;
        // A text is cut at its box, so a box without a width would show nothing at all.
        if (showsText && it.rect.width() <= 0)
            fail(c.path, QStringLiteral("<%1> has no width").arg(name));
        // "width" is the thickness of the pen; a box's own extent is "w".
        it.penWidth = intAttr(c, n, "width", it.penWidth);
        if (const QString fill = attr(c, n, "fill"); !fill.isEmpty()) {
            it.fill = QColor::fromString(fill);
            if (!it.fill.isValid())
                fail(c.path, QStringLiteral("'%1' is not a colour").arg(fill));
        }
        if (it.kind == ItemKind::Image) {
            const QString file = attr(c, n, "file");
            if (file.isEmpty())
                fail(c.path, QStringLiteral("<image> names no file"));
            // Made absolute here, while the folder of the file naming it is still known. Whether
            // the image exists is not tested.
            it.imagePath = QDir::cleanPath(QDir(c.folder).absoluteFilePath(file));
        }
        it.text = substitute(c, QString::fromUtf8(n.text().get()));
        // Not merged with the template's font here: what the item leaves out stays marked as
        // inherited.
        it.font = fontOf(c, n);
        it.wrap = boolAttr(c, n, "wrap");
        // Leaving the attribute out keeps 0, which means no limit; writing 0 is an error.
        if (const QString s = attr(c, n, "lines"); !s.isNull()) {
            bool ok = false;
            it.maxLines = s.toInt(&ok);
            if (!ok || it.maxLines < 1)
                fail(c.path, QStringLiteral("lines '%1' is not a count of lines").arg(s));
        }
        // The default's name, "clip", is accepted as well as no value, and anything else fails.
        // Shorten and breaks below follow the same pattern; the words are matched exactly, case
        // included.
        if (const QString fit = attr(c, n, "fit"); fit == u"shrink")
            it.fit = TextFit::Shrink;
        else if (!fit.isEmpty() && fit != u"clip")
            fail(c.path, QStringLiteral("unknown fit '%1'").arg(fit));
        if (const QString s = attr(c, n, "minSize"); !s.isNull()) {
            bool ok = false;
            it.minSize = s.toDouble(&ok);
            if (!ok || it.minSize <= 0)
                fail(c.path, QStringLiteral("minSize '%1' is not a size").arg(s));
        }
        if (const QString shorten = attr(c, n, "shorten"); shorten == u"initials")
            it.shorten = Shorten::Initials;
        else if (shorten == u"never")
            it.shorten = Shorten::Never;
        else if (!shorten.isEmpty() && shorten != u"cut")
            fail(c.path, QStringLiteral("unknown shorten '%1'").arg(shorten));
        if (const QString breaks = attr(c, n, "breaks"); breaks == u"dashes")
            it.breaksAtDashes = true;
        else if (!breaks.isEmpty() && breaks != u"words")
            fail(c.path, QStringLiteral("unknown breaks '%1'").arg(breaks));
        it.blankZero = boolAttr(c, n, "blankZero");
        it.pattern = attr(c, n, "pattern");
        // These read more attributes into the item. format and columns look at its kind, so they
        // must come after that is set.
        alignment(c, n, it);
        format(c, n, it);
        columns(c, n, it);
        const QString scope = attr(c, n, "scope");
        if (scope == u"group")
            it.scope = Scope::Group;
        else if (scope == u"report")
            it.scope = Scope::Report;
        else if (!scope.isEmpty())
            fail(c.path, QStringLiteral("unknown scope '%1'").arg(scope));
        return it;
    }

    // Exactly one horizontal and one vertical flag are combined: align="right" with
    // valign="middle" gives AlignRight | AlignVCenter, and neither gives left and top.
    static void alignment(const Ctx& c, pugi::xml_node n, TemplateItem& it)
    {
        Qt::Alignment h = Qt::AlignLeft, v = Qt::AlignTop;
        const QString a = attr(c, n, "align");
        if (a == u"center")
            h = Qt::AlignHCenter;
        else if (a == u"right")
            h = Qt::AlignRight;
        else if (!a.isEmpty() && a != u"left")
            fail(c.path, QStringLiteral("unknown alignment '%1'").arg(a));
        const QString va = attr(c, n, "valign");
        if (va == u"middle")
            v = Qt::AlignVCenter;
        else if (va == u"bottom")
            v = Qt::AlignBottom;
        else if (!va.isEmpty() && va != u"top")
            fail(c.path, QStringLiteral("unknown vertical alignment '%1'").arg(va));
        it.align = h | v;
    }

    // Without a format, a sum prints as an amount and a count as an integer; other kinds keep
    // Text. A format that is given wins over these.
    static void format(const Ctx& c, pugi::xml_node n, TemplateItem& it)
    {
        static const QHash<QString, FieldFormat> formats = {
            { QStringLiteral("text"), FieldFormat::Text },
            { QStringLiteral("upper"), FieldFormat::Upper },
            { QStringLiteral("amount"), FieldFormat::Amount },
            { QStringLiteral("number"), FieldFormat::Number },
            { QStringLiteral("integer"), FieldFormat::Integer },
            { QStringLiteral("date"), FieldFormat::Date },
            { QStringLiteral("check"), FieldFormat::Check },
        };
        const QString f = attr(c, n, "format");
        if (f.isEmpty()) {
            if (it.kind == ItemKind::Sum)
                it.format = FieldFormat::Amount;
            else if (it.kind == ItemKind::Count)
                it.format = FieldFormat::Integer;
            return;
        }
        if (!formats.contains(f))
            fail(c.path, QStringLiteral("unknown format '%1'").arg(f));
        it.format = formats.value(f);
    }

    // The attribute used decides the column mode. The three exclude each other: column together
    // with first makes `given` 2, which fails.
    static void columns(const Ctx& c, pugi::xml_node n, TemplateItem& it)
    {
        const QString one = attr(c, n, "column");
        const QString joined = attr(c, n, "columns");
        const QString first = attr(c, n, "first");
        const int given = int(!one.isEmpty()) + int(!joined.isEmpty()) + int(!first.isEmpty());
        if (given > 1)
            fail(c.path,
                QStringLiteral("<%1> gives more than one of column, columns and first")
                    .arg(QString::fromUtf8(n.name())));
        if (!one.isEmpty()) {
            it.columnMode = ColumnMode::Single;
            it.columns = QStringList { one.trimmed() };
        } else if (!joined.isEmpty()) {
            it.columnMode = ColumnMode::Joined;
            it.columns = columnList(joined);
            // Tested by presence, so join="" joins values with nothing between them, while no
            // attribute keeps the single blank.
            if (n.attribute("join"))
                it.join = attr(c, n, "join");
        } else if (!first.isEmpty()) {
            it.columnMode = ColumnMode::FirstPresent;
            it.columns = columnList(first);
        }
        // Also catches a list of separators only: columns="," counts as given but yields no
        // column.
        if ((it.kind == ItemKind::Field || it.kind == ItemKind::Sum) && it.columns.isEmpty())
            fail(c.path, QStringLiteral("<%1> is bound to no column").arg(QString::fromUtf8(n.name())));
        // Refused by mode, so even columns="AMT" fails on a sum; column and first are both
        // allowed.
        if (it.kind == ItemKind::Sum && it.columnMode == ColumnMode::Joined)
            fail(c.path, QStringLiteral("<sum> adds one column"));
    }

    ReportTemplate& m_t;
};

} // namespace

// The outermost file gets no parameters, so a ${name} in it fails; only designs can use them. The
// path is kept as the caller gave it.
ReportTemplate loadTemplate(const QString& path)
{
    ReportTemplate t;
    t.path = path;
    Parser(t).loadFile(path, {}, QPoint(0, 0), 0);
    return t;
}

} // namespace vexa::report
