#pragma once
// The help window "Main": the pages of a Qt help file with their table of contents beside them,
// and Back, Forward and Contents. One window serves every help request of the program; it is a
// top-level window with no owner, so it stays open when the window that asked for help closes.
#include <QDateTime>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

#include <memory>

class QHelpEngine;
class QTreeView;

namespace vexa::help {

// Reads pages, pictures and style sheets out of the help file; web and mail links go to the
// desktop through the Prompts seam.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget* parent = nullptr);
    void setEngine(QHelpEngine* engine) { m_engine = engine; }
    QVariant loadResource(int type, const QUrl& name) override;

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

private:
    QHelpEngine* m_engine = nullptr;
};

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    ~HelpWindow() override;

    // Shows `topic` (a page name such as "Company0.htm", optionally with "#anchor") of the help
    // file `helpFile`. False when the file cannot be read as a help file; a page the file does not
    // hold shows a short note in the window instead.
    bool showTopic(const QString& helpFile, const QString& topic);

    HelpBrowser* browser() const { return m_browser; }
    // The address of the page shown (qthelp://...), empty before the first page.
    QUrl currentUrl() const { return m_browser->source(); }

private:
    bool load(const QString& helpFile);
    QUrl topicUrl(const QString& topic) const;

    QTemporaryDir m_collectionDir;
    std::unique_ptr<QHelpEngine> m_engine;
    QString m_file;
    QDateTime m_fileTime;
    QString m_namespace;
    QString m_folder;
    HelpBrowser* m_browser = nullptr;
    QTreeView* m_contents = nullptr;
};

// The one help window of the program, made on first use.
HelpWindow* helpWindow();
// Shows a topic in the help window and brings it to the front: the viewer the widget prompts use
// (WidgetPrompts::setHelpViewer(vexa::help::showHelp)).
bool showHelp(const QString& helpFile, const QString& topic);

} // namespace vexa::help
