#include "platform/db/Transaction.h"

namespace vexa::db {

Transaction::Transaction(Database& db, Access access)
    : m_db(&db)
{
    // A transaction open that no guard owns is not joined: BeginTrans ends it first.
    m_outer = db.transactionDepth() == 0;
    if (m_outer) {
        db.BeginTrans(access);
        m_excludeInput.emplace();
    }
    db.registerGuard(this);
}

Transaction::~Transaction()
{
    if (!m_done)
        rollback();
    if (m_db)
        m_db->unregisterGuard(this);
}

void Transaction::detach()
{
    m_db = nullptr;
    m_done = true;
    m_excludeInput.reset();
}

bool Transaction::commit()
{
    if (m_done || !m_db)
        return false;
    if (!m_outer) {
        m_done = true;
        return !m_db->isRollbackOnly();
    }
    if (m_db->isRollbackOnly()) {
        rollback();
        return false;
    }
    try {
        m_db->CommitTrans();
    } catch (const vexa::vb::VbError&) {
        rollback();
        return false;
    }
    m_done = true;
    m_excludeInput.reset();
    return true;
}

void Transaction::rollback() noexcept
{
    if (m_done || !m_db)
        return;
    m_done = true;
    if (!m_outer) {
        m_db->setRollbackOnly();
        return;
    }
    try {
        if (m_db->isOpen() && m_db->transactionDepth() > 0)
            m_db->Rollback();
    } catch (...) {
        // Leaving the scope must not throw; the engine ends the transaction with the connection.
    }
    m_excludeInput.reset();
}

} // namespace vexa::db
