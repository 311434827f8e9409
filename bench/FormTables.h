// The benchmarks that spread forms over every recipient form table share these.
#pragma once

#include "forms/core/FormRegistry.h"

#include "BenchSupport.h"

#include <QStringList>

namespace vexa::bench {

// The tables of every form but the transmittals: those that hold recipients' forms.
inline QStringList recipientFormTables()
{
    QStringList tables;
    for (const auto& form : vexa::forms::allForms())
        if (!form.transmittal)
            tables << form.table;
    return tables;
}

// Adds `count` bare forms spread in turn over `tables`: form i of payer i % payers + 1 and of the
// recipient recipientOf(i).
template <class RecipientOf>
void spreadForms(sqlite3* db, const QStringList& tables, int count, int payers, RecipientOf recipientOf)
{
    for (int i = 0; i < count; ++i)
        exec(db,
            QStringLiteral("INSERT INTO [%1] (COMPFEDID, PERSID, ID_CLIENT) VALUES (%2, %3, '1')")
                .arg(tables[i % tables.size()])
                .arg(i % payers + 1)
                .arg(recipientOf(i)));
}

} // namespace vexa::bench
