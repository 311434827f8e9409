/*
 * Turns a request for a help topic into a checked file path and passes both to the help viewer.
 * ShowHelpTopic fills the shared object, then HHDisplayTopicURL tests the extension, completes the
 * path and tests that the file exists, stopping at the first failure. EnsureFileExists and
 * HHCheckRegistry call one another, and the m_reg members carry the lookup's result back to the
 * first.
 */
#include "help/HTMLHelp.h"

#include "platform/os/Folders.h"
#include "platform/os/Registry.h"
#include "platform/prompts/Prompts.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace vexa::help {

QString helpFileName()
{
    return QStringLiteral("Vexa2013.qch");
}

QString warningTitle()
{
    return QStringLiteral("HTML Help Class");
}

QString registeredHelpFilesKey()
{
    return QStringLiteral("SOFTWARE/Vexa/Help Files");
}

void ShowHelpTopic(const QString& topic)
{
    HTMLHelp& help = SharedHTMLHelp();
    // This path already includes the program folder, so EnsureFileExists takes it as it stands and
    // does not consult the registered help files.
    help.CHMFile = help.HHSetHelpFile(1);
    help.HHWindow = QStringLiteral("Main");
    help.HHTopicURL = topic;
    help.HHDisplayTopicURL(0);
}

} // namespace vexa::help

namespace {

bool hasFolder(const QString& path)
{
    return path.contains(u'/') || path.contains(u'\\');
}

QString bareName(const QString& path)
{
    // lastIndexOf gives -1 for a missing separator, so a name without a folder comes back whole
    // from mid(0). For "C:\Help\a.qch" the last separator is at 7 and mid(8) gives "a.qch".
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

} // namespace

HTMLHelp& SharedHTMLHelp()
{
    static const std::unique_ptr<HTMLHelp> shared = std::make_unique<HTMLHelp>();
    return *shared;
}

QString HTMLHelp::HHSetHelpFile(int intSelHelpFile) const
{
    if (intSelHelpFile != 1)
        return {};
    return QDir(vexa::os::ProgramFolder()).filePath(vexa::help::helpFileName());
}

bool HTMLHelp::CheckChmExtension(const QString& file)
{
    if (file.right(3).compare(QLatin1String("qch"), Qt::CaseInsensitive) == 0)
        return true;
    ShowHHWarning(file + QStringLiteral(" is not a valid HTML Help file."));
    return false;
}

void HTMLHelp::ShowHHWarning(const QString& text)
{
    vexa::prompts::prompts().MsgBox(
        text, vexa::prompts::vbOKOnly + vexa::prompts::vbExclamation, vexa::help::warningTitle());
}

void HTMLHelp::HHDisplayTopicURL(qint32 CallingForm)
{
    // No caller asks for an owned help window: it never closes with the window that opened it.
    Q_UNUSED(CallingForm);
    if (!CheckChmExtension(CHMFile))
        return;
    if (!EnsureFileExists(CHMFile))
        return;
    // The viewer's failure shows nothing more, as a failing help engine did.
    vexa::prompts::prompts().ShowHelp(CHMFile, HHTopicURL);
}

bool HTMLHelp::EnsureFileExists(QString& FileToFind)
{
    // Only a bare name is looked up. HHCheckRegistry calls back here with folder and name joined,
    // and the separator in that path keeps the lookup from starting again.
    if (!hasFolder(FileToFind)) {
        HHCheckRegistry(FileToFind);
        if (!m_regFileName.isEmpty())
            FileToFind = QDir(m_regFilePath).filePath(m_regFileName);
        else
            FileToFind = QDir(vexa::os::ProgramFolder()).filePath(FileToFind);
    }
    if (QFileInfo(FileToFind).isFile())
        return true;
    ShowHHWarning(QStringLiteral("The file ") + FileToFind + QStringLiteral(" does not exist.") + QChar(10)
        + QStringLiteral("Please make sure the correct path and file name have been specified."));
    return false;
}

void HTMLHelp::HHCheckRegistry(QString& FileToCheck)
{
    if (FileToCheck.isEmpty())
        return;
    m_regFileExists = false;
    if (!CheckChmExtension(FileToCheck))
        return;
    const QString name = bareName(FileToCheck);

    // An earlier lookup's result must go first, because EnsureFileExists reads an empty
    // m_regFileName as "not registered" and falls back to the program folder.
    m_regFileName.clear();
    m_regFilePath.clear();
    const auto store = vexa::os::registryStore(QSettings::SystemScope);
    store->beginGroup(vexa::help::registeredHelpFilesKey());
    const QStringList values = store->childKeys();
    for (const QString& value : values) {
        if (value.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const QVariant folder = store->value(value);
        // A value that is not text cannot name a folder, so the search goes on to the next one.
        if (folder.typeId() != QMetaType::QString)
            continue;
        m_regFileName = name;
        m_regFilePath = folder.toString();
        break;
    }
    store->endGroup();
    if (m_regFileName.isEmpty())
        return;
    QString registered = QDir(m_regFilePath).filePath(m_regFileName);
    m_regFileExists = EnsureFileExists(registered);
}
