#include "import/ImportEntry.h"

#include "forms/core/FormRegistry.h"
#include "import/ImportSheets.h"

using namespace Qt::StringLiterals;

namespace vexa::import {

namespace {

const QString kRecipientList = u"Payees List"_s;

QString templatePath(const vexa::wb::layouts::ImportLayout& layout)
{
    const QString file = QString::fromUtf8(layout.fileBase) + u".xlsx"_s;
    return layout.inImportFolder ? u"Import_Templates/"_s + file : file;
}

} // namespace

const QStringList& importEntryTexts()
{
    // The recipient list first, then the forms in the order their sheets are laid out.
    static const QStringList texts = [] {
        QStringList listed { kRecipientList };
        for (const vexa::wb::layouts::ImportLayout& layout : vexa::imports::importLayouts())
            if (const QString text = QString::fromUtf8(layout.entry); text != kRecipientList)
                listed << text;
        return listed;
    }();
    return texts;
}

std::optional<ImportEntry> importEntry(const QString& text)
{
    // The sheets and templates are laid out per entry.
    const vexa::wb::layouts::ImportLayout* layout = nullptr;
    for (const vexa::wb::layouts::ImportLayout& l : vexa::imports::importLayouts())
        if (QString::fromUtf8(l.entry).compare(text, Qt::CaseInsensitive) == 0)
            layout = &l;
    if (!layout)
        return std::nullopt;
    const QString own = QString::fromUtf8(layout->entry);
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
    // The form is the one whose sheet this is: the SA forms' keys differ from their entries.
    const vexa::forms::FormDescriptor* form = nullptr;
    for (const vexa::forms::FormDescriptor& f : vexa::forms::allForms())
        if (f.appendGroup.entry && own == QLatin1String(f.appendGroup.entry))
            form = &f;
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
