#include "formlist/ListFiller.h"

#include "formlist/RecipientTemp.h"

#include "common/DBObj.h"
#include "common/morvconst.h"
#include "forms/core/ListedName.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/vb/vb.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using vexa::forms::FormDescriptor;
using vexa::forms::ListSpec;

namespace vexa::formlist {

namespace {

const QString tabs4 = u"\t\t\t\t"_s;
const QString five = u"     "_s;

// One row as the lines read it: null text counts as empty, names come back with their apostrophes.
struct Row {
    QString account;
    QString name2;
    QString first;
    QString last;
    QString tin;
    int persId = 0;
    int tempId = 0;
    QString order;
};

QString text(const vexa::db::Recordset& rs, int column)
{
    return rs.text(column);
}

// Reads every row of `sql`; the columns are account, name 2, first, last, TIN, PERSID[, TempID], the
// column the rows are ordered by.
std::vector<Row> readRows(const QString& sql, const QVariantList& params, bool withTempId)
{
    std::vector<Row> rows;
    auto rs = dbObj().GetDBHandle()->OpenRecordset(sql, vexa::db::dbOpenSnapshot, params);
    const int orderColumn = withTempId ? 7 : 6;
    for (; !rs->Eof(); rs->MoveNext()) {
        Row r { text(*rs, 0), morvconst::QuoteToApostrophe(text(*rs, 1)),
            morvconst::QuoteToApostrophe(text(*rs, 2)), morvconst::QuoteToApostrophe(text(*rs, 3)),
            text(*rs, 4), rs->integer(5), 0, text(*rs, orderColumn) };
        r.tempId = withTempId ? rs->integer(6) : r.persId;
        rows.push_back(std::move(r));
    }
    return rows;
}

QString stagedSelect(const QString& order, const QString& condition = {})
{
    return u"SELECT ControlID, NameLine2, FirstName, LastName, SSN, PersID, TempID, "_s + order
        + u" FROM RecipientTemp"_s + (condition.isEmpty() ? QString() : u" WHERE "_s + condition)
        + u" ORDER BY "_s + order;
}

// The payer's recipients with the switch on (right) or off (the W-2C's left list), from PERSON; the
// last column is the first one of `order`.
QString personSelect(const QString& switchColumn, const QString& condition, const QString& order)
{
    return u"SELECT PERSON.CONTROLID, PERSON.NAME2, PERSON.FNAME, PERSON.LNAME, PERSON.SSN, PERSON.PERSID, "_s
        + order.section(u',', 0, 0)
        + u" FROM PERSON INNER JOIN COMPANY ON PERSON.COMPANYID = COMPANY.COMPANYID "
          "WHERE COMPANY.COMPANYID = ? AND PERSON.["_s
        + switchColumn + u"] "_s + condition + u" ORDER BY "_s + order;
}

// "(?, ?, ...)" for `n` values.
QString marks(qsizetype n)
{
    return u"("_s + QStringList(n, u"?"_s).join(u", "_s) + u')';
}

const QString hasLastName = u" AND PERSON.LNAME IS NOT NULL AND PERSON.LNAME <> ''"_s;

ListLine line(QString text, const Row& r)
{
    return { std::move(text), { r.tin, r.persId, r.tempId }, r.order };
}

// The recipient as the lists name him: "last, first", the first-name cell alone (a business), else
// name line 2.
QString listed(const Row& r)
{
    return vexa::forms::listedName(r.last, r.first, r.name2);
}

// The listed name with a tab and name line 2, or name line 2 alone where there is no name.
QString plainLongName(const Row& r, const QString& separator)
{
    if (const QString name = vexa::forms::listedName(r.last, r.first); !name.isEmpty())
        return separator + name + u'\t' + r.name2;
    return u" :   "_s + r.name2 + u'\t';
}

template <class Build> std::vector<ListLine> lines(const std::vector<Row>& rows, Build build)
{
    std::vector<ListLine> out;
    out.reserve(rows.size());
    for (const Row& r : rows)
        out.push_back(line(build(r), r));
    return out;
}

// Who a left list offers. A type that takes an SSN only offers SSN holders alone, on every fill: last
// year's recipients with an SSN, and the payer's with an SSN and a last name, so that no business is
// picked for a form he cannot take. `lastYearSsnOnly` narrows last year's recipients for any type.
StagingRule offered(const FormDescriptor& form, bool lastYearSsnOnly)
{
    const bool ssnOnly = form.takesSsnOnly();
    return { lastYearSsnOnly || ssnOnly, ssnOnly };
}

// Runs `fill` as one transaction; a failed statement or read keeps nothing. A fill that writes
// (its staging, the account-number copy) takes the write lock as it begins and waits once; one that
// only reads takes none.
template <class Fill> ListFill run(vexa::db::Access access, Fill fill)
{
    ListFill result;
    try {
        vexa::db::Database* db = dbObj().GetDBHandle();
        if (!db || !dbObj().isOpen())
            return {};
        vexa::db::Transaction guard(*db, access);
        if (!fill(result) || !guard.commit()) {
            guard.rollback();
            return {};
        }
        result.ok = true;
    } catch (const vexa::vb::VbError&) {
        return {};
    }
    return result;
}

// The W-2C's lists stage nothing: they write only an account-number copy that differs.
vexa::db::Access w2cAccess(int companyId, const QString& taxForm)
{
    const std::optional<bool> differ = accountNumbersDiffer(companyId, taxForm);
    return differ.value_or(true) ? vexa::db::Access::Write : vexa::db::Access::Read;
}

} // namespace

ListFill fillPlain(const FormDescriptor& form, int companyId)
{
    const ListSpec& spec = form.listGroup;
    if (!spec.hasLists())
        return { .ok = true };
    const QString accountForm = spec.plainCopiesAccounts ? spec.accountForm : QString();
    const vexa::db::Access access
        = spec.group == ListSpec::Group::W2C ? w2cAccess(companyId, accountForm) : vexa::db::Access::Write;
    return run(access, [&](ListFill& fill) {
        const QVariantList payer { companyId };
        if (!refreshAccountNumbers(companyId, accountForm))
            return false;
        const QString order = u"PERSON.CONTROLID, PERSON.SSN"_s;
        if (spec.group == ListSpec::Group::W2C) {
            const auto left = readRows(
                personSelect(form.switchColumn, u"= 0 AND PERSON.CHKSSN = -1"_s + hasLastName, order), payer,
                false);
            fill.left = lines(left, [&](const Row& r) {
                return u"  "_s + r.tin + spec.leftSeparator + listed(r) + tabs4 + QString::number(r.persId);
            });
        } else {
            if (!stageRecipients(form, companyId, offered(form, false)))
                return false;
            const auto left = readRows(stagedSelect(u"SSN"_s), {}, true);
            fill.left = lines(left, [&](const Row& r) {
                const QString name
                    = spec.plainShort ? spec.leftSeparator + listed(r) : plainLongName(r, spec.leftSeparator);
                const QString gap = spec.plainShort ? spec.plainLeftGap : tabs4;
                return u"  "_s + r.tin + name + gap + QString::number(r.persId) + five
                    + QString::number(r.tempId);
            });
        }
        const QString condition = u"<> 0"_s + (spec.group == ListSpec::Group::W2C ? hasLastName : QString());
        const auto right = readRows(personSelect(form.switchColumn, condition, order), payer, false);
        fill.right = lines(right, [&](const Row& r) {
            const QString name = spec.plainShort || spec.rightShort ? spec.rightSeparator + listed(r)
                                                                    : plainLongName(r, spec.rightSeparator);
            return u"  "_s + r.tin + name + tabs4 + QString::number(r.persId);
        });
        return true;
    });
}

namespace {

// The sorted lists of a sort choice: their statements and how a line reads.
struct SortedLists {
    SortedLists(const FormDescriptor& form, const QString& sortChoice)
        : form(form)
        , spec(form.listGroup)
    {
        choice = sortChoices().indexOf(sortChoice);
        if (choice < 0)
            choice = 3;
        byAccount = choice == 4;
        longLayout = spec.group == ListSpec::Group::Long;
        w2c = spec.group == ListSpec::Group::W2C;
    }

