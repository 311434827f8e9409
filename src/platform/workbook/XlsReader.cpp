// Legacy .xls reading with freexl. freexl gives each cell's value but not its number format, so
// numbers show as General; dates come back as text and are turned into serials shown as the
// spreadsheet's default date. What freexl passes over (encryption, formula results, the room a sheet
// claims) is read from the file's own records first.
#include "platform/workbook/Readers.h"
#include "platform/workbook/XlsRecords.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <freexl.h>

namespace vexa::wb::detail {

namespace {

using Kind = WorkbookError::Kind;

// An encrypted .xlsx is an OLE2 file too; its package stream gives it away.
bool looksLikeEncryptedPackage(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    static const QByteArray marker = QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
    const QByteArray head = f.read(1 << 20);
    return head.contains(marker);
}

struct Handle {
    const void* h = nullptr;
    ~Handle()
    {
        if (h)
            freexl_close(h);
    }
};

double serialOf(const QDate& d)
{
    return static_cast<double>(QDate(1899, 12, 30).daysTo(d));
}

// "A1" for row 0, column 0.
QString cellName(uint32_t row, uint16_t column)
{
    QString letters;
    for (uint32_t c = column + 1u; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + static_cast<char16_t>((c - 1) % 26)));
    return letters + QString::number(row + 1);
}

} // namespace

