#include "platform/db/Transaction.h"

namespace vexa::db {

Transaction::Transaction(Database& db) : m_db(db)
{
    m_outer = db.transactionDepth() == 0 && !db.inTransaction();
    if (m_outer) {
        db.BeginTrans();
        m_excludeInput.emplace();
    }
}

Transaction::~Transaction()
{
    if (!m_done)
        rollback();
}

bool Transaction::commit()
{
    if (m_done)
        return false;
    if (!m_outer) {
        m_done = true;
        return !m_db.isRollbackOnly();
    }
    if (m_db.isRollbackOnly()) {
        rollback();
        return false;
    }
    try {
        m_db.CommitTrans();
    } catch (...) {
        rollback();
        return false;
    }
    m_done = true;
    m_excludeInput.reset();
    return true;
}

void Transaction::rollback()
{
    if (m_done)
        return;
    m_done = true;
    if (!m_outer) {
        m_db.setRollbackOnly();
        return;
    }
    try {
        if (m_db.isOpen() && m_db.transactionDepth() > 0)
            m_db.Rollback();
    } catch (...) {
        // Leaving the scope must not throw; the engine ends the transaction with the connection.
    }
    m_excludeInput.reset();
}

} // namespace vexa::db
