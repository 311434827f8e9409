#pragma once
// What the record and grid bindings share: the test of typed values, the shaping of a value
// into SQL, the cutting of statement templates at their <<markers>>, and the binding's messages.
#include "common/binding/CSQL.h"

#include <QString>
#include <QVariant>

#include <functional>

namespace SqlHelp {

// True when the text, trailing blanks passed over, ends with "="; false for a text DataLength
// gives 0 for.
bool EndsWithEquals(const QString& text);

// An optional sign, digits and at most one decimal point, with at least one digit.
bool IsPlainNumber(const QString& text);

// A value of a bound field or grid cell, ready for a statement.
//   text:  the SQL text other code reads ('O''Neil', 12, 98.50, #1/2/2013#, NULL, '', ##); its
//          quoting goes through vexa::db::quoteText only.
//   param: the same value to bind (a null QVariant for NULL and ##; a date as ISO text; money as
//          its "0.00" text).
//   condition: the text as SQLite reads it inside a condition that can only be text (a record
//          set's Find): the text form, except that a date is quoted ISO text.
struct SqlValue {
    QString text;
    QVariant param;
    QString condition;
};

// Field type codes of the bindings.
enum FieldType : int { ftText = 2, ftNumber = 4, ftDate = 5, ftYesNo = 6, ftMoney = 7, ftAmount = 8 };

// A typed value that does not read as its field type wants counts as empty, so no text typed in
// a box can change the form of the statement it goes into: a date (5) must be a date, money (7) a
// number, anything but text (2) a plain number.
QString TestedValue(const QString& raw, int fieldType);

// The shapes of a value: text between apostrophes; a date between "#"; money "########0.00"
// (`emptyText` when empty); any other value as written, `emptyText` when empty.
SqlValue TextValue(const QString& v);
SqlValue DateValue(const QString& v);
SqlValue MoneyValue(const QString& v, const QString& emptyText);
SqlValue PlainValue(const QString& v, const QString& emptyText);

// A message of the binding: an OK-only box with the program's title.
void BindingMessage(const QString& text);
// The two lines of a two-line message, joined as the program's boxes join them.
QString TwoLines(const QString& first, const QString& second);

// How a template is cut at its markers (the common loop of the bindings' Set operations).
struct CutRules {
    QString prefix; // "CForm.SetSelect : ERROR - "
    enum class Flag { None, EndsWithEquals, HasMarker } flag = Flag::None;
    bool stripLeading = false; // update pieces lose leading blanks and one comma
    // The checks of a marker's name: without a dot, and the part after the dot. Each shows its
    // own message when it fails; the cut then shows the operation's.
    std::function<bool(const QString&)> plainKnown;
    std::function<bool(const QString&)> dottedKnown;
};

// Cuts the upper-case `part` into pieces added to `pieces`, numbered from 1. False after a
// refusal (its message shown; the pieces made so far stay). `sawGrid` is set when a marker had
// a dot.
bool CutTemplate(const QString& part, CSQLCollection& pieces, const CutRules& rules, bool* sawGrid = nullptr);

} // namespace SqlHelp
