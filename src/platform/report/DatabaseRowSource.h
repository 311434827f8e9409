#pragma once
// Rows read through the program's one database connection.
#include "platform/report/RowSource.h"

#include <functional>

namespace vexa::db {
class Database;
}

namespace vexa::report {

class DatabaseRowSource final : public RowSource {
public:
    // `database` gives the open connection at the time of the run (none while no database is open).
    explicit DatabaseRowSource(std::function<vexa::db::Database*()> database)
        : m_database(std::move(database))
    {
    }

    // Every row of the table or view (saved queries are TEMP views), in the order it gives them.
    RowSet read(const QString& name) override;

private:
    std::function<vexa::db::Database*()> m_database;
};

} // namespace vexa::report
