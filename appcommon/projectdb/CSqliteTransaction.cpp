/*
 * Guards a transaction by comparing the connection's count of failed statements at the start with
 * the count at commit: 2 then and 3 now means a rollback.
 */
#include "appcommon/projectdb/CSqliteTransaction.h"

#include "appcommon/projectdb/CSqliteDatabase.h"

CSqliteTransaction::CSqliteTransaction(CSqliteDatabase& database)
    : m_database(database), m_nFailedBefore(database.GetFailedStatementCount()), m_bActive(database.BeginTrans())
{
}

CSqliteTransaction::~CSqliteTransaction()
{
    Rollback();
}

bool CSqliteTransaction::Commit()
{
    if (!m_bActive)
        return false;
    if (m_database.GetFailedStatementCount() != m_nFailedBefore) {
        Rollback();
        return false;
    }
    // Cleared before the commit runs, so the destructor does not roll back a second time, whatever
    // the result.
    m_bActive = false;
    if (m_database.CommitTrans())
        return true;
    // A commit SQLite refuses (a busy file) leaves the transaction open.
    m_database.RollbackTrans();
    return false;
}

void CSqliteTransaction::Rollback()
{
    if (!m_bActive)
        return;
    m_bActive = false;
    m_database.RollbackTrans();
}
