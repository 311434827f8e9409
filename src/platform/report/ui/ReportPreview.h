#pragma once
// The preview window of a report run: one page at a time, page navigation and zoom, and the pages
// saved as a PDF file.
#include "platform/report/ReportLayout.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;

namespace vexa::report {

class ReportPreview : public QWidget {
    Q_OBJECT
public:
    explicit ReportPreview(std::shared_ptr<const Document> doc, QWidget* parent = nullptr);

    int pageIndex() const { return m_page; }
    int pageCount() const;
    double zoom() const { return m_zoom; }

    void showPage(int index);
    void setZoom(double zoom);

    // Opens a preview window of its own (deleted when closed); what a report run to the window does.
    static ReportPreview* present(std::shared_ptr<const Document> doc, QWidget* parent = nullptr);

    QToolButton* firstButton() const { return m_first; }
    QToolButton* previousButton() const { return m_previous; }
    QToolButton* nextButton() const { return m_next; }
    QToolButton* lastButton() const { return m_last; }
    QComboBox* zoomBox() const { return m_zoomBox; }
    QLabel* pageLabel() const { return m_pageLabel; }
    QToolButton* savePdfButton() const { return m_savePdf; }
    QWidget* pageView() const { return m_view; }

private:
    void refresh();
    void savePdf();

    std::shared_ptr<const Document> m_doc;
    int m_page = 0;
    double m_zoom = 1.0;
    QToolButton* m_first = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_last = nullptr;
    QLabel* m_pageLabel = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QToolButton* m_savePdf = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_view = nullptr;
};

} // namespace vexa::report
