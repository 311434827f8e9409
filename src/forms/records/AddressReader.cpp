#include "forms/records/AddressReader.h"

#include "common/DbRoutines.h"
#include "forms/core/BoxReaders.h"
#include "forms/records/FormRecords.h"
#include "platform/db/Recordset.h"
#include "platform/vb/vb.h"

using namespace Qt::StringLiterals;

namespace vexa::forms {

std::optional<QString> AddressReader::state(
    const QString& text, const std::function<bool(const QString&)>& known)
{
    // The state box's own reader, but written as stored: in capitals, with nothing around it.
    if (text.size() != 2 || text != text.toUpper())
        return std::nullopt;
    return BoxReader::stateCode(text, known ? known : FormRecords::knownState);
}

std::optional<QString> AddressReader::zip(const QString& text)
{
    if (text.size() == 5 && BoxReader::isDigits(text))
        return text;
    if (text.size() == 10 && text.at(5) == u'-' && BoxReader::isDigits(text.left(5))
        && BoxReader::isDigits(text.mid(6)))
        return text;
    return std::nullopt;
}

} // namespace vexa::forms

// ---- a workbook row's address columns ----------------------------------------------------------------

namespace vexa::forms {

std::optional<QString> ImportedAddressReader::countryCode(const QString& text, const QSet<QString>& codes)
{
    const QString code = vexa::vb::UCase(vexa::vb::Trim(text));
    if (code.isEmpty() || code == u"US"_s)
        return QString();
    if (codes.contains(code))
        return code;
    return std::nullopt;
}

std::optional<QSet<QString>> ImportedAddressReader::countryCodes()
{
    QSet<QString> codes;
    if (!DbRoutines::readSnap(u"SELECT CountryCode FROM SSA_Country"_s, {}, [&](vexa::db::Recordset& rs) {
            for (; !rs.Eof(); rs.MoveNext())
                codes.insert(rs.value(0).toString());
        }))
        return std::nullopt;
    return codes;
}

} // namespace vexa::forms
