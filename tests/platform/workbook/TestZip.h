#pragma once
// Builds small .xlsx packages part by part, so tests can give the reader exactly the XML other
// spreadsheet programs write, or damage it on purpose.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <map>
#include <string>
#include <vector>
#include <zip.h>

// Readable failures for QString comparisons.
#include "support/QtPrinters.h"

namespace vexa::test {

// UTF-16 code units as a text, as they stand: QString::fromUtf16 would take a leading U+FEFF or
// U+FFFE for a byte-order mark and drop it, or swap the rest.
inline QString units(const std::u16string& s)
{
    return QString(reinterpret_cast<const QChar*>(s.data()), static_cast<qsizetype>(s.size()));
}

using Parts = std::map<std::string, std::string>;

inline bool writeZip(const QString& path, const Parts& parts)
{
    int err = 0;
    QFile::remove(path);
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        return false;
    for (const auto& [name, data] : parts) {
        zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
        if (!src || zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(src);
            zip_discard(z);
            return false;
        }
    }
    return zip_close(z) == 0;
}

inline const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// A minimal package: one sheet part per entry of `sheets` (name -> sheetData XML), no styles, the
// shared strings given.
inline Parts minimalPackage(const std::vector<std::pair<std::string, std::string>>& sheets,
    const std::string& sharedStrings = std::string(), const std::string& styles = std::string())
{
    Parts p;
    p["[Content_Types].xml"] = "<?xml version=\"1.0\"?><Types "
                               "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>";
    p["_rels/.rels"] = "<?xml version=\"1.0\"?><Relationships "
                       "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                       "<Relationship Id=\"rId1\" "
                       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                       "officeDocument\" Target=\"xl/workbook.xml\"/>"
                       "</Relationships>";
    std::string wb = std::string("<?xml version=\"1.0\"?><workbook xmlns=\"") + kMain
        + "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>";
    std::string rels = "<?xml version=\"1.0\"?><Relationships "
                       "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    int n = 0;
    for (const auto& [name, data] : sheets) {
        ++n;
        const std::string id = "rId" + std::to_string(n);
        wb += "<sheet name=\"" + name + "\" sheetId=\"" + std::to_string(n) + "\" r:id=\"" + id + "\"/>";
        rels += "<Relationship Id=\"" + id
            + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
              "Target=\"worksheets/sheet"
            + std::to_string(n) + ".xml\"/>";
        p["xl/worksheets/sheet" + std::to_string(n) + ".xml"]
            = std::string("<?xml version=\"1.0\"?><worksheet xmlns=\"") + kMain + "\"><sheetData>" + data
            + "</sheetData></worksheet>";
    }
    wb += "</sheets></workbook>";
    if (!sharedStrings.empty()) {
        rels += "<Relationship Id=\"rIdS\" "
                "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
                "Target=\"sharedStrings.xml\"/>";
        p["xl/sharedStrings.xml"]
            = std::string("<?xml version=\"1.0\"?><sst xmlns=\"") + kMain + "\">" + sharedStrings + "</sst>";
    }
    if (!styles.empty()) {
        rels += "<Relationship Id=\"rIdT\" "
                "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
                "Target=\"styles.xml\"/>";
        p["xl/styles.xml"] = std::string("<?xml version=\"1.0\"?><styleSheet xmlns=\"") + kMain + "\">"
            + styles + "</styleSheet>";
    }
    rels += "</Relationships>";
    p["xl/workbook.xml"] = wb;
    p["xl/_rels/workbook.xml.rels"] = rels;
    return p;
}

} // namespace vexa::test
