#pragma once
// How one exportable form type becomes rows of its export table and of its upload sheet: where each
// export column's value comes from (a form column, a fixed text, a blank or a join of form columns),
// the columns that carry marks, the description the e-file takes shorter, and the statement that reads the
// payer's forms not yet exported together with what completes them (the payer's record, the
// recipient's record and, for the W-2, the kinds marked on the payer's W-3).
#include "forms/core/FormDescriptor.h"
#include "forms/core/SheetLayouts.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace modEfile {

// Where one export column's value comes from.
struct Source {
    enum class Kind { Column, Fixed, Blank, Join };
    Kind kind = Kind::Blank;
    QStringList parts; // Column: the form column; Join: its parts, in order; Fixed: the text

    static Source column(const QString& name) { return { Kind::Column, { name } }; }
    static Source fixed(const QString& text) { return { Kind::Fixed, { text } }; }
    static Source blank() { return { Kind::Blank, {} }; }
    static Source join(const QStringList& parts) { return { Kind::Join, parts }; }
};

struct ExportPlan {
    QString key; // "1099MISC"
    QString formType; // "1099-MISC": the first column of every row, also the sheet's name
    const vexa::forms::FormDescriptor* form = nullptr;
    const vexa::wb::layouts::ExportLayout* layout = nullptr; // the export table's columns, in order
    std::vector<Source> sources; // one per column of the layout, in the same order
    QString blank; // a blank column's text: one space on the W-2, the empty text elsewhere
    bool w2 = false; // the W-2's own rules: its name split stays, its kinds come from the W-3
    QStringList marks; // columns holding a form's "X" mark
    QString cutColumn; // the long description the e-file takes at 39 characters, where the form has one
    // Export columns the plan's data names but the layout lacks, and layout columns the data does not
    // name: both empty, or the data and the table have drifted apart.
    QStringList drift;
    QHash<QString, int> positions; // the layout's column names as written, to their positions
    // The columns of the staged record (stagingSql's, by name) whose stored double quotes stand for
    // apostrophes: the form columns by the form's print rule, and the payer's and the recipient's
    // record texts their windows store by the same rule (his city, the recipient's street lines and
    // city, a twin's name).
    QSet<QString> apostropheColumns;

    // The position of an export column in the layout; -1 when the layout has none of that name.
    int index(const QString& column) const;
    // Every form column the sources read, once each, in their first order.
    QStringList formColumns() const;
};

// The ten exportable form keys, in the order of the export window's form types.
QStringList exportKeys();
// The plan of an exportable key; nullptr for any other key.
const ExportPlan* exportPlan(const QString& key);

// The statement that reads the payer's forms of the plan's type that are not exported: the form
// columns the sources read (named as they are), PERSID and ID_CLIENT, then the payer's
// "C_CITY", "C_STATE", "C_ZIP", "C_TELEPHONE", "C_COUNTRY", "C_EIN", "C_SSN" and "C_FOUND", the
// recipient's "R_ADDRESS1", "R_ADDRESS2", "R_CITY", "R_STATE", "R_ZIP" and "R_FOUND", the number and
// the name of another recipient of the payer holding his TIN ("R_TWIN_ID", "R_TWIN"; Null for none),
// and on the W-2 the twelve kind marks of the payer's first W-3 row ("W3_FOUND" and the W-3's own
// column names prefixed "W3_"). One parameter: the payer's COMPANYID.
QString stagingSql(const ExportPlan& plan);

// The W-3 columns the W-2's payer kind and employer kind are read from, in the order they are tested.
const QStringList& payerKindColumns();
const QStringList& employerKindColumns();

} // namespace modEfile
