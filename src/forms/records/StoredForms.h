#pragma once
// What of a payer's (or of one recipient of his) is stored, by kind and count: his forms (by the year
// they correct, for the kinds that keep one), the transmittals that total them and the account numbers
// kept for them. A command that removes them names them in its question before it acts.
#include "forms/core/FormDescriptor.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vexa::forms {

struct StoredFormsScope {
    int companyId = 0;
    // The kinds counted; empty: every kind, with every transmittal and account number of the payer.
    std::vector<const FormDescriptor*> kinds {};
    // Only the forms of this year corrected, for a kind that keeps one (and its transmittal's rows of
    // the year); empty: every year.
    QString year {};
    // Only this recipient's forms and account numbers, without transmittals; 0: every recipient's.
    int persId = 0;
};

struct StoredCount {
    const FormDescriptor* kind = nullptr; // a form type or a transmittal
    QString year; // the year corrected, for a kind that keeps one
    int count = 0;
    int exported = 0; // of them, those exported for electronic filing (EFILE "Y")
};

struct StoredForms {
    QList<StoredCount> forms; // in the Tax Forms menu's order, each kind by year
    QList<StoredCount> transmittals;
    int accountNumbers = 0;

    bool empty() const { return forms.isEmpty() && transmittals.isEmpty() && accountNumbers == 0; }
    // "2 W-2 forms", "1 W-2C form of 2011", ..., "1 W-3 form", "4 account numbers".
    QStringList items() const;
    // The items in one phrase: "2 W-2 forms, 1 W-3 form and 4 account numbers"; empty when none.
    QString words() const;
    // The forms and transmittals, each kind once with its years: "2 W-2 forms, 3 W-2C forms (1 of 2011,
    // 2 of 2012) and 1 W-3 form"; without the account numbers; empty when none.
    QString wordsByKind() const;
    // The transmittals that total the forms counted, each once: "the W-3 and the 1096"; empty when none.
    QString totallingTransmittals() const;
    // The forms exported for electronic filing, by kind and year, each with its count of them.
    QList<StoredCount> exported() const;
};

// What a command does to forms already exported for electronic filing.
enum class ExportedAct { Delete, Replace };

// The one wording of forms already exported for electronic filing that a command removes or replaces,
// ahead of its question: how many of each kind, and that the filing made stands. `oneForm`: the
// command's question names one form ("This form has already been exported ..."). Empty when none of
// `exported` is.
QString exportedWords(const QList<StoredCount>& exported, ExportedAct act, bool oneForm = false);
// The question before a Save changes what forms already exported hold: `which` names them ("This
// 1099-DIV form of ...", "This recipient's 2 1099-INT forms"), `count` how many there are.
QString exportedChangeWords(const QString& which, int count);
// After an Overwrite: `count` imported forms of the kind took the places of exported ones and stay
// marked exported.
QString exportMarksKeptNotice(const FormDescriptor& form, int count);

// What the scope holds; nothing when it could not be read.
std::optional<StoredForms> storedForms(const StoredFormsScope& scope);

// "a", "a and b", "a, b and c".
QString listedInWords(const QStringList& items);
// "1 form", "2 forms": the count and its noun, plural but for one.
QString counted(int n, const QString& noun);

// The transmittal that totals the kind's forms (the 1096, the W-3, the W-3C); nullptr when none does.
const FormDescriptor* transmittalOf(const FormDescriptor& form);

// The column of the form's table, and of its transmittal's, that holds the year a form corrects (the
// one an Overwrite and a reset of a chosen year narrow their reach by); empty for the kinds of the tax
// year alone.
inline const QString& correctedYearColumn(const FormDescriptor& form)
{
    return form.appendRules.removedColumn;
}

} // namespace vexa::forms