Workbook readXls(const QString& path)
{
    const QString shown = QFileInfo(path).fileName();
    // freexl reads an encrypted workbook's cipher text as if it were cells, and passes formula cells
    // over; the file's own records say both
    std::optional<XlsRecords> records;
    qint64 fileSize = 0;
    {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            fileSize = file.size();
            records = readXlsRecords(file.readAll());
        }
    }
    if (records && records->encrypted)
        throw WorkbookError(
            Kind::Encrypted, QStringLiteral("The workbook \"%1\" is protected by a password.").arg(shown));
    // freexl sets aside room for every cell of each sheet's stated extent before it reads one, so an
    // extent far beyond what the file's bytes can fill is refused first
    if (records && records->extentCells > (static_cast<uint64_t>(fileSize) * 16 + (uint64_t(16) << 20)) / 24)
        throw WorkbookError(
            Kind::TooLarge, QStringLiteral("The workbook \"%1\" is too large to read.").arg(shown));
    Handle handle;
    const int rc = freexl_open(QFile::encodeName(path).constData(), &handle.h);
    if (rc != FREEXL_OK) {
        if (looksLikeEncryptedPackage(path))
            throw WorkbookError(Kind::Encrypted,
                QStringLiteral("The workbook \"%1\" is protected by a password.").arg(shown));
        if (rc == FREEXL_FILE_NOT_FOUND)
            throw WorkbookError(
                Kind::NotFound, QStringLiteral("The file \"%1\" cannot be opened.").arg(path));
        if (rc == FREEXL_BIFF_WORKBOOK_NOT_FOUND)
            throw WorkbookError(Kind::NotWorkbook,
                QStringLiteral("The file \"%1\" is not a spreadsheet workbook (.xlsx or .xls).").arg(shown));
        throw WorkbookError(
            Kind::Damaged, QStringLiteral("The workbook \"%1\" is damaged (code %2).").arg(shown).arg(rc));
    }
    unsigned int info = 0;
    if (freexl_get_info(handle.h, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        throw WorkbookError(
            Kind::Encrypted, QStringLiteral("The workbook \"%1\" is protected by a password.").arg(shown));

    auto data = std::make_shared<WorkbookData>();
    data->formats.emplace_back(); // 0 General
    data->formats.emplace_back(QStringLiteral("m/d/yyyy")); // 1
    data->formats.emplace_back(QStringLiteral("m/d/yyyy h:mm")); // 2
    data->formats.emplace_back(QStringLiteral("h:mm:ss")); // 3
    // freexl hands dates over as calendar text already, so the 1904 system needs nothing more here

    unsigned int count = 0;
    if (freexl_get_info(handle.h, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        throw WorkbookError(Kind::Damaged, QStringLiteral("The workbook \"%1\" is damaged.").arg(shown));

    std::vector<Sheet> sheets;
    size_t total = 0;
    for (unsigned int s = 0; s < count; ++s) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle.h, static_cast<unsigned short>(s), &name) != FREEXL_OK
            || freexl_select_active_worksheet(handle.h, static_cast<unsigned short>(s)) != FREEXL_OK)
            throw WorkbookError(Kind::Damaged, QStringLiteral("The workbook \"%1\" is damaged.").arg(shown));
        unsigned int rows = 0;
        unsigned short cols = 0;
        if (freexl_worksheet_dimensions(handle.h, &rows, &cols) != FREEXL_OK)
            throw WorkbookError(Kind::Damaged, QStringLiteral("The workbook \"%1\" is damaged.").arg(shown));
        if (rows > kMaxRow || cols > kMaxColumn)
            throw WorkbookError(Kind::Damaged, QStringLiteral("The workbook \"%1\" is damaged.").arg(shown));
        std::vector<Sheet::Cell> cells;
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(handle.h, r, c, &v) != FREEXL_OK)
                    throw WorkbookError(
                        Kind::Damaged, QStringLiteral("The workbook \"%1\" is damaged.").arg(shown));
                Sheet::Cell cell { r + 1, static_cast<uint16_t>(c + 1), 0, 0, 0, 0 };
                using T = CellValue::Type;
                switch (v.type) {
                case FREEXL_CELL_INT:
                    cell.type = static_cast<uint8_t>(T::Number);
                    cell.number = v.value.int_value;
                    break;
                case FREEXL_CELL_DOUBLE:
                    cell.type = static_cast<uint8_t>(T::Number);
                    cell.number = v.value.double_value;
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    cell.type = static_cast<uint8_t>(T::Text);
                    cell.string = static_cast<uint32_t>(data->strings.size());
                    data->strings.push_back(QString::fromUtf8(v.value.text_value ? v.value.text_value : ""));
                    break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME: {
                    const QString t = QString::fromUtf8(v.value.text_value ? v.value.text_value : "");
                    double serial = 0;
                    uint32_t format = 0;
                    if (v.type == FREEXL_CELL_TIME) {
                        const QTime tm = QTime::fromString(t, QStringLiteral("HH:mm:ss"));
                        serial = tm.isValid() ? tm.msecsSinceStartOfDay() / 86400000.0 : 0;
                        format = 3;
                    } else {
                        const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
                        const QTime tm = v.type == FREEXL_CELL_DATETIME
                            ? QTime::fromString(t.mid(11, 8), QStringLiteral("HH:mm:ss"))
                            : QTime(0, 0);
                        serial = d.isValid()
                            ? serialOf(d) + (tm.isValid() ? tm.msecsSinceStartOfDay() / 86400000.0 : 0)
                            : 0;
                        format = v.type == FREEXL_CELL_DATE ? 1 : 2;
                    }
                    cell.type = static_cast<uint8_t>(T::Number);
                    cell.number = serial;
                    cell.format = format;
                    break;
                }
                default:
                    continue;
                }
                if (++total > kMaxCells)
                    throw WorkbookError(Kind::TooLarge,
                        QStringLiteral("The workbook \"%1\" holds too many cells to read.").arg(shown));
                cells.push_back(cell);
            }
        }
        const QString sheetName = QString::fromUtf8(name ? name : "");
        if (records) {
            // the results the spreadsheet stored; without one the cell's value is unknown, and
            // reading on would import a computed amount as blank
            using Result = XlsRecords::Formula::Result;
            using T = CellValue::Type;
            for (const XlsRecords::Formula& f : records->formulas[sheetName]) {
                if (f.result == Result::None)
                    throw WorkbookError(Kind::Unsupported,
                        QStringLiteral("The workbook \"%1\" has a formula in cell %2 of the sheet \"%3\" "
                                       "whose result it does not keep. Save the workbook as .xlsx and "
                                       "import that file.")
                            .arg(shown, cellName(f.row, f.column), sheetName));
                if (f.row >= rows || f.column >= cols)
                    continue; // outside the sheet freexl read: not a cell of it
                Sheet::Cell cell { f.row + 1, static_cast<uint16_t>(f.column + 1), 0, 0, 0, f.number };
                if (f.result == Result::Number || f.result == Result::Boolean) {
                    cell.type = static_cast<uint8_t>(f.result == Result::Number ? T::Number : T::Boolean);
                } else {
                    cell.type = static_cast<uint8_t>(f.result == Result::Text ? T::Text : T::Error);
                    cell.string = static_cast<uint32_t>(data->strings.size());
                    data->strings.push_back(f.text);
                }
                if (++total > kMaxCells)
                    throw WorkbookError(Kind::TooLarge,
                        QStringLiteral("The workbook \"%1\" holds too many cells to read.").arg(shown));
                cells.push_back(cell);
            }
        }
        sheets.emplace_back(sheetName, data, std::move(cells));
    }
    return Workbook(Workbook::Format::Xls, data, std::move(sheets));
}

} // namespace vexa::wb::detail
