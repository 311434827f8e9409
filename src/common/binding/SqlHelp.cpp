/*
 * Turns typed values into SQL text, bind parameter and condition text, and cuts statement
 * templates into numbered pieces. A value is meant to pass TestedValue first and then the shaping
 * function of its type, since the shaping functions convert without testing again. CutTemplate
 * drives the program-wide parse of NextToken, so nothing called during a cut, the name checks
 * included, may start a parse of its own.
 */
#include "common/binding/SqlHelp.h"

#include "common/morvconst.h"
#include "platform/db/TableDef.h"
#include "platform/prompts/Prompts.h"
#include "platform/vb/vb.h"

#include <QRegularExpression>

using morvconst::DataLength;
using vexa::vb::VbError;

void CSQLCollection::Add(const CSQL& piece)
{
    // Numbers are compared as text, and a refused piece leaves the collection as it was.
    for (const CSQL& p : m_pieces) {
        if (p.SeqNum() == piece.SeqNum())
            throw VbError(
                457, QStringLiteral("This key is already associated with an element of this collection"));
    }
    m_pieces.push_back(piece);
}

const CSQL& CSQLCollection::Item(int index) const
{
    if (index < 1 || index > Count())
        throw VbError(vexa::vb::vbErrInvalidCall);
    return m_pieces[size_t(index - 1)];
}

