#pragma once

#include "host/database/DatabaseReactor.h"

#include <vector>

namespace cad {
class Database;
}

// The floor-plan module's database reactor, on the drawings created while
// the side panel is shown. A device holder added, changed or erased (by a
// command, the side panel, undo or redo) marks the panel's rows stale; they
// follow when the command is over. It keeps the databases it joined, so
// that it leaves every one of them before it goes; a database that goes
// first says goodbye and is forgotten.
class CWcpDatabaseReactor : public cad::DatabaseReactor {
public:
    CWcpDatabaseReactor() = default;
    ~CWcpDatabaseReactor() override;
    CWcpDatabaseReactor(const CWcpDatabaseReactor&) = delete;
    CWcpDatabaseReactor& operator=(const CWcpDatabaseReactor&) = delete;

    void objectAppended(const cad::Database* db, const cad::DbObject* obj) override;
    void objectModified(const cad::Database* db, const cad::DbObject* obj) override;
    void objectErased(const cad::Database* db, const cad::DbObject* obj, bool erasing) override;
    void goodbye(const cad::Database* db) override;

    void Join(cad::Database* db);
    void Leave(cad::Database* db);
    const std::vector<cad::Database*>& Databases() const { return m_databases; }

private:
    std::vector<cad::Database*> m_databases;
};
