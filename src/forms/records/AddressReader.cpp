#include "forms/records/AddressReader.h"

#include "forms/core/BoxReaders.h"
#include "forms/records/FormRecords.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vexa::forms {

std::optional<QString> AddressReader::state(
    const QString& text, const std::function<bool(const QString&)>& known)
{
    if (text.size() != 2
        || !std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'A' && c <= u'Z'; }))
        return std::nullopt;
    if (!(known ? known(text) : FormRecords::knownState(text)))
        return std::nullopt;
    return text;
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
