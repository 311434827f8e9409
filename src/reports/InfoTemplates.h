#pragma once
// The information templates of the 24 form types, made from the form catalog: the recipient's TIN,
// names and account number and the form's money columns, one group per payer with its count and
// sums. The build writes them into Forms1/ (tools/mkforms, mkreports); the other report templates of
// the report window are written by hand (resources/Forms1).
#include <QList>
#include <QString>
#include <QStringList>

namespace vexa::reports {

struct MoneyColumn {
    QString column;
    QString caption;
};

// The money columns an information report shows and sums for a form type: its 1096 totals (federal
// tax first), or where the 1096 takes none, the form's main amounts.
QList<MoneyColumn> infoMoneyColumns(const QString& key);
QString infoTemplateXml(const QString& key);

// Every template of the report window and the error list, generated or not, in Forms1/.
const QStringList& reportTemplateNames();

} // namespace vexa::reports
