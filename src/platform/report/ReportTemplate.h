#pragma once
// A report template: our own small XML format, kept under the program's template file names
// ("rpt99int_b_pre.rpt") in Forms1/ and Forms2/. All lengths are twips (1/1440 inch).
//
//   <report recordsPerPage="2">
//     <page width="12240" height="15840" marginTop="0" marginLeft="0" marginBottom="0" marginRight="0"/>
//     <font family="DejaVu Sans" size="10"/>             default font of every text item; a family
//                                                          must be one the program ships
//     <source name="TempPrint99INT"/>                     the table or view the rows come from
//     <group column="SLOT"/>                              GH1/GF1; a second <group> gives GH2/GF2.
//                                                          Tax forms group by SLOT, a number of its
//                                                          own for each staged form, never by a value
//                                                          forms may share (form number, TIN)
//     <blank value="ZZZ"/>                                a stored value no field prints: the whole
//                                                          value (blanks around it aside) is shown as
//                                                          nothing, a part of joined columns dropped.
//                                                          Filler and totals rows carry such values
//                                                          only to sort after the forms
//     <include file="../Designs/99int.xml" dx="0" dy="0"> a shared design, items shifted by dx/dy
//       <param name="tin" value="R_SSN"/>                 ${tin} in the design's attributes/texts
//     </include>
//     <band name="D" height="7920">                       RH PH GHn D GFn PF RF
//       <text x= y= w= h= align="left|center|right" valign="top|middle|bottom" wrap="1"
//             font= size= bold="1" italic="1" fit="clip|shrink">static text</text>
//                                                          text longer than its box is cut at the
//                                                          box (clip, the default) or set smaller
//                                                          until it fits (shrink); so is every
//                                                          item below that shows text (each needs
//                                                          a width)
//                                                          a wrapped text breaks at blanks and
//                                                          wraps before it shrinks
//           minSize="10" shorten="initials|never"        shrink stops at minSize points, where
//                                                          what it shows fits; a text that would
//                                                          lose words there shrinks on, down to
//                                                          6 pt; a word is broken only where no
//                                                          size down to 6 pt keeps it whole, at
//                                                          the largest size its lines then hold
//                                                          (one wider than its line, after a
//                                                          hyphen it holds where that costs no
//                                                          size, else each line filled to its
//                                                          end); a text still
//                                                          too long at 6 pt is shortened: to its
//                                                          words' initials first where shorten
//                                                          says so, then to the whole characters
//                                                          that fit.
//                                                          Amounts, numbers, dates and marks stop
//                                                          at minSize and are never shortened, nor
//                                                          a text marked never (an amount printed
//                                                          as stored). A wrapped text that does
//                                                          not shrink breaks inside a word only
//                                                          where the word is wider than the box
//                                                          (after a hyphen where that takes no
//                                                          more lines)
//           lines="2"                                    a wrapped text breaks into no more lines
//                                                          than this, however many its box would
//                                                          hold at a smaller size: it shrinks (or is
//                                                          shortened) to fit them
//           breaks="dashes"                              a number that must keep its digits
//                                                          together (a state ID): a shrinking one
//                                                          stays on one line, set smaller down to
//                                                          6 pt whatever its minSize; only where no
//                                                          such size holds it is a wrapped one broken,
//                                                          at blanks and after its dashes (inside
//                                                          its digits only where no dash falls in
//                                                          a line), never shortened
//       <field ... column="R_SSN"/>                       one column
//       <field ... columns="R_FNAME,R_LNAME" join=" "/>   non-empty values joined
//       <field ... first="R_TIN4,R_SSN"/>                 the first of these the source has
//           format="text|upper|amount|number|integer|date|check" blankZero="1" pattern="MM/dd/yyyy"
//       <count .../>  <sum column="AMT" .../>            scope="group|report" (default: group in a
//                                                          group band, report elsewhere)
//       <pageNumber .../>  <pageCount .../>  <printDate pattern="MM/dd/yyyy" .../>
//       <line x1= y1= x2= y2= width="15"/>  <box x= y= w= h= width="15" fill="#e0e0e0"/>
//       <image x= y= w= h= file="../images/logo.png"/>
//     </band>
//   </report>
//
// A band's items are placed from the band's top and from the page's left margin. Elements apply
// in document order, so a thin copy template includes its form's design and then adds or
// overrides (a band's height, a caption).
#include <QColor>
#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

namespace vexa::report {

enum class ItemKind { Text, Field, Count, Sum, PageNumber, PageCount, PrintDate, Line, Box, Image };
enum class FieldFormat { Text, Upper, Amount, Number, Integer, Date, Check };
enum class Scope { Auto, Group, Report };
enum class ColumnMode { Single, Joined, FirstPresent };
enum class TextFit { Clip, Shrink };
enum class Shorten { Cut, Initials, Never };

struct FontSpec {
    QString family; // empty: inherit
    double pointSize = 0; // 0: inherit
    int bold = -1; // -1 inherit, 0 no, 1 yes
    int italic = -1;

    FontSpec over(const FontSpec& base) const; // this, with base's values where this inherits
    bool operator==(const FontSpec&) const = default;
};

struct TemplateItem {
    ItemKind kind = ItemKind::Text;
    QRect rect; // text, field, box, image; from the band's top-left
    QPoint from, to; // line
    QString text; // static text
    ColumnMode columnMode = ColumnMode::Single;
    QStringList columns; // field / sum
    QString join = QStringLiteral(" ");
    FieldFormat format = FieldFormat::Text;
    bool blankZero = false;
    QString pattern; // date pattern
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wrap = false;
    int maxLines = 0; // the most lines a wrapped text breaks into; 0: as many as its box holds
    TextFit fit = TextFit::Clip;
    double minSize = 0; // points a shrinking text stops at; 0: none
    Shorten shorten = Shorten::Cut;
    bool breaksAtDashes = false; // a number kept whole: one line, else broken at its dashes
    FontSpec font;
    int penWidth = 15;
    QColor fill; // box fill; invalid: none
    QString imagePath; // resolved against the template's folder
    Scope scope = Scope::Auto;
};

struct Band {
    int height = 0;
    QList<TemplateItem> items;
};

struct ReportTemplate {
    QString path;
    QSize pageSize { 12240, 15840 }; // US Letter
    int marginTop = 0;
    int marginLeft = 0;
    int marginBottom = 0;
    int marginRight = 0;
    QString source; // empty: no rows
    QStringList groups; // groups[0] is GH1/GF1
    QStringList blankValues; // values a field shows as nothing
    int recordsPerPage = 0; // 0: pages break only when full
    FontSpec font { QStringLiteral("DejaVu Sans"), 10, 0, 0 };
    QHash<QString, Band> bands; // by section code: RH PH GH1.. D GF1.. PF RF

    const Band* band(const QString& code) const;
    // True when `code` names a section this template can have (GHn/GFn only up to its groups).
    bool hasSection(const QString& code) const;
};

// Reads a template file and the designs it includes. Throws ReportException: errTemplateNotFound,
// errTemplateInvalid (also for a font family the program does not ship).
ReportTemplate loadTemplate(const QString& path);

} // namespace vexa::report