namespace SqlHelp {

namespace {

QString trimTrailingBlanks(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ')
        --n;
    return s.left(n);
}

// A bound number: an integer literal binds as an integer, one with a point as a double, as
// SQLite reads the literal.
QVariant numberParam(const QString& v)
{
    // An integer too long for 64 bits falls through to the double, and a text that neither
    // conversion takes stays text. "12" binds as integer 12, "12." as double 12.
    if (!v.contains(u'.')) {
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        if (ok)
            return n;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? QVariant(d) : QVariant(v);
}

} // namespace

bool EndsWithEquals(const QString& text)
{
    if (DataLength(text) == 0)
        return false;
    return trimTrailingBlanks(text).endsWith(u'=');
}

bool IsPlainNumber(const QString& text)
{
    // \z refuses a trailing line break, which $ would let through. "-.5" and "12." pass; "1e5",
    // "." and an empty text do not.
    static const QRegularExpression plain(QStringLiteral("\\A[+-]?(\\d+\\.?\\d*|\\.\\d+)\\z"));
    return plain.match(text).hasMatch();
}

QString TestedValue(const QString& raw, int fieldType)
{
    switch (fieldType) {
    case ftText:
        // Text needs no test because TextValue quotes it.
        return raw;
    case ftDate:
        return vexa::vb::IsDate(raw) ? raw : QString();
    case ftMoney:
        return vexa::vb::IsNumeric(raw) ? raw : QString();
    default:
        return IsPlainNumber(raw) ? raw : QString();
    }
}

SqlValue TextValue(const QString& v)
{
    const QString quoted = vexa::db::quoteText(v);
    // The parameter stays unquoted, since quotes in a bound value would become part of the data.
    return { quoted, QVariant(v), quoted };
}

SqlValue DateValue(const QString& v)
{
    // "##" is one of the texts DataLength counts as no data, so later length checks see an empty
    // date as empty.
    if (v.isEmpty())
        return { QStringLiteral("##"), QVariant(), QStringLiteral("NULL") };
    // Stored dates are ISO text; a time is kept only when there is one.
    const QDateTime dt = vexa::vb::CDateTime(v);
    // Midnight counts as no time: 1/2/2013 gives 2013-01-02, while the same day at 3:30 PM gives
    // 2013-01-02 15:30:00.
    const QString iso = dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("yyyy-MM-dd"))
                                                 : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return { u'#' + v + u'#', QVariant(iso), vexa::db::quoteText(iso) };
}

SqlValue MoneyValue(const QString& v, const QString& emptyText)
{
    // Blanks alone count as empty too. With "0.00" as the empty text, PlainValue binds the number
    // 0 and not the text that a filled value binds.
    if (vexa::vb::Trim(v).isEmpty())
        return PlainValue(QString(), emptyText);
    const QString shown = vexa::vb::Format(vexa::vb::CDbl(v), QStringLiteral("########0.00"));
    // Bound as its text: a text column keeps the two decimals, a numeric one reads the number.
    return { shown, QVariant(shown), shown };
}

SqlValue PlainValue(const QString& v, const QString& emptyText)
{
    const QString text = v.isEmpty() ? emptyText : v;
    // The word NULL binds as a null whether it was passed in or came from `emptyText`.
    if (text.isEmpty() || text == u"NULL")
        return { text, QVariant(), text.isEmpty() ? QString() : text };
    // A yes/no box registered with its own true and false texts gives those texts.
    const QVariant param = IsPlainNumber(text) ? numberParam(text) : QVariant(text);
    // A parameter that stayed text is quoted here, so Yes reads as 'Yes' and not as a column name;
    // 12 stays bare.
    const QString condition = param.typeId() == QMetaType::QString ? vexa::db::quoteText(text) : text;
    return { text, param, condition };
}

void BindingMessage(const QString& text)
{
    vexa::prompts::prompts().MsgBox(text, vexa::prompts::vbOKOnly);
}

QString TwoLines(const QString& first, const QString& second)
{
    return first + vexa::vb::vbCr + second;
}

// Alternates between two delimiters: text up to "<<", then a name up to ">>". "WHERE ID = <<ID>>
// AND NO = <<G.NO>>" gives piece 1 "WHERE ID = " with field ID and piece 2 "AND NO = " with grid G
// and field NO. Text after the last marker becomes a piece with no name.
bool CutTemplate(const QString& part, CSQLCollection& pieces, const CutRules& rules, bool* sawGrid)
{
    const QString improper = rules.prefix + QStringLiteral("Improperly formatted SQL statement passed in.");
    // NextToken keeps one parse for the whole program: an empty text would go on with an older
    // one, so an empty part has no pieces.
    QString piece = part.isEmpty() ? QString() : morvconst::NextToken(part, QStringLiteral("<<"));
    // Numbering restarts with each call, so `pieces` should come in empty; otherwise Add throws on
    // the repeated number.
    int seq = 1;
    while (DataLength(piece) >= 1) {
        QString name = morvconst::NextToken(QString(), QStringLiteral(">>"));
        // The name is taken before the next piece: NextToken goes on from where the marker ended.
        QString gridName;
        // Tested before the split at the dot, so the grid name is covered as well. A marker
        // without ">>" takes the rest of the template as its name.
        if (name.contains(u' ')) {
            BindingMessage(TwoLines(improper, QStringLiteral("Space character in Field Name")));
            return false;
        }
        if (name.contains(u',')) {
            BindingMessage(TwoLines(improper, QStringLiteral("Found ',' in Field Name")));
            return false;
        }
        if (!name.isEmpty()) {
            const qsizetype dot = name.indexOf(u'.');
            if (dot < 0) {
                // Both checks must be set in `rules` if such markers can occur: calling an empty
                // std::function throws.
                if (!rules.plainKnown(name)) {
                    BindingMessage(TwoLines(rules.prefix
                            + QStringLiteral(
                                "Got a form field in the SQL that is not defined for the form object."),
                        QStringLiteral("Found ") + name + QStringLiteral(" in Field Name.")));
                    return false;
                }
            } else {
                // The split is at the first dot, and the grid name itself is not checked here.
                gridName = name.left(dot);
                name = name.mid(dot + 1);
                if (sawGrid)
                    *sawGrid = true;
                if (!rules.dottedKnown(name)) {
                    BindingMessage(TwoLines(rules.prefix
                            + QStringLiteral(
                                "Got a field in the SQL that is not defined for the form object."),
                        QStringLiteral("Found ") + name + QStringLiteral(" in Field Name.")));
                    return false;
                }
            }
        }
        bool flag = false;
        switch (rules.flag) {
        case CutRules::Flag::None:
            break;
        case CutRules::Flag::EndsWithEquals:
            flag = EndsWithEquals(piece);
            break;
        case CutRules::Flag::HasMarker:
            flag = !name.isEmpty();
            break;
        }
        if (rules.stripLeading) {
            bool comma = false;
            // ", NAME = " becomes " NAME = ": the blank after the comma stays.
            piece = morvconst::StripLeadingSeparators(piece, comma);
        }
        CSQL p;
        p.AddData(piece, flag, gridName, name, QString::number(seq));
        pieces.Add(p);
        ++seq;
        // The empty text makes NextToken go on behind the marker just read; once the text is used
        // up it returns an empty piece, which ends the loop.
        piece = morvconst::NextToken(QString(), QStringLiteral("<<"));
    }
    return true;
}

} // namespace SqlHelp
