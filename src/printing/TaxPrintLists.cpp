/*
 * Builds the statement that lists a payer's printed or unprinted forms, runs it, and turns each
 * row into a display line paired with its print key. listStatement makes all the decisions about
 * filters and order; readList only executes the result and reads its columns by position, so the
 * two must change together. An empty optional means different things in them: no list applies to
 * the choice in listStatement, a failed read in readList.
 */
#include "printing/TaxPrintLists.h"

#include "common/DbRoutines.h"
#include "common/morvconst.h"
#include "forms/core/FormRegistry.h"
#include "platform/db/TableDef.h"

using namespace Qt::StringLiterals;

namespace taxprint {

namespace {

// Anything but "E" counts as paper, so the caller has to rule out "A" before asking.
QString filingCode(const QString& method)
{
    return method == u"E"_s ? u"Y"_s : u"N"_s;
}

} // namespace

std::optional<ListStatement> listStatement(const ListChoice& c)
{
    // An option lists its own forms, or those of the type it totals (the W-3 lists the W-2s).
    using Setup = vexa::forms::FormListing::PrintOption::Setup;
    const vexa::forms::FormDescriptor* option = vexa::forms::findForm(c.formKey);
    const QString& listed = option && !option->listing.printOption.listsForm.isEmpty()
        ? option->listing.printOption.listsForm
        : c.formKey;
    // The W-3's printed list follows its own filing method.
    const bool w3 = option && option->listing.printOption.setup == Setup::WageTotals;
    const vexa::forms::FormDescriptor* form = vexa::forms::findForm(listed);
    // A form type without a switch column cannot be listed, since that PERSON column is what
    // selects its recipients below.
    if (!form || form->transmittal || form->switchColumn.isEmpty())
        return std::nullopt;
    // The W-2 family is filed with the SSA: neither corrections nor the 1096's filing method.
    const bool wageFamily = form->listing.listWindow.filedWithSsa;
    if (c.corrected && wageFamily)
        return std::nullopt;
    bool numeric = false;
    const qlonglong payer = c.payerId.trimmed().toLongLong(&numeric);
    if (!numeric)
        return std::nullopt;

    const QString table = vexa::db::quoteIdent(form->table);
    const bool hasAccount = !form->party.account.isEmpty();
    // Forms with an account column are identified by it; for the others the recipient's own
    // control number takes its place. This is also the column the "ID Number" sort uses.
    const QString keyColumn
        = hasAccount ? table + u'.' + vexa::db::quoteIdent(form->party.account) : u"PERSON.CONTROLID"_s;
    ListStatement s;
    // Without an account column, rows that agree in all four columns collapse into one line; with
    // one, each row is kept. readList relies on this column order.
    s.sql = u"SELECT %1%2, PERSON.NameList, PERSON.PERSID, %3.ID_CLIENT FROM PERSON, %3 "
            "WHERE PERSON.COMPANYID = %3.COMPFEDID AND PERSON.PERSID = %3.PERSID "
            "AND COALESCE(PERSON.%4, 0) <> 0 AND %3.COMPFEDID = ?"_s.arg(
                hasAccount ? QString() : u"DISTINCT "_s, keyColumn, table,
                vexa::db::quoteIdent(form->switchColumn));
    // Parameters are positional: each condition added below that has a marker must append its
    // value at the same point, in the order payer, year, EFILE.
    s.params << payer;
    s.sql += c.printed ? u" AND COALESCE(%1.PRINTED, 0) <> 0"_s.arg(table)
                       : u" AND COALESCE(%1.PRINTED, 0) = 0"_s.arg(table);
    if (form->listing.printOption.setup == Setup::WageCorrection && !c.year.trimmed().isEmpty()) {
        s.sql += u" AND %1.YR_CORR = ?"_s.arg(table);
        s.params << c.year;
    }
    // Only unprinted forms must be marked finished; printed ones are listed regardless. A YEAR
    // column carries an 'X' as its mark, any other column a nonzero number.
    if (!c.printed)
        s.sql += form->party.finished == u"YEAR"_s
            ? u" AND %1.[YEAR] = 'X'"_s.arg(table)
            : u" AND COALESCE(%1.%2, 0) <> 0"_s.arg(table, vexa::db::quoteIdent(form->party.finished));
    if (c.corrected)
        s.sql += u" AND %1.CORRECTED = 'X'"_s.arg(table);
    if (c.printed) {
        const QString& method = w3 ? c.filingMethodW3 : c.filingMethod1096;
        // The W-3 always applies its method, other forms only when asked to and when they are
        // exportable and outside the wage family. "E" adds EFILE = 'Y', while "A" adds no
        // condition.
        if ((w3 || (c.efile && form->exportable && !wageFamily)) && method != u"A"_s) {
            s.sql += u" AND %1.EFILE = ?"_s.arg(table);
            s.params << filingCode(method);
        }
    }

    const QString& sort = c.sortChoice;
    // "Sort By" orders like "SSN". An unknown choice leaves this empty and the statement
    // unordered; otherwise ID_CLIENT breaks ties between equal keys.
    QString order;
    if (sort == u"Sort By"_s || sort == u"SSN"_s)
        order = u"PERSON.SSN"_s;
    else if (sort == u"First Name"_s)
        order = u"PERSON.FNAME, PERSON.LNAME"_s;
    else if (sort == u"Last Name"_s)
        order = u"PERSON.LNAME, PERSON.FNAME"_s;
    else if (sort == u"Name 2"_s)
        order = u"PERSON.NAME2"_s;
    else if (sort == u"ID Number"_s)
        order = keyColumn;
    if (!order.isEmpty())
        s.sql += u" ORDER BY %1, %2.ID_CLIENT"_s.arg(order, table);
    return s;
}

QString listLine(bool idNumberSort, const QString& keyColumn, const QString& nameList)
{
    // Pads the number to 22 characters so the names line up: 9 characters get 13 blanks. A longer
    // number gets none, as qMax keeps the count from going negative.
    const QString lead
        = idNumberSort ? keyColumn + QString(qMax(0, 22 - int(keyColumn.size())), u' ') : u"  "_s;
    return lead + morvconst::QuoteToApostrophe(nameList);
}

std::optional<QList<ListLine>> readList(const ListChoice& choice)
{
    const std::optional<ListStatement> s = listStatement(choice);
    // A choice with nothing to list is a successful empty list, not a failure.
    if (!s)
        return QList<ListLine> {};
    QList<ListLine> lines;
    const bool idSort = choice.sortChoice == u"ID Number"_s;
    const bool opened = DbRoutines::readSnap(s->sql, s->params, [&](vexa::db::Recordset& rs) {
        for (; !rs.Eof(); rs.MoveNext()) {
            // The key travels beside the text because the displayed line does not contain PERSID
            // or ID_CLIENT.
            const modPrintStaging::PrintKey key { rs.value(2).toString(), rs.value(3).toString() };
            lines.append({ listLine(idSort, rs.value(0).toString(), rs.value(1).toString()), key });
        }
    });
    if (!opened)
        return std::nullopt;
    return lines;
}

} // namespace taxprint
