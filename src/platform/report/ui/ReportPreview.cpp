/*
 * Shows a finished report one page at a time. The window holds the page index and zoom, and
 * PageView reads both back from it when painting. Buttons and zoom box go through showPage and
 * setZoom, which store the new state and call refresh to bring label, buttons and page size in
 * line. Saving writes the whole document, whatever page is shown.
 */
#include "platform/report/ui/ReportPreview.h"

#include "platform/prompts/Prompts.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportPainter.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace vexa::report {

namespace {

// Draws one page on white paper at the preview's zoom.
class PageView final : public QWidget {
public:
    PageView(const ReportPreview& owner, std::shared_ptr<const Document> doc)
        : m_owner(owner)
        , m_doc(std::move(doc))
    {
        // Qt then does not clear the background, so paintEvent must fill the whole widget itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    QSize pageSizePx() const
    {
        // Page sizes are in twips, 1440 to the inch: a width of 12240 at 96 dots per inch and zoom
        // 1 gives 816 pixels.
        const double f = m_owner.zoom() * logicalDpiX() / 1440.0;
        const double g = m_owner.zoom() * logicalDpiY() / 1440.0;
        return QSize(int(m_doc->pageSize.width() * f), int(m_doc->pageSize.height() * g));
    }

    QSize sizeHint() const override { return pageSizePx(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // pageIndex() is 0 even without pages, so it cannot be used as an index then.
        if (m_doc->pages.isEmpty())
            return;
        scaleToTwips(p, logicalDpiX(), logicalDpiY(), m_owner.zoom());
        paintPage(p, m_doc->pages[m_owner.pageIndex()]);
    }

private:
    // The view is a child of its owner and goes with it, so a plain reference is enough.
    const ReportPreview& m_owner;
    std::shared_ptr<const Document> m_doc;
};

} // namespace

ReportPreview::ReportPreview(std::shared_ptr<const Document> doc, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_doc(std::move(doc))
{
    setWindowTitle(m_doc->title);
    auto* bar = new QHBoxLayout;
    auto button = [&](const char* name, const QString& text) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        bar->addWidget(b);
        return b;
    };
    m_first = button("cmdFirst", QStringLiteral("|<"));
    m_previous = button("cmdPrevious", QStringLiteral("<"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    bar->addWidget(m_pageLabel);
    m_next = button("cmdNext", QStringLiteral(">"));
    m_last = button("cmdLast", QStringLiteral(">|"));
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("cboZoom"));
    for (int pct : { 50, 75, 100, 125, 150, 200 })
        m_zoomBox->addItem(QStringLiteral("%1%").arg(pct), pct / 100.0);
    // Entry 2 is 100%, the same as m_zoom's starting value. It is chosen before the signal is
    // connected, because setZoom ends in refresh, which needs m_view.
    m_zoomBox->setCurrentIndex(2);
    bar->addWidget(m_zoomBox);
    m_savePdf = button("cmdSavePdf", QStringLiteral("Save as &PDF..."));
    bar->addStretch();

    m_view = new PageView(*this, m_doc);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    connect(m_first, &QToolButton::clicked, this, [this] { showPage(0); });
    connect(m_previous, &QToolButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(m_last, &QToolButton::clicked, this, [this] { showPage(pageCount() - 1); });
    connect(m_zoomBox, &QComboBox::currentIndexChanged, this,
        [this](int i) { setZoom(m_zoomBox->itemData(i).toDouble()); });
    // Escape puts the preview away, as it does a dialog.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    connect(m_savePdf, &QToolButton::clicked, this, [this] { savePdf(); });
    resize(900, 1000);
    refresh();
}

int ReportPreview::pageCount() const
{
    return int(m_doc->pages.size());
}

void ReportPreview::showPage(int index)
{
    // The inner max keeps the upper bound at 0 for an empty document, as std::clamp needs a range
    // that is not reversed. With 5 pages, index 9 shows the last page, 4.
    m_page = std::clamp(index, 0, std::max(0, pageCount() - 1));
    refresh();
}

void ReportPreview::setZoom(double zoom)
{
    if (zoom <= 0)
        return;
    m_zoom = zoom;
    const int i = m_zoomBox->findData(zoom);
    // A zoom set by code moves the box too; blocking its signals keeps that from calling setZoom
    // again. A factor not in the list, such as 0.9, applies and leaves the box as it was.
    if (i >= 0 && i != m_zoomBox->currentIndex()) {
        const QSignalBlocker block(m_zoomBox);
        m_zoomBox->setCurrentIndex(i);
    }
    refresh();
}

void ReportPreview::refresh()
{
    m_pageLabel->setText(QStringLiteral("Page %1 of %2").arg(pageCount() ? m_page + 1 : 0).arg(pageCount()));
    m_first->setEnabled(m_page > 0);
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < pageCount());
    m_last->setEnabled(m_page + 1 < pageCount());
    // The scroll area does not resize its widget by default, so the view gets its size here.
    // Turning a page may leave that size unchanged, and resize alone would then not repaint; hence
    // the update.
    m_view->resize(static_cast<PageView*>(m_view)->pageSizePx());
    m_view->update();
}

void ReportPreview::savePdf()
{
    namespace prompts = vexa::prompts;
    prompts::FileDialogRequest r;
    r.title = QStringLiteral("Save as PDF File");
    // named after what the window shows
    QString name = windowTitle().trimmed();
    // Characters that Windows forbids in file names become blanks: "W-2/W-3" is offered as "W-2
    // W-3.pdf".
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral(" "));
    if (name.endsWith(QStringLiteral(".rpt"), Qt::CaseInsensitive))
        name.chop(4);
    r.fileName = (name.isEmpty() ? QStringLiteral("Report") : name) + QStringLiteral(".pdf");
    r.filter = QStringLiteral("PDF Files (*.pdf)|*.pdf");
    r.defaultExt = QStringLiteral("pdf");
    r.flags = prompts::cdlOFNOverwritePrompt + prompts::cdlOFNPathMustExist;
    const std::optional<QString> path = prompts::prompts().ShowSave(r);
    if (!path || path->trimmed().isEmpty())
        return;
    // A failed save is told in a message and the preview stays open for another try.
    try {
        writePdf(*m_doc, *path);
    } catch (const ReportException& e) {
        prompts::prompts().MsgBox(e.text(), prompts::vbOKOnly + prompts::vbExclamation);
    }
}

ReportPreview* ReportPreview::present(std::shared_ptr<const Document> doc, QWidget* parent)
{
    auto* w = new ReportPreview(std::move(doc), parent);
    // The window owns itself: the returned pointer is good only until the window is closed.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

} // namespace vexa::report
