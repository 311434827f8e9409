#include "forms/records/AddressReader.h"

#include "forms/core/BoxReaders.h"
#include "forms/records/FormRecords.h"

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
