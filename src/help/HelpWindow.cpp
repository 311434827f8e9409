/*
 * Shows pages of a Qt help file in a single window, with a contents tree beside a browser.
 * showHelp has the window load the file, topicUrl turns the topic into a qthelp address, and the
 * browser fetches the page's data from the help engine through loadResource. The window owns the
 * engine, while the browser and the tree only borrow it, so both must let go before it is
 * replaced. topicUrl uses the engine without a test and needs a successful load first.
 */
#include "help/HelpWindow.h"

#include "platform/prompts/Prompts.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QSplitter>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace vexa::help {

namespace {

bool isHelpUrl(const QUrl& url)
{
    return url.scheme() == u"qthelp";
}

QString notFoundPage(const QString& topic)
{
    // The topic is escaped because it becomes part of the page's HTML, where a "<" would otherwise
    // be read as a tag.
    return QStringLiteral("<html><body><h1>Page not found</h1><p>The help file holds no page named %1.</p>"
                          "<p><a href=\"TOC.htm\">Contents</a></p></body></html>")
        .arg(topic.toHtmlEscaped());
}

} // namespace

HelpBrowser::HelpBrowser(QWidget* parent)
    : QTextBrowser(parent)
{
    setOpenLinks(true);
    // Left off so that a clicked web address reaches doSetSource, which passes it to ShellOpen,
    // instead of being opened by QTextBrowser itself.
    setOpenExternalLinks(false);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    if (m_engine && isHelpUrl(name)) {
        const QByteArray data = m_engine->fileData(name);
        // Pages and style sheets are decoded here as UTF-8, whatever character set the page
        // declares. Other resources, such as images, stay raw bytes.
        if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource)
            return QString::fromUtf8(data);
        return data;
    }
    return QTextBrowser::loadResource(type, name);
}

void HelpBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type)
{
    if (!name.isRelative() && !isHelpUrl(name)) {
        // A web or mail address in a page: the user's browser or mail program opens it.
        prompts::prompts().ShellOpen(name.toString());
        return;
    }
    const QUrl resolved = name.isRelative() ? source().resolved(name) : name;
    if (m_engine && !resolved.isEmpty() && m_engine->fileData(resolved).isEmpty()) {
        QTextBrowser::doSetSource(QUrl(), type);
        setHtml(notFoundPage(resolved.fileName()));
        return;
    }
    QTextBrowser::doSetSource(name, type);
}

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(prompts::programTitle() + QStringLiteral(" Help"));
    resize(900, 640);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* tools = new QToolBar(this);
    layout->addWidget(tools);
    auto* split = new QSplitter(this);
    layout->addWidget(split, 1);
    m_contents = new QTreeView(split);
    m_contents->setObjectName(QStringLiteral("HelpContents"));
    m_contents->setHeaderHidden(true);
    m_browser = new HelpBrowser(split);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    split->addWidget(m_contents);
    split->addWidget(m_browser);
    split->setStretchFactor(1, 1);
    // The widths add up to the window's 900; the stretch factor gives extra width to the browser
    // when the window grows.
    split->setSizes({ 240, 660 });

    QAction* back = tools->addAction(tr("Back"), m_browser, &QTextBrowser::backward);
    back->setShortcut(QKeySequence::Back);
    back->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    QAction* forward = tools->addAction(tr("Forward"), m_browser, &QTextBrowser::forward);
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    connect(m_contents, &QTreeView::activated, this, [this](const QModelIndex& index) {
        if (!m_engine)
            return;
        if (QHelpContentItem* item = m_engine->contentModel()->contentItemAt(index))
            m_browser->setSource(item->url());
    });
    // Activation can take a double click or Enter, depending on the platform; this lets a single
    // click open the page too.
    connect(m_contents, &QTreeView::clicked, m_contents, &QTreeView::activated);
    tools->addAction(tr("Contents"), this, [this] {
        if (m_engine)
            m_browser->setSource(topicUrl(QStringLiteral("TOC.htm")));
    });
}

HelpWindow::~HelpWindow() = default;

