#pragma once
// What the print selection window shows beside its lists, read from the file: the payers to choose
// from, the payer's count of recipients, the corrected years and states its transmittals offer, and
// a transmittal's totals with the forms printed of it.
#include "forms/core/FormDescriptor.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace taxprint {

struct PayerLine {
    QString id; // COMPANYID
    QString name;
    QString name2;
};
// Every payer, ordered by its name and second name line.
QList<PayerLine> payers();
// The payer box's line: the name and second name line with apostrophes. The key is no part of it:
// it travels as the entry's data.
QString payerItem(const PayerLine& payer);

// The filing method code of the method box's text ("Paper" "P", "E-File" "E", "All" "A"); empty for
// any other text.
QString filingMethodCode(const QString& shown);

// The lines "Select All" selects from the top of a list of `lines`: every line for a blank threshold,
// "0" or no number, else no more than the threshold.
int selectAllCount(const QString& threshold, int lines);

// The recipients the payer has; 0 for a payer that is not a number.
qlonglong payeeTotal(const QString& payerId);
// The counts under the form types: the payer's recipients, those with forms listed and printed.
QString payeeCountsText(qlonglong total, qlonglong filed, qlonglong printed);

// The corrected years the payer's rows of the form's table report, in order; none for a payer that
// is not a number.
QStringList correctedYears(const vexa::forms::FormDescriptor& form, const QString& payerId);
// The states the payer has a state number for, matched on the transmittal's employer number.
QStringList transmittalStates(const vexa::forms::FormDescriptor& transmittal, const QString& payerId);

struct TransmittalChoice {
    enum class Kind { W3, Form1096 };
    Kind kind = Kind::Form1096;
    QString payerId;
    QString method = QStringLiteral("P"); // "P", "E" or "A"
    QString formKey; // the forms it totals: "W2" for the W-3, the 1096's form type
    bool corrected = false; // the 1096 of the corrections
};

struct TransmittalFigures {
    qint64 forms = 0;
    qint64 amountCents = 0;
    qint64 federalTaxCents = 0;
    qlonglong printed = 0; // the forms printed of the filing method, void ones aside; 0 for corrections
    bool operator==(const TransmittalFigures&) const = default;
};

// Every filing method together, and the corrections, are totalled from the forms themselves; one
// method is the payer's stored transmittal of it. nullopt where there is nothing to show: no forms,
// no stored transmittal, a payer that is not a number.
std::optional<TransmittalFigures> transmittalFigures(const TransmittalChoice& choice);

// The transmittal panel's title and text: the figures in dollars, or what is missing.
struct TransmittalText {
    QString title;
    QString text;
};
TransmittalText transmittalText(
    TransmittalChoice::Kind kind, bool corrected, const std::optional<TransmittalFigures>& figures);

} // namespace taxprint
