/*
 * Deletes a payer's stored forms, recipients and account numbers ahead of an import, and words the
 * question and the note that tell the user what goes and what stays. The resets run their deletes
 * in one transaction, so a step that fails undoes those before it. The texts count through
 * storedForms and change nothing; they hand back no value when a read failed, which is not the
 * same as an empty text. A reset and its question agree only when given the same payer, entry and
 * year, since both narrow by that year through chosenYear.
 */
#include "import/PayerReset.h"

#include "common/DBObj.h"
#include "common/DbRoutines.h"
#include "forms/core/FormRegistry.h"
#include "forms/records/FormAppend.h"
#include "forms/records/FormRecords.h"
#include "forms/records/PayerStateIDs.h"
#include "forms/records/StoredForms.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"
#include "platform/vb/vb.h"

using namespace Qt::StringLiterals;
using DbRoutines::run;
using vexa::forms::correctedYearColumn;
using vexa::forms::StoredForms;
using vexa::forms::StoredFormsScope;

namespace vexa::import {

namespace {

const QString kLineBreak = u"\r\n"_s;

// Runs `steps` in one transaction; false (and nothing kept) when one failed.
template <class Steps> bool inOneTransaction(Steps steps)
{
    // Opening the transaction stands inside the try too, so a database that cannot begin one gives
    // false like a failed step. Only a VbError is turned into false; any other exception goes on
    // to the caller.
    try {
        auto transaction = dbObj().transaction();
        // A step that returns false keeps commit from being reached, and a commit that fails makes
        // the whole reset fail.
        return steps() && transaction.commit();
    } catch (const vexa::vb::VbError&) {
        return false;
    }
}

// A table name cannot be a bound parameter, so it is quoted into the statement, while the payer's
// number is bound.
bool deletePayerRows(const QString& table, int companyId, const QString& label)
{
    return run(
        u"DELETE FROM %1 WHERE COMPFEDID = ?"_s.arg(vexa::db::quoteIdent(table)), label, { companyId });
}

// Opens no transaction of its own and stops at the first table that fails, so it must be called
// inside inOneTransaction, or the tables already emptied would stay empty.
bool resetAllForms(int companyId)
{
    // Every form table and the three transmittals, all keyed by the payer in COMPFEDID.
    for (const vexa::forms::FormDescriptor& form : vexa::forms::allForms())
        if (!deletePayerRows(form.table, companyId, u"Reset Tax file"_s))
            return false;
    return true;
}

// The year a type keeps, when the reset or import is narrowed to one.
QString chosenYear(const vexa::forms::FormDescriptor& form, const QString& year)
{
    // An empty result means every year. A form type without a year column gets it whatever year
    // was given, so no statement is built with an empty column name; for a type that has one, "
    // 2012 " becomes "2012".
    return correctedYearColumn(form).isEmpty() ? QString() : year.trimmed();
}

// The counts of `all` whose year is not `year`, without account numbers.
StoredForms otherYears(const StoredForms& all, const QString& year)
{
    StoredForms others;
    for (const vexa::forms::StoredCount& c : all.forms)
        if (c.year != year)
            others.forms << c;
    for (const vexa::forms::StoredCount& c : all.transmittals)
        if (c.year != year)
            others.transmittals << c;
    return others;
}

// " The payer's W-2C forms of other years stay: 2 W-2C forms of 2012 and 1 W-3C form of 2012."; empty
// when he holds none, or no year was chosen.
std::optional<QString> otherYearsStay(
    const vexa::forms::FormDescriptor& form, int companyId, const QString& year, bool withTransmittals)
{
    // Without a chosen year the reset takes all years, so there are none left to tell of.
    if (year.isEmpty())
        return QString();
    // Read without a year on purpose: with counts of 2012 and 2013 and "2012" chosen, otherYears
    // leaves those of 2013.
    std::optional<StoredForms> all = vexa::forms::storedForms({ .companyId = companyId, .kinds = { &form } });
    if (!all)
        return std::nullopt;
    if (!withTransmittals)
        all->transmittals.clear();
    const StoredForms others = otherYears(*all, year);
    if (others.empty())
        return QString();
    return u"The payer's %1 forms of other years stay: %2."_s.arg(form.shownName, others.words());
}

// COUNT(*) gives a row even when nobody matches, so an invalid value means the read failed, and it
// must not pass for 0.
std::optional<int> recipientCount(int companyId)
{
    const QVariant n
        = DbRoutines::scalar(u"SELECT COUNT(*) FROM PERSON WHERE COMPANYID = ?"_s, { companyId });
    if (!n.isValid())
        return std::nullopt;
    return n.toInt();
}

QString records(int n)
{
    return vexa::forms::counted(n, u"employee/payee record"_s);
}

// The line on the forms exported among those going, after the line that counts them; empty when none is.
QString exportedLine(const StoredForms& held, vexa::forms::ExportedAct act)
{
    // The text brings its own line break, so callers can append it without first asking whether a
    // form was exported.
    const QString words = vexa::forms::exportedWords(held.exported(), act);
    return words.isEmpty() ? QString() : kLineBreak + words;
}

} // namespace

// Empties the form tables alone: the recipients in PERSON and the account numbers in ControlID
// stay, unlike in ResetPayerRecipients.
bool ResetPayerTaxFiles(int companyId)
{
    return inOneTransaction([&] { return resetAllForms(companyId); });
}

bool ResetPayerRecipients(int companyId)
{
    // With the recipients gone, their forms and account numbers go too.
    return inOneTransaction([&] {
        return run(u"DELETE FROM PERSON WHERE COMPANYID = ?"_s, u"Reset PERSON TABLE"_s, { companyId })
            && resetAllForms(companyId)
            && run(u"DELETE FROM ControlID WHERE CompanyID = ?"_s, u"Reset ControlID TABLE"_s, { companyId });
    });
}

bool ResetImportedFile(const ImportEntry& entry, int companyId, const QString& year)
{
    const QString resetFiles = u"Reset Tax Files"_s;
    return inOneTransaction([&] {
        // Must come before entry.form is dereferenced below: a recipient list is no form type, and
        // its reset takes the payer's forms of all types and years.
        if (entry.isRecipientList())
            return ResetPayerRecipients(companyId);
        const vexa::forms::FormDescriptor& form = *entry.form;
        const vexa::forms::ImportReset& reset = form.appendRules.reset;
        const QString chosen = chosenYear(form, year);
        // The payer's rows of the form or of its transmittal; of the chosen year where one is given
        // (the transmittal keeps its year in the column of the form's name).
        const auto deleteRows = [&](const QString& table) {
            QString sql = u"DELETE FROM %1 WHERE COMPFEDID = ?"_s.arg(vexa::db::quoteIdent(table));
            QVariantList params { companyId };
            if (!chosen.isEmpty()) {
                // The year's placeholder follows the payer's, so the year must be added to the
                // parameters after companyId.
                sql += u" AND %1 = ?"_s.arg(vexa::db::quoteIdent(correctedYearColumn(form)));
                params << chosen;
            }
            return run(sql, resetFiles, params);
        };
        if (!deleteRows(entry.formTable))
            return false;
        if (!reset.transmittal.isEmpty()) {
            if (!deleteRows(reset.transmittal))
                return false;
        } else if (!entry.mark1096.isEmpty()) {
            // The 1096 table is shared by several form types, told apart by their mark columns.
            // Without the 'X' condition the payer's 1096 rows of other types would go too.
            if (!run(u"DELETE FROM [1096] WHERE COMPFEDID = ? AND %1 = 'X'"_s.arg(
                         vexa::db::quoteIdent(entry.mark1096)),
                    resetFiles, { companyId }))
                return false;
        }
        // His own state numbers: those another payer of his number reads stay, as his delete leaves them.
        if (reset.stateIds && !modCompany::deleteOwnStateIds(companyId, u"Reset State ID"_s))
            return false;
        // Runs after the deletes, so that it works on the rows left; when it fails, the deletes
        // are undone with it.
        if (!entry.switchColumn.isEmpty()
            && vexa::forms::FormRecords::refreshSwitches(form, companyId)
                != vexa::forms::FormRecords::Status::Done)
            return false;
        // The account numbers of the forms that went.
        QString accounts = u"DELETE FROM ControlID WHERE CompanyID = ? AND TaxForm = ?"_s;
        // With one year chosen, an account number goes only if no form left in the table has the
        // same payer, recipient and client ID. A recipient with forms of 2012 and 2013 under one
        // ID keeps it when 2012 is reset. This relies on the forms being deleted first: rows still
        // there would hold their own numbers back.
        if (!chosen.isEmpty())
            accounts += u" AND NOT EXISTS (SELECT 1 FROM %1 f WHERE f.COMPFEDID = ControlID.CompanyID "
                        "AND f.PERSID = ControlID.PersID AND f.ID_CLIENT = ControlID.ClientID)"_s.arg(
                            vexa::db::quoteIdent(entry.formTable));
        return run(accounts, u"Reset ControlID TABLE"_s, { companyId, entry.key });
    });
}

// An empty result means either that no year applies or that the typed one was refused, and only
// `refused` tells them apart. The caller must look at it before going on, because
// ResetImportedFile takes an empty year as all years. `refused` is left untouched when nothing is
// wrong, so it should be empty beforehand.
QString resetYear(const ImportEntry& entry, const QString& typed, QString* refused)
{
    if (entry.isRecipientList() || correctedYearColumn(*entry.form).isEmpty() || typed.trimmed().isEmpty())
        return {};
    const QString fault = vexa::forms::importYearFault(*entry.form, typed.trimmed());
    if (!fault.isEmpty()) {
        if (refused)
            *refused = fault;
        return {};
    }
    return typed.trimmed();
}

std::optional<QString> resetQuestion(const ImportEntry& entry, int companyId, const QString& year)
{
    // An entry without a form gets the default rules, whose fields are read just below.
    const vexa::forms::ImportReset reset
        = entry.form ? entry.form->appendRules.reset : vexa::forms::ImportReset {};
    QString question
        = (reset.question.isEmpty() ? u"Are you sure to delete this payer's "_s + entry.text + u" file?"_s
                                    : reset.question)
        + kLineBreak + kLineBreak;
    if (entry.isRecipientList()) {
        const std::optional<int> recipients = recipientCount(companyId);
        const std::optional<StoredForms> held = vexa::forms::storedForms({ .companyId = companyId });
        if (!recipients || !held)
            return std::nullopt;
        // Both must be zero: a payer without recipients may still hold forms, and the reset
        // deletes those as well.
        if (*recipients == 0 && held->empty())
            question += u"The payer has no employee/payee records or forms: nothing will be deleted."_s;
        else
            question += u"This will delete the payer's "_s + records(*recipients)
                + (held->empty() ? QString() : u" and with them every form of his: "_s + held->words()) + u'.'
                + exportedLine(*held, vexa::forms::ExportedAct::Delete);
    } else {
        const vexa::forms::FormDescriptor& form = *entry.form;
        const QString chosen = chosenYear(form, year);
        const std::optional<StoredForms> held
            = vexa::forms::storedForms({ .companyId = companyId, .kinds = { &form }, .year = chosen });
        if (!held)
            return std::nullopt;
        QStringList items = held->items();
        // Stays unset for a form type whose reset leaves state IDs alone, which the last lines of
        // this branch test for.
        std::optional<modCompany::OwnStateIds> stateIds;
        if (reset.stateIds) {
            stateIds = modCompany::ownStateIds(companyId);
            if (!stateIds)
                return std::nullopt;
            // State IDs count as items of their own, so a payer with no forms but with state IDs
            // to lose is not told that nothing will be deleted.
            if (!stateIds->removed.isEmpty())
                items << u"the State IDs of "_s + vexa::forms::listedInWords(stateIds->removed);
        }
        const QString ofYear = chosen.isEmpty() ? QString() : u" of "_s + chosen;
        if (items.isEmpty())
            question
                += u"The payer has no %1 forms%2: nothing will be deleted."_s.arg(form.shownName, ofYear);
        else
            question += u"This will delete "_s + vexa::forms::listedInWords(items) + u'.'
                + exportedLine(*held, vexa::forms::ExportedAct::Delete);
        // Transmittals are included because the reset narrows their delete to the chosen year too,
        // so those of other years stay.
        const std::optional<QString> others = otherYearsStay(form, companyId, chosen, true);
        if (!others)
            return std::nullopt;
        if (!others->isEmpty())
            question += kLineBreak + *others;
        if (stateIds && !stateIds->shared.isEmpty())
            question += kLineBreak + u"The State IDs of "_s + vexa::forms::listedInWords(stateIds->shared)
                + u" stay: another payer of the same EIN or SSN uses them."_s;
    }
    return question + kLineBreak + u"If you choose YES, you cannot UNDO this action."_s;
}

// An empty text means there is nothing to warn of; no value means the stored forms could not be
// read, and the caller must not take that for an empty text.
std::optional<QString> overwriteNote(const ImportEntry& entry, int companyId, const QString& year)
{
    if (entry.isRecipientList()) {
        const std::optional<StoredForms> held = vexa::forms::storedForms({ .companyId = companyId });
        if (!held)
            return std::nullopt;
        if (held->empty())
            return QString();
        return u"Overwrite also deletes every form of the payer: "_s + held->words() + u'.'
            + exportedLine(*held, vexa::forms::ExportedAct::Delete);
    }
    const vexa::forms::FormDescriptor& form = *entry.form;
    const QString chosen = chosenYear(form, year);
    std::optional<StoredForms> held
        = vexa::forms::storedForms({ .companyId = companyId, .kinds = { &form }, .year = chosen });
    if (!held)
        return std::nullopt;
    // The transmittal is not deleted: it is counted again from the forms the import leaves.
    held->transmittals.clear();
    // Tested after the transmittals are cleared, so a payer who holds a transmittal but no forms
    // gets no note.
    if (held->empty())
        return QString();
    QString note = u"Overwrite deletes the payer's "_s + held->words()
        + u" and stores the imported forms in their place."_s
        + exportedLine(*held, vexa::forms::ExportedAct::Replace);
    if (!held->exported().isEmpty())
        note += kLineBreak + exportMarkKept();
    // Transmittals are left out here, since the note speaks of forms the import replaces and an
    // overwrite does not delete a transmittal.
    const std::optional<QString> others = otherYearsStay(form, companyId, chosen, false);
    if (!others)
        return std::nullopt;
    if (!others->isEmpty())
        note += kLineBreak + *others;
    return note;
}

QString exportMarkKept()
{
    return u"An imported form of the same recipient and form number as an exported one takes its place "
           "still marked exported: the next export does not file it again as an original, and the export "
           "already made holds the old figures."_s;
}

// The text promises that nothing was changed, so it fits a read that failed before any delete was
// kept.
QString storedFormsUnread()
{
    return u"The payer's stored forms could not be read. Nothing was changed."_s;
}

} // namespace vexa::import