bool HelpWindow::load(const QString& helpFile)
{
    const QFileInfo info(helpFile);
    const QString path = info.absoluteFilePath();
    // A help file replaced since it was read (a new release) is read again.
    if (m_engine && path == m_file && info.lastModified() == m_fileTime)
        return true;

    if (!m_collectionDir.isValid())
        return false;
    // Tested before the present engine is dropped, so a file that cannot be read as help leaves
    // the current page on show. A failure further down leaves the window empty, and the null
    // m_engine makes the next call load again.
    const QString ns = QHelpEngineCore::namespaceName(path);
    if (ns.isEmpty())
        return false;

    // A collection of our own in a private folder: the help file in the program folder is only read.
    // A new collection each time a different file is asked for, so nothing stale is ever shown.
    m_browser->setEngine(nullptr);
    m_browser->clear();
    m_browser->clearHistory();
    m_contents->setModel(nullptr);
    // Deleting the engine also deletes its content model, so the browser and the tree are detached
    // above first.
    m_engine.reset();
    static int generation = 0;
    const QString collection = m_collectionDir.filePath(QStringLiteral("help%1.qhc").arg(++generation));
    auto engine = std::make_unique<QHelpEngine>(collection);
    engine->setReadOnly(false);
    // Registering needs a collection that is set up and writable; the second setupData makes the
    // engine take in the file just registered.
    if (!engine->setupData() || !engine->registerDocumentation(path) || !engine->setupData())
        return false;

    QString folder;
    const QList<QUrl> pages = engine->files(ns, QString(), QStringLiteral("htm"));
    // The path starts with a slash, so field 0 is empty and field 1 is the folder: "/doc/a.htm"
    // gives "doc". topicUrl builds its addresses on this one folder.
    if (!pages.isEmpty())
        folder = pages.first().path().section(u'/', 1, 1);
    m_engine = std::move(engine);
    m_file = path;
    m_fileTime = info.lastModified();
    m_namespace = ns;
    m_folder = folder;
    m_browser->setEngine(m_engine.get());

    m_contents->setModel(m_engine->contentModel());
    // Connected before createContents, which builds the tree in the background and signals when it
    // is done.
    connect(m_engine->contentModel(), &QHelpContentModel::contentsCreated, m_contents, &QTreeView::expandAll);
    m_engine->contentModel()->createContents(QString());
    return true;
}

QUrl HelpWindow::topicUrl(const QString& topic) const
{
    const QString page = topic.section(u'#', 0, 0);
    const QString anchor = topic.contains(u'#') ? topic.section(u'#', 1) : QString();
    QUrl url;
    url.setScheme(QStringLiteral("qthelp"));
    url.setHost(m_namespace);
    url.setPath(u'/' + m_folder + u'/' + page);
    // Empty data means there is no page at the exact address. The search then compares file names
    // alone, in whatever folder, and the first match wins; without one the address stays as built
    // and the browser shows the not-found page.
    if (m_engine->fileData(url).isEmpty()) {
        // Page names were matched without regard to letter case by the old help engine.
        const QList<QUrl> pages = m_engine->files(m_namespace, QString(), QString());
        for (const QUrl& candidate : pages) {
            if (candidate.fileName().compare(page, Qt::CaseInsensitive) == 0) {
                url = candidate;
                break;
            }
        }
    }
    // Added last, since the search may have replaced the address: "Company0.htm#top" is looked up
    // as "Company0.htm" and then gets "top" back.
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    return url;
}

// True means that the help file was loaded, not that the topic exists in it.
bool HelpWindow::showTopic(const QString& helpFile, const QString& topic)
{
    if (!load(helpFile))
        return false;
    m_browser->setSource(topicUrl(topic));
    return true;
}

HelpWindow* helpWindow()
{
    // QPointer turns null when the window is deleted, so a later call would create a new one.
    static QPointer<HelpWindow> window;
    if (!window) {
        window = new HelpWindow;
        // Kept when the user closes it; deleted when the program ends, which also removes its
        // private collection folder.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, window, &QObject::deleteLater);
    }
    return window;
}

bool showHelp(const QString& helpFile, const QString& topic)
{
    HelpWindow* window = helpWindow();
    if (!window->showTopic(helpFile, topic))
        return false;
    // Reached only once the file is loaded, so a failure never opens an empty window; raising
    // brings forward one already open behind others.
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

} // namespace vexa::help
