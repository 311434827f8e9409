#pragma once
// The report runners: the only code that drives the report controls. Each takes a template file
// name, points one of the main window's three controls at the open database and at the template
// in the program folder, adds what its use needs (alignment, printer), runs it and reports a
// failure in a message box. Each returns whether the report went out, so that a print run marks
// forms printed only after they printed.
#include "common/reports/TaxPrintSettings.h"
#include "platform/report/DatabaseRowSource.h"
#include "platform/report/ReportControl.h"
#include "platform/report/TaxFormPrinter.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

// What the main window lends the runners: its three report controls (they live as long as the
// window), the program folder and the database object's file name. By default the controls read
// through the database object's connection.
struct ReportHost {
    ReportHost();
    ReportHost(const ReportHost&) = delete;
    ReportHost& operator=(const ReportHost&) = delete;

    vexa::report::DatabaseRowSource rows;
    vexa::report::ReportControl rptMain; // both previews
    vexa::report::ReportControl rptPrint; // pre-printed forms and reports to the printer
    vexa::report::ReportControl rptPrintLaser; // blank-paper forms to the printer
    QString programFolder;
    std::function<QString()> databaseName; // GetDBName
};

namespace morvconst {

// Installs the main window's controls (not owned); nullptr when the window goes.
void setReportHost(ReportHost* host);

// The tax-form printer: set by the main window at load and on Open Database (from
// ChooseTaxFormPrinter), and by the print run's printer dialog. None: printing says so.
const std::optional<vexa::report::PrinterEntry>& TaxFormPrinter();
void setTaxFormPrinter(std::optional<vexa::report::PrinterEntry> printer);

// A print to the PDF file destination: while one is open, the print runners add the pages they lay
// out to it instead of asking for a file each, so that every copy of a print run lands in one file,
// written whole once the run's templates are through (or not at all). Without one open, a print
// to the PDF file asks for its own file.
class PdfPrint {
public:
    PdfPrint();
    ~PdfPrint();
    PdfPrint(const PdfPrint&) = delete;
    PdfPrint& operator=(const PdfPrint&) = delete;

    // Asks where to write, proposing `fileName`; false when the user backs out.
    bool chooseFile(const QString& fileName);
    void add(std::shared_ptr<const vexa::report::Document> doc);
    // Writes the pages gathered; says why in a message box and returns false when it cannot.
    bool write();

private:
    QString m_path;
    QList<std::shared_ptr<const vexa::report::Document>> m_docs;
    PdfPrint* m_outer;
};

// The tax-form printer is the PDF file.
bool PrintsToPdfFile();

// Tax forms from Forms1/ or Forms2/. The previews throw vexa::vb::VbError for a failure other
// than the engine's (an alignment text that is not a number), as the print run expects.
bool PreviewTaxForms(const QString& rptName, const TaxPrintSettings& settings);
bool PrintTaxForms(const QString& rptName, const TaxPrintSettings& settings);
bool PrintLaserForms(const QString& rptName, const TaxPrintSettings& settings);

// Payer and recipient reports, always from Forms1/.
bool PreviewReport(const QString& rptName);
bool PrintReport(const QString& rptName);

} // namespace morvconst
