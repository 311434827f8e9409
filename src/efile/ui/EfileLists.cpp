/*
 * Builds the queries for one form type out of shared SQL pieces and turns their rows into list
 * lines. formsOfPayer joins the form table to PERSON, waiting narrows that to finished forms whose
 * EFILE is 'N', and orderClause sorts them. listLines and foreignFormsLeftOut divide the waiting
 * forms by PERSON.COUNTRYCODE, so their two conditions on it have to stay opposites. Both test the
 * form key against listedKeys before it goes into any SQL.
 */
#include "efile/ui/EfileLists.h"

#include "common/DBObj.h"
#include "common/morvconst.h"
#include "forms/core/FormRegistry.h"
#include "platform/db/TableDef.h"

using namespace Qt::StringLiterals;

namespace vexa::efile {

namespace {

// The account column of a form table; the W-2 keeps its control number there.
QString accountColumn(const QString& key)
{
    // findForm's result is used without a test, so the key must be a registered one.
    return vexa::forms::findForm(key)->party.account;
}

QString orderClause(const QString& key, const QString& sortText)
{
    struct Order {
        const char16_t* text;
        const char16_t* clause; // %1: the form table, %2: its account column
    };
    static const Order orders[] = {
        { u"Sort By", u"ORDER BY PERSON.SSN, ID_CLIENT" },
        { u"Name 1", u"ORDER BY PERSON.FNAME, PERSON.LNAME, ID_CLIENT" },
        { u"Name 2", u"ORDER BY PERSON.NAME2, ID_CLIENT" },
        { u"SSN", u"ORDER BY PERSON.SSN, ID_CLIENT" },
        { u"Acct Number", u"ORDER BY %1.%2, ID_CLIENT" },
    };
    for (const Order& o : orders)
        if (sortText == QStringView(o.text)) {
            const QString clause = QString::fromUtf16(o.clause);
            // Only the Acct Number clause has place markers. QString::arg warns about a text
            // without any, so the other clauses are returned as they stand.
            return clause.contains(u'%') ? clause.arg(vexa::db::quoteIdent(key), accountColumn(key)) : clause;
        }
    // An unknown sort text adds no ORDER BY, which leaves the row order to the database.
    return {};
}

} // namespace

const QStringList& sortChoices()
{
    static const QStringList choices { u"Name 1"_s, u"Name 2"_s, u"SSN"_s, u"Acct Number"_s };
    return choices;
}

QString lineText(const QString& account, const QString& nameList, bool byAccount)
{
    const QString name = morvconst::QuoteToApostrophe(nameList);
    // An account of 5 characters gets 17 spaces, so the name starts after 22; one of 22 or more
    // gets none and the name follows at once.
    return byAccount ? account + QString(qMax(0, 22 - int(account.size())), u' ') + name : u"  "_s + name;
}

namespace {

const QStringList& listedKeys()
{
    static const QStringList keys = [] {
        QStringList out;
        for (const vexa::forms::FormDescriptor* form : vexa::forms::exportForms())
            out << form->key;
        return out;
    }();
    return keys;
}

// The payer's forms of the type and their recipients, as both lists and the foreign count read them.
QString formsOfPayer(const QString& t)
{
    // The key names both the form table and the PERSON column that must be -1. The one ? takes the
    // company id, and the closing space lets another AND follow.
    return u"FROM PERSON, %1 WHERE PERSON.COMPANYID = %1.COMPFEDID AND PERSON.PERSID = %1.PERSID "
           "AND PERSON.%1 = -1 AND %1.COMPFEDID = ? "_s.arg(vexa::db::quoteIdent(t));
}

// Finished and not exported yet.
QString waiting(const QString& t)
{
    const vexa::forms::FormDescriptor* form = vexa::forms::findForm(t);
    // The finished mark is the text 'X' for some form types and the number -1 for the others.
    const bool yearX = form->print.finished == vexa::forms::PrintGroup::Finished::YearX;
    return u"AND %1.EFILE = 'N' AND %1.%2 = %3 "_s.arg(
        vexa::db::quoteIdent(t), vexa::db::quoteIdent(form->party.finished), yearX ? u"'X'"_s : u"-1"_s);
}

} // namespace

int foreignFormsLeftOut(const QString& formKey, int companyId)
{
    if (!listedKeys().contains(formKey))
        return 0;
    DBObj::RecordsetPtr rs;
    if (!dbObj().OpenSnap(rs,
            u"SELECT COUNT(*) "_s + formsOfPayer(formKey) + u"AND COALESCE(PERSON.COUNTRYCODE, '') <> '' "_s
                + waiting(formKey),
            { companyId })
        || !rs)
        return 0;
    const int count = rs->value(0).toInt();
    dbObj().CloseSnap(rs);
    return count;
}

QList<ListLine> listLines(
    const QString& formKey, int companyId, Listed which, const QString& sortText, bool* read)
{
    if (read)
        *read = true;
    // An unknown key leaves `read` true: nothing was read, so nothing failed.
    if (!listedKeys().contains(formKey))
        return {};
    const QString t = formKey;
    QString sql = u"SELECT %1.%2, PERSON.NameList, PERSON.PERSID, %1.ID_CLIENT "_s.arg(
                      vexa::db::quoteIdent(t), accountColumn(t))
        + formsOfPayer(t);
    if (which == Listed::NotExported) {
        // A recipient without a country code lives in the United States, as the imports store it.
        sql += u"AND COALESCE(PERSON.COUNTRYCODE, '') = '' "_s + waiting(t);
    } else {
        // Neither the finished mark nor the country is tested here, so an exported form stays
        // listed when these change later.
        sql += u"AND %1.EFILE = 'Y' "_s.arg(vexa::db::quoteIdent(t));
    }
    sql += orderClause(t, sortText);

    QList<ListLine> lines;
    DBObj::RecordsetPtr rs;
    if (!dbObj().OpenSnap(rs, sql, { companyId }) || !rs) {
        if (read)
            *read = false;
        return lines;
    }
    const bool byAccount = sortText == u"Acct Number"_s;
    for (; !rs->Eof(); rs->MoveNext()) {
        ListLine line;
        // The numbers are positions in the SELECT above: 0 account, 1 NameList, 2 PERSID, 3
        // ID_CLIENT.
        line.persId = rs->value(2).toInt();
        line.clientId = rs->value(3).toString();
        line.text = lineText(rs->value(0).toString(), rs->value(1).toString(), byAccount);
        lines << line;
    }
    dbObj().CloseSnap(rs);
    return lines;
}

} // namespace vexa::efile