    // The columns a choice orders the staged rows and PERSON by.
    QString stagedOrder() const
    {
        static const QStringList columns { u"FirstName"_s, u"LastName"_s, u"NameLine2"_s, u"SSN"_s,
            u"ControlID"_s };
        return columns[choice];
    }
    QString personOrder() const
    {
        static const QStringList columns { u"FNAME"_s, u"LNAME"_s, u"NAME2"_s, u"SSN"_s, u"CONTROLID"_s };
        return u"PERSON."_s + columns[choice];
    }
    // The short layout offers last year's recipients with an SSN alone.
    StagingRule staging() const { return offered(form, !longLayout); }
    // The W-2C's left list, from PERSON.
    QString w2cLeft(const QString& more) const
    {
        return personSelect(form.switchColumn, u"= 0 AND PERSON.CHKSSN = -1"_s + more, personOrder());
    }
    QString right(const QString& more) const
    {
        const QString condition
            = u"<> 0"_s + (spec.group == ListSpec::Group::Short ? u" AND PERSON.CHKSSN = -1"_s : QString());
        return personSelect(form.switchColumn, condition + more, personOrder());
    }

    QString start(const Row& r, bool leftList) const
    {
        if (!byAccount)
            return (longLayout ? u" "_s : u"  "_s) + r.tin;
        if (leftList && spec.accountThenThreeSpaces)
            return r.account + u"   "_s + r.tin;
        return r.account.leftJustified(spec.accountWidth, u' ') + r.tin;
    }
    QString build(const Row& r, bool leftList) const
    {
        QString out = start(r, leftList);
        if (longLayout) {
            if (const QString name = vexa::forms::listedName(r.last, r.first); !name.isEmpty())
                out += u" :  "_s + name + u'\t' + r.name2 + tabs4;
            else
                out += u" :   "_s + r.name2 + u"\t\t\t\t\t"_s;
        } else {
            out += u" :  "_s + listed(r) + tabs4;
        }
        out += five + QString::number(r.persId);
        if (leftList && !w2c)
            out += five + QString::number(r.tempId);
        return out;
    }
    std::vector<ListLine> leftLines(const std::vector<Row>& rows) const
    {
        return lines(rows, [this](const Row& r) { return build(r, true); });
    }
    std::vector<ListLine> rightLines(const std::vector<Row>& rows) const
    {
        return lines(rows, [this](const Row& r) { return build(r, false); });
    }

