#include "plan/device/CWcpDatabaseReactor.h"

#include "host/database/Database.h"

#include <algorithm>

CWcpDatabaseReactor::~CWcpDatabaseReactor()
{
    for (cad::Database* db : m_databases)
        db->removeReactor(this);
}

// Erased entities need nothing: the side panel cleans dangling links itself
// whenever it rebuilds its tree.
void CWcpDatabaseReactor::objectErased(const cad::Database*, const cad::DbObject*, bool) {}

void CWcpDatabaseReactor::goodbye(const cad::Database* db)
{
    std::erase(m_databases, db);
}

void CWcpDatabaseReactor::Join(cad::Database* db)
{
    if (!db || std::find(m_databases.begin(), m_databases.end(), db) != m_databases.end())
        return;
    db->addReactor(this);
    m_databases.push_back(db);
}

void CWcpDatabaseReactor::Leave(cad::Database* db)
{
    if (!db)
        return;
    db->removeReactor(this);
    std::erase(m_databases, db);
}
