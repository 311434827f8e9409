#include "import/ImportEntry.h"

#include "forms/core/FormRegistry.h"
#include "import/ImportSheets.h"

using namespace Qt::StringLiterals;

namespace vexa::import {

namespace {

const QString kRecipientList = u"Payees List"_s;
const QString kW2C = u"W2C"_s;

QString templatePath(const vexa::wb::layouts::ImportLayout& layout)
{
    const QString file = QString::fromUtf8(layout.fileBase) + u".xlsx"_s;
    return layout.inImportFolder ? u"Import_Templates/"_s + file : file;
}

} // namespace

const QStringList& importEntryTexts()
{
    static const QStringList texts { kRecipientList, u"W2"_s, u"1098"_s, u"1098E"_s, u"1098T"_s, u"1099A"_s,
        u"1099B"_s, u"1099C"_s, u"1099CAP"_s, u"1099DIV"_s, u"1099G"_s, u"1099H"_s, u"1099INT"_s,
        u"1099LTC"_s, u"1099MISC"_s, u"1099OID"_s, u"1099PATR"_s, u"1099Q"_s, u"1099R"_s, u"1099S"_s,
        u"1099SA"_s, u"3921"_s, u"3922"_s, u"5498"_s, u"5498ESA"_s, u"5498SA"_s, u"W2G"_s };
    return texts;
}

std::optional<ImportEntry> importEntry(const QString& text)
{
    QString own;
    for (const QString& t : importEntryTexts())
        if (t.compare(text, Qt::CaseInsensitive) == 0)
            own = t;
    if (own.isEmpty() && kW2C.compare(text, Qt::CaseInsensitive) == 0)
        own = kW2C;
    if (own.isEmpty())
        return std::nullopt;

    // The sheets and templates are laid out per entry; the SA forms' keys differ from their entries.
    const vexa::wb::layouts::ImportLayout* layout = vexa::imports::importLayout(own);
    if (!layout)
        return std::nullopt;
    ImportEntry entry;
    entry.text = own;
    entry.sheet = QString::fromUtf8(layout->sheet);
    entry.templateFile = templatePath(*layout);
    if (own == kRecipientList) {
        entry.key = own;
        entry.stagingTable = u"IMPORTPAYEES"_s;
        entry.shownName = own;
        return entry;
    }
    const QString key = own == u"1099SA"_s ? u"1099MSA"_s : own == u"5498SA"_s ? u"5498MSA"_s : own;
    const vexa::forms::FormDescriptor* form = vexa::forms::findForm(key);
    if (!form)
        return std::nullopt;
    entry.form = form;
    entry.key = form->key;
    entry.formTable = form->table;
    entry.stagingTable = form->stagingTable;
    entry.switchColumn = form->switchColumn;
    if (form->group1096.reported())
        entry.mark1096 = form->key;
    entry.shownName = form->shownName;
    return entry;
}

} // namespace vexa::import
