/*
 * Derives length limits for a form's boxes from its descriptor, one list for the party boxes and
 * one for the boxes that feed the export. A form with its own screen gets no party limits, and a
 * form that is not exported gets no export fields.
 */
#include "forms/core/PartyBoxes.h"

namespace vexa::forms {

std::vector<PartyBoxLength> partyBoxLengths(const FormDescriptor& form)
{
    std::vector<PartyBoxLength> boxes;
    if (form.ownScreen)
        return boxes;
    const PartyColumns& p = form.party;
    const PartyCaptions& c = form.captions;
    if (form.showsName2()) {
        // The second name line's own limit where the form has one, the family's otherwise.
        boxes.push_back({ p.name2, c.name2Length > 0 ? c.name2Length : 40, false });
        // The form's own name2Length wins over recipientLineLength, and 40 applies when neither is
        // set: 0 and 35 give 35 with the flag true.
        if (c.recipientLineLength > 0 && c.name2Length <= 0)
            boxes.back() = { p.name2, c.recipientLineLength, true };
    }
    if (c.recipientLineLength > 0) {
        if (!p.address.isEmpty())
            boxes.push_back({ p.address.first(), c.recipientLineLength, true });
        if (!p.cityLine.isEmpty())
            boxes.push_back({ p.cityLine, c.recipientLineLength, true });
    } else if (!p.cityLine.isEmpty()) {
        boxes.push_back({ p.cityLine, cityLineLength, false });
    }
    for (const QString& part : { p.firstName, p.lastName })
        if (!part.isEmpty())
            boxes.push_back({ part, namePartLength, false });
    for (const ThirdPartyColumns& t : p.thirdParties) {
        // A third party without a width gets no limits.
        if (t.at.width <= 0)
            continue;
        for (const QString& column : { t.name, t.name2, t.address, t.city })
            boxes.push_back({ column, 40, false });
        boxes.push_back({ t.state, 2, false });
        boxes.push_back({ t.zip, 10, false });
    }
    return boxes;
}

std::vector<EfileField> efileFields(const FormDescriptor& form)
{
    std::vector<EfileField> fields;
    if (!form.exportable)
        return fields;
    const ExportSources& sources = form.exportSources;
    for (const ExportSource& source : sources.columns) {
        // The empty test must come first, since first() needs an element. Sources whose first
        // column is no box of the form are passed over.
        if (source.formColumns.isEmpty() || !form.findBox(source.formColumns.first()))
            continue;
        // The size comes from the export column of exactly the same name, except for the cut
        // column, which gets 39; a source without a match adds nothing.
        for (const auto& c : form.exportGroup.columns)
            if (source.column == QLatin1String(c.name))
                fields.push_back({ source.formColumns, source.column == sources.cutColumn ? 39 : c.size });
    }
    return fields;
}

} // namespace vexa::forms
