#pragma once
// The help bridge: every help button and help link of the program shows a topic page of the
// program's help file through one shared HTMLHelp object. Each caller sets the help file
// (CHMFile, from HHSetHelpFile(1)), the help window ("Main") and the topic page, then calls
// HHDisplayTopicURL. The help file is a Qt help file, Vexa2013.qch, compiled from our own pages;
// the page itself is shown by the help viewer behind the Prompts seam (ShowHelp).
//
// Only the members the program uses are here. The rest of the old engine's wrapper (keyword,
// index, search and pop-up displays, registration, version probes, window handles) has no caller.
#include <QString>

class HTMLHelp {
public:
    // The help file: a full path, or a bare file name that EnsureFileExists completes.
    QString CHMFile;
    // Name of the help window; blank means the file's default window. The program has one help
    // window, "Main", which serves both.
    QString HHWindow;
    // Topic page inside the help file, such as "Company0.htm".
    QString HHTopicURL;

    // 1: the program's help file, the program folder followed by "/Vexa2013.qch"; any other
    // number: an empty text.
    QString HHSetHelpFile(int intSelHelpFile) const;

    // Shows HHTopicURL of CHMFile. A file name without the help file's extension, or a file that
    // does not exist, gets a warning and shows nothing; CHMFile holds the completed path afterwards.
    // `CallingForm` is the calling window's handle; every caller passes 0 (no owner).
    void HHDisplayTopicURL(qint32 CallingForm = 0);

    // Completes a bare file name (registered help files first, else the program folder) and tells
    // whether the file exists; warns when it does not. The completed path is left in FileToFind.
    bool EnsureFileExists(QString& FileToFind);

    // Looks the bare name of FileToCheck up among the registered help files and fills the three
    // read-only properties below.
    void HHCheckRegistry(QString& FileToCheck);
    QString HHRegFileName() const { return m_regFileName; }
    QString HHRegFilePath() const { return m_regFilePath; }
    bool HHRegFileExists() const { return m_regFileExists; }

private:
    bool CheckChmExtension(const QString& file);
    void ShowHHWarning(const QString& text);

    QString m_regFileName;
    QString m_regFilePath;
    bool m_regFileExists = false;
};

// The program-wide help object, created by the first help request and kept to the end.
HTMLHelp& SharedHTMLHelp();

namespace vexa::help {

// The program's help file name in the program folder.
QString helpFileName();
// The title of the help bridge's warnings.
QString warningTitle();
// Where help files are registered: in the machine-wide settings, one value per file, named after
// the bare file name and holding its folder.
QString registeredHelpFilesKey();

// What every help button and help link does: on the shared object, the program's help file, the
// window "Main" and `topic`, then the display.
void ShowHelpTopic(const QString& topic);

} // namespace vexa::help
