#pragma once
// A transaction that belongs to one user command: it commits when told to and rolls back when
// left any other way (an error, an early return). A guard made while another is open joins it;
// a joined guard left without commit makes the outer one roll back. While the transaction is
// open, yielding to the message loop (vexa::vb::DoEvents) takes no user input, so no second
// command starts inside the first.
#include "platform/db/Database.h"
#include "platform/vb/vb.h"

#include <optional>

namespace vexa::db {

class Transaction {
public:
    // Begins a transaction, or joins the one open on `db`. Throws VbError when `db` is closed. A
    // command that only reads begins with Access::Read and takes no write lock (a guard that joins
    // keeps the kind the outer one began with).
    explicit Transaction(Database& db, Access access = Access::Write);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // The outer guard commits; a joined guard only marks its part done. False when the work was
    // rolled back instead (a joined guard failed, or the engine refused the commit).
    bool commit();
    // Ends the transaction now without keeping its work (a joined guard dooms the outer one).
    void rollback() noexcept;
    bool isOuter() const { return m_outer; }

private:
    friend class Database;
    // The connection closed under the guard: its transaction ended there.
    void detach();

    Database* m_db;
    bool m_outer = false;
    bool m_done = false;
    std::optional<vexa::vb::ExcludeUserInput> m_excludeInput;
};

} // namespace vexa::db
