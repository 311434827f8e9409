#pragma once
// The reader of a United States recipient's state and ZIP code, beside the TIN's (TinReader.h): the
// recipient and payer windows, a form's save and the import all judge them by it, so that an address
// one of them stores the others take again.
#include <QString>

#include <functional>
#include <optional>

namespace vexa::forms {

struct AddressReader {
    // A state: two capital letters the States table has (`known`; by default FormRecords::knownState).
    static std::optional<QString> state(
        const QString& text, const std::function<bool(const QString&)>& known = {});
    // A ZIP code: five ASCII digits, or five and four ("50010-1234").
    static std::optional<QString> zip(const QString& text);
    // The refusals of a state and of a ZIP code, with their titles.
    static constexpr const char16_t* stateMessage = u"Please select a proper state.";
    static constexpr const char16_t* stateTitle = u"Invalid State";
    static constexpr const char16_t* zipMessage
        = u"Please enter a ZIP code of five digits, or five digits, a dash and four.";
    static constexpr const char16_t* zipTitle = u"Invalid ZIP Code";
};

} // namespace vexa::forms

// ---- a workbook row's address columns ----------------------------------------------------------------

#include <QSet>

namespace vexa::forms {

// The readers of the address columns an import reads beside the state and ZIP code (AddressReader): a
// row's country code. The province and postal code are texts, judged by the text rules (length, control
// characters) of the import that reads them.
struct ImportedAddressReader {
    // A country code: none, or "US", for an address in the United States (stored as none); else a code
    // of the country list `codes`, in capitals ("fr" is "FR"). Blanks around it are no part of it.
    static std::optional<QString> countryCode(const QString& text, const QSet<QString>& codes);
    // The country list's codes (SSA_Country), for an import to read once; nothing when it cannot be
    // read.
    static std::optional<QSet<QString>> countryCodes();
};

} // namespace vexa::forms
