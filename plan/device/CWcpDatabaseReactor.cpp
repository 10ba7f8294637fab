/*
 * Watches the joined databases and marks the side panel's relation stale when a device holder
 * changes in one of them. The handlers only set that mark through NoteDeviceChange and rebuild
 * nothing themselves. m_databases mirrors the registrations: Join adds to both, Leave and the
 * destructor undo them.
 */
#include "plan/device/CWcpDatabaseReactor.h"

#include "plan/wiring/CLeftDockControlBar.h"

#include "entities/device/OstrelDeviceCollection.h"
#include "host/database/Database.h"

#include <algorithm>

namespace {

void NoteDeviceChange(const cad::DbObject* obj)
{
    if (obj && obj->isKindOf(OstrelDeviceCollection::desc()))
        CLeftDockControlBar::MarkShownSystemRelationStale();
}

} // namespace

CWcpDatabaseReactor::~CWcpDatabaseReactor()
{
    for (cad::Database* db : m_databases)
        db->removeReactor(this);
}

void CWcpDatabaseReactor::objectAppended(const cad::Database*, const cad::DbObject* obj)
{
    NoteDeviceChange(obj);
}

void CWcpDatabaseReactor::objectModified(const cad::Database*, const cad::DbObject* obj)
{
    NoteDeviceChange(obj);
}

// Dangling links need nothing here: the side panel cleans them whenever it
// builds its tree, and its rows show no link whose parent is gone.
void CWcpDatabaseReactor::objectErased(const cad::Database*, const cad::DbObject* obj, bool)
{
    NoteDeviceChange(obj);
}

void CWcpDatabaseReactor::goodbye(const cad::Database* db)
{
    // The database is going away, so its pointer must be dropped here, or the destructor would
    // call removeReactor on a dead object.
    std::erase(m_databases, db);
}

void CWcpDatabaseReactor::Join(cad::Database* db)
{
    // Joining the same database again does nothing, so one Leave undoes any number of joins.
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
