#pragma once
// The report control the runners drive: what the program sets before a run (template, data file,
// destination, top/left margins, section heights, printer), the run itself, and the last error
// by number and text. Settings that shape one run (margins, section heights) are spent by that run,
// so nothing carries over into the next run of the same control.
#include "platform/report/ReportLayout.h"

#include <QMap>

#include <functional>
#include <memory>
#include <optional>

namespace vexa::report {

class RowSource;

class ReportControl {
public:
    // ToCaller lays the pages out for lastDocument() and sends them nowhere: the caller gathers the
    // pages of several runs into one file.
    enum Destination { ToWindow = 0, ToPrinter = 1, ToFile = 2, ToCaller = 3 };

    // Shows a finished document (the program's is the preview window of platform/report/ui).
    using Presenter = std::function<void(std::shared_ptr<const Document>)>;
    // Sends a finished document to the printer of that device name; throws ReportException. The
    // program's opens the printer (platform/report/ui); a control without one says the printer is
    // not available.
    using PrintSender = std::function<void(const Document&, const QString& printerName)>;

    explicit ReportControl(RowSource* rows = nullptr);

    void setRowSource(RowSource* rows) { m_rows = rows; }
    void setDataFile(const QString& path) { m_dataFile = path; }
    QString dataFile() const { return m_dataFile; }
    void setReportFileName(const QString& path) { m_reportFile = path; }
    QString reportFileName() const { return m_reportFile; }
    void setDestination(Destination d) { m_destination = d; }
    Destination destination() const { return m_destination; }
    void setPrintFileName(const QString& path) { m_printFile = path; }
    void setMarginTop(int twips) { m_marginTop = twips; }
    void setMarginLeft(int twips) { m_marginLeft = twips; }
    std::optional<int> marginTop() const { return m_marginTop; }
    std::optional<int> marginLeft() const { return m_marginLeft; }
    // Entry `index` of the section height list: a section code, ";" and the section's height in
    // twips for this run, in place of the template's (smaller as well as larger, so alignment moves
    // a form up as well as down).
    void setSectionHeight(int index, const QString& entry) { m_sections.insert(index, entry); }
    QMap<int, QString> sectionHeights() const { return m_sections; }
    void setPrinterDriver(const QString& s) { m_printerDriver = s; }
    void setPrinterName(const QString& s) { m_printerName = s; }
    void setPrinterPort(const QString& s) { m_printerPort = s; }
    QString printerName() const { return m_printerName; }
    void setPrintDate(const QDate& d) { m_printDate = d; }
    // The preview window's title; without one the window is titled by the template file.
    void setWindowTitle(const QString& title) { m_windowTitle = title; }

    void setPresenter(Presenter p) { m_presenter = std::move(p); }
    void setPrintSender(PrintSender s) { m_printSender = std::move(s); }

    // Reads the rows, lays out every page and sends them to the destination. False on failure,
    // with lastErrorNumber/lastErrorString telling why.
    bool run();
    // Forgets every setting of the last run (what the program does right after each run).
    void reset();

    int lastErrorNumber() const { return m_errorNumber; }
    QString lastErrorString() const { return m_errorText; }
    // The pages of the last successful run.
    std::shared_ptr<const Document> lastDocument() const { return m_document; }

private:
    LayoutOptions layoutOptions() const;

    RowSource* m_rows = nullptr;
    QString m_dataFile;
    QString m_reportFile;
    Destination m_destination = ToWindow;
    QString m_printFile;
    std::optional<int> m_marginTop;
    std::optional<int> m_marginLeft;
    QMap<int, QString> m_sections;
    QString m_printerDriver, m_printerName, m_printerPort;
    QDate m_printDate;
    QString m_windowTitle;
    Presenter m_presenter;
    PrintSender m_printSender;
    int m_errorNumber = 0;
    QString m_errorText;
    std::shared_ptr<const Document> m_document;
};

} // namespace vexa::report
