// The routines of morvconst at the edge of the system: the registry read, the spreadsheet
// template copies and the error log.
#include "common/morvconst.h"

#include "platform/os/Folders.h"
#include "platform/os/Registry.h"
#include "platform/os/SavedFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/vb/vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariant>

namespace morvconst {

QString ReadRegistryValue(const QString& path)
{
    const auto key = vexa::os::parseRegistryPath(path);
    if (!key)
        return {};
    const auto store = vexa::os::registryStore(key->scope);
    if (store->status() != QSettings::NoError)
        return {};
    const QVariant value = store->value(key->key);
    if (!value.isValid() || !value.canConvert<QString>())
        return {};
    return value.toString();
}

namespace {

// Lets the user save a copy of one empty import workbook of the program folder. The file chosen
// is written only when no file of that name exists; Cancel or a missing template end the creator
// without a word. A copy the disk did not take whole is told, and leaves no file.
void createTemplate(const QString& title, const QString& proposedName, const QString& templateName)
{
    vexa::prompts::CommonDialog dialog;
    dialog.DialogTitle = title;
    dialog.CancelError = true;
    dialog.DefaultExt = QStringLiteral(".xlsx");
    dialog.InitDir = vexa::os::ProgramFolder();
    dialog.Filter = QStringLiteral("MS Excel (*.xls; *.xlsx) |*.xls; *.xlsx|");
    dialog.FilterIndex = 1;
    dialog.FileName = proposedName;
    dialog.Flags = vexa::prompts::cdlOFNCreatePrompt + vexa::prompts::cdlOFNPathMustExist;
    try {
        dialog.ShowSave();
        const QString chosen = dialog.FileName;
        if (chosen.isEmpty() || QFileInfo::exists(chosen))
            return;
        QFile source(QDir(vexa::os::ProgramFolder()).filePath(templateName));
        if (!source.open(QIODevice::ReadOnly))
            return;
        vexa::os::SavedFile copy(chosen);
        if (copy.openForWriting()) {
            copy.write(source.readAll());
            if (copy.commit())
                return;
        }
        vexa::prompts::prompts().MsgBox(copy.failure(), vexa::prompts::vbExclamation, title);
    } catch (const vexa::vb::VbError&) {
    }
}

} // namespace

void CreatePayerTemplate()
{
    createTemplate(QStringLiteral("Create a New Payer Spreadsheet"), QStringLiteral("Payers"),
        QStringLiteral("Payers.xlsx"));
}

void CreatePayeeTemplate()
{
    createTemplate(QStringLiteral("Create a New Payee Spreadsheet"), QStringLiteral("Payees"),
        QStringLiteral("Payees.xlsx"));
}

void CreateStateIDTemplate()
{
    createTemplate(QStringLiteral("Create a New State ID Spreadsheet"), QStringLiteral("StateID"),
        QStringLiteral("StateID.xlsx"));
}

bool WriteErrorLog(bool condition, const QString& message)
{
    if (condition)
        return condition;
    const QDateTime now = vexa::vb::Now();
    const QString line = now.toString(QStringLiteral("MM-dd-yyyy")) + u'\t'
        + now.toString(QStringLiteral("HH:mm:ss")) + u'\t' + message + QStringLiteral("\r\n");
    QFile log(QDir(vexa::os::ProgramFolder()).filePath(QStringLiteral("error.log")));
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        throw vexa::vb::VbError(vexa::vb::vbErrPathFileAccess);
    const QByteArray bytes = line.toUtf8();
    // A line kept in the buffer is not in the log: the flush is where a full disk shows.
    if (log.write(bytes) != bytes.size() || !log.flush())
        throw vexa::vb::VbError(vexa::vb::vbErrDeviceIO);
    return condition;
}

} // namespace morvconst
