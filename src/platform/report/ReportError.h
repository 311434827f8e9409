#pragma once
// Errors of the report engine: a number and a text, as the runners show them.
#include <QString>

namespace vexa::report {

// The engine's own error numbers (0 is no error). The runners quote them in their messages.
enum ReportErrorNumber : int {
    errNone = 0,
    errTemplateNotFound = 501, // the template file (or a design it includes) is not there
    errTemplateInvalid = 502, // the file is not a template this engine can read
    errNoDatabase = 503, // no data file / no open database
    errSourceMissing = 504, // the template's table or view is not in the database
    errColumnMissing = 505, // a field names a column the table or view does not have
    errSectionInvalid = 506, // a section height entry that is not "code;twips" or names no section
    errOutputFailed = 507, // the PDF file could not be written
    errPrinterUnavailable = 508 // the chosen printer cannot be opened
};

class ReportException {
public:
    ReportException(int number, QString text)
        : m_number(number)
        , m_text(std::move(text))
    {
    }
    int number() const { return m_number; }
    const QString& text() const { return m_text; }

private:
    int m_number;
    QString m_text;
};

} // namespace vexa::report
