/*
 * Builds the refusal texts for entering a form and does the small reads and updates on payers,
 * forms and recipients that go with it. Table and column names come from the form's descriptor,
 * while values are bound as parameters. A failed read has to be turned into a yes or no, and the
 * functions differ on purpose: formRowExists and formExported answer no, formStored and tinInUse
 * answer yes. Check that choice before reusing one of them.
 */
#include "formlist/ListCommands.h"

#include "common/DBObj.h"
#include "common/SchemaUpgrades.h"
#include "common/morvconst.h"
#include "forms/core/FormKey.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/vb/vb.h"
#include "recipients/modEmployee.h"

using namespace Qt::StringLiterals;
using vexa::forms::FormDescriptor;

namespace vexa::formlist {

namespace {

// The first value of the first row; nothing when there is no row or the statement fails.
std::optional<QVariant> firstValue(const QString& sql, const QVariantList& params)
{
    DBObj::RecordsetPtr rs;
    if (!dbObj().OpenSnap(rs, sql, params))
        return std::nullopt;
    // A row whose value is NULL still fills the optional, so has_value tells whether a row was
    // found, not whether it holds anything.
    std::optional<QVariant> value;
    if (!rs->Eof())
        value = rs->value(0);
    dbObj().CloseSnap(rs);
    return value;
}

QString table(const FormDescriptor& form)
{
    return vexa::db::quoteIdent(form.table);
}

QString role(const FormDescriptor& form)
{
    return form.roleNoun.isEmpty() ? u"recipient"_s : form.roleNoun;
}

// Starts with a space because it is appended to a finished sentence.
const QString nothingSaved = u" Nothing was saved."_s;

} // namespace

QString noPayerChosenMessage()
{
    return u"No payer is chosen. Please choose the payer in the payer box first."_s + nothingSaved;
}

QString noPayerShownMessage(const FormDescriptor& form)
{
    return u"The %1 form shows no payer. Please choose the payer in the payer box again, then save."_s.arg(
               form.shownName)
        + nothingSaved;
}

QString noRecipientShownMessage(const FormDescriptor& form)
{
    return u"The %1 form shows no %2. Please pick one in a list, or type the %3, then save."_s.arg(
               form.shownName, role(form), form.listing.entryCheck.tinNoun)
        + nothingSaved;
}

// %1 stands twice in the text, and one argument fills both places.
QString heldRecipientMessage(const FormDescriptor& form)
{
    return u"This %1 is kept for the payer already. Please pick the %1 in a list to enter the %2 form."_s.arg(
               role(form), form.shownName)
        + nothingSaved;
}

QString voidShownMessage(const FormDescriptor& form)
{
    return u"The %1 form shown is void. Please click Undelete to restore it, then save."_s.arg(form.shownName)
        + nothingSaved;
}

QString startWithNewMessage(const FormDescriptor& form)
{
    return u"A %1 form for a new %2 is started with New. Please click New, then type the %3."_s.arg(
               form.shownName, role(form), form.listing.entryCheck.tinNoun)
        + nothingSaved;
}

// An empty list means that no database is open or that it has no payers; nothing at all means the
// read failed, so a caller can tell the two apart.
std::optional<std::vector<PayerEntry>> payerEntries()
{
    std::vector<PayerEntry> entries;
    if (!dbObj().isOpen())
        return entries;
    auto reading = dbObj().readTransaction();
    DBObj::RecordsetPtr rs;
    if (!dbObj().OpenSnap(
            rs, u"SELECT COMPANYID, NAME, OfficeCode, NAME2 FROM COMPANY ORDER BY NAME, NAME2"_s))
        return std::nullopt;
    for (; !rs->Eof(); rs->MoveNext()) {
        // Office code 01 with the names North and South reads "01   North South"; without a second
        // name the text ends after North.
        const QString name2 = morvconst::QuoteToApostrophe(rs->value(3).toString());
        const QString text = rs->value(2).toString() + u"   "_s
            + morvconst::QuoteToApostrophe(rs->value(1).toString())
            + (name2.isEmpty() ? QString() : u' ' + name2);
        entries.push_back({ text, rs->value(0).toInt() });
    }
    dbObj().CloseSnap(rs);
    reading.commit();
    return entries;
}

// False for an empty Comp_ID, for a payer not found and for a failed read.
bool hasFederalId(int companyId)
{
    const auto value = firstValue(u"SELECT Comp_ID FROM COMPANY WHERE COMPANYID = ?"_s, { companyId });
    return value && !(value->isValid() && value->toString().isEmpty());
}

bool formRowExists(const FormDescriptor& form, int companyId, const QString& tin, int persId)
{
    // The descriptor decides what identifies the recipient: his PERSID, or the number in the
    // form's own TIN column. Either way the row must belong to the given payer, and the argument
    // not used is ignored.
    if (form.listing.listWindow.findsFormByPersId)
        return firstValue(u"SELECT PERSID FROM "_s + table(form) + u" WHERE PERSID = ? AND COMPFEDID = ?"_s,
            { persId, companyId })
            .has_value();
    return firstValue(u"SELECT "_s + form.party.tinColumn + u" FROM "_s + table(form) + u" WHERE "_s
            + form.party.tinColumn + u" = ? AND COMPFEDID = ?"_s,
        { tin, companyId })
        .has_value();
}

bool formStored(
    const FormDescriptor& form, const QString& companyId, const QString& persId, const QString& clientId)
{
    // The key arrives as texts; when they make no key, or one without a form, the answer is no and
    // the database is not asked.
    const auto key = vexa::forms::FormKey::fromText(companyId, persId, clientId);
    if (!key || !key->hasForm() || !dbObj().isOpen())
        return false;
    DBObj::RecordsetPtr rs;
    // A table that cannot be read now (its disk or network failed, a change left half done cannot be
    // undone) is no word on the form: the screen holds its key because it showed it stored, and the
    // step that reads or writes it next meets the cause and names it.
    if (!dbObj().OpenSnap(rs,
            u"SELECT 1 FROM "_s + table(form) + u" WHERE COMPFEDID = ? AND PERSID = ? AND ID_CLIENT = ?"_s,
            { key->companyId, key->persId, key->clientId }))
        return true;
    const bool stored = !rs->Eof();
    dbObj().CloseSnap(rs);
    return stored;
}

bool formExported(
    const FormDescriptor& form, const QString& companyId, const QString& persId, const QString& clientId)
{
    const auto key = vexa::forms::FormKey::fromText(companyId, persId, clientId);
    // The type is tested first, so the EFILE column is asked only of tables whose forms can be
    // exported.
    if (!form.exportable || !key || !key->hasForm())
        return false;
    return firstValue(u"SELECT 1 FROM "_s + table(form)
            + u" WHERE COMPFEDID = ? AND PERSID = ? AND ID_CLIENT = ? AND EFILE = 'Y'"_s,
        { key->companyId, key->persId, key->clientId })
        .has_value();
}

bool tinInUse(const QString& tin, int companyId)
{
    // Without an answer from the count the number is taken to be in use, so a failed read cannot
    // pass it as free.
    return modEmployee::CountSSNInUse(tin, companyId).value_or(true);
}

// All three parts of the key are needed: a recipient can have several forms from one payer, told
// apart by ID_CLIENT, and the others keep their mark.
void resetPrinted(const FormDescriptor& form, int companyId, int persId, const QString& clientId)
{
    dbObj().Execute(u"UPDATE "_s + table(form)
            + u" SET PRINTED = 0 WHERE COMPFEDID = ? AND PERSID = ? AND ID_CLIENT = ?"_s,
        u"Reset Printed"_s, { companyId, persId, clientId });
}

void deleteBlankRecipients()
{
    // Matches the empty text only; a NULL SSN does not equal '' in SQL, so such a row stays.
    dbObj().Execute(u"DELETE FROM PERSON WHERE SSN = ''"_s, u"Delete PERSON Blank record"_s);
}

void SetFilingDefaults()
{
    // Must come first, since the statements below name the FILING column.
    modStartup::AddFilingColumn();
    // Read first: a file whose rows all have a method is not written, so the window opened beside
    // another program's change waits for nothing.
    const QString unset = u" WHERE FILING IS NULL OR FILING = ''"_s;
    for (const auto& [table, label] :
        { std::pair { u"[1096]"_s, u"Update 1096"_s }, std::pair { u"[W3]"_s, u"Update W3"_s } }) {
        // The update repeats the condition of the read, so rows that already have a method keep
        // it. A read that fails gives nothing, and that table is then left alone.
        if (firstValue(u"SELECT 1 FROM "_s + table + unset + u" LIMIT 1"_s, {}))
            dbObj().Execute(u"UPDATE "_s + table + u" SET FILING = 'P'"_s + unset, label);
    }
}

} // namespace vexa::formlist