    const FormDescriptor& form;
    const ListSpec& spec;
    int choice = 3;
    bool byAccount = false;
    bool longLayout = false;
    bool w2c = false;
};

} // namespace

ListFill fillSorted(const FormDescriptor& form, int companyId, const QString& sortChoice)
{
    if (!form.listGroup.hasLists())
        return { .ok = true };
    const SortedLists lists(form, sortChoice);
    const vexa::db::Access access
        = lists.w2c ? w2cAccess(companyId, lists.spec.accountForm) : vexa::db::Access::Write;
    return run(access, [&](ListFill& fill) {
        const QVariantList payer { companyId };
        if (!refreshAccountNumbers(companyId, lists.spec.accountForm))
            return false;
        if (lists.w2c) {
            fill.left = lists.leftLines(readRows(lists.w2cLeft({}), payer, false));
        } else {
            if (!stageRecipients(form, companyId, lists.staging()))
                return false;
            fill.left = lists.leftLines(readRows(stagedSelect(lists.stagedOrder()), {}, true));
        }
        fill.right = lists.rightLines(readRows(lists.right({}), payer, false));
        return true;
    });
}

ListFill fillRecipient(
    const FormDescriptor& form, int companyId, const QString& sortChoice, int persId, const QStringList& tins)
{
    if (!form.listGroup.hasLists())
        return { .ok = true };
    const SortedLists lists(form, sortChoice);
    return run(vexa::db::Access::Write, [&](ListFill& fill) {
        if (!refreshAccountNumber(companyId, persId, lists.spec.accountForm))
            return false;
        const QVariantList tinValues(tins.begin(), tins.end());
        // The payer's recipients under the TINs: the saved one holds the first (its line under a TIN it
        // no longer has goes by its PERSID).
        const QString ofRecipient = u" AND PERSON.SSN IN "_s + marks(tins.size());
        const QVariantList recipient = QVariantList { companyId } + tinValues;
        if (lists.w2c) {
            fill.left = lists.leftLines(readRows(lists.w2cLeft(ofRecipient), recipient, false));
        } else {
            if (!restageRecipients(form, companyId, tins, lists.staging()))
                return false;
            fill.left = lists.leftLines(readRows(
                stagedSelect(lists.stagedOrder(), u"SSN IN "_s + marks(tins.size())), tinValues, true));
        }
        fill.right = lists.rightLines(readRows(lists.right(ofRecipient), recipient, false));
        return true;
    });
}

bool orderedBefore(const QString& a, const QString& b)
{
    // The database folds the letters A to Z alone and compares the rest as they are.
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x >= u'A' && x <= u'Z')
            x += u'a' - u'A';
        if (y >= u'A' && y <= u'Z')
            y += u'a' - u'A';
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

} // namespace vexa::formlist
