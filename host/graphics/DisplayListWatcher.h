#pragma once

#include "host/database/DatabaseReactor.h"

namespace cad {

class DisplayList;

// Tells a display list what changed in its database: entities of its block
// by id; whatever changes how anything draws (layers, linetypes, text and
// dimension styles, other blocks and their entities, header variables)
// invalidates everything. Views, viewports, dictionaries and other objects
// that draw nothing are ignored. Host-internal.
class DisplayListWatcher : public DatabaseReactor {
public:
    DisplayListWatcher(DisplayList& list, Database* db);
    ~DisplayListWatcher() override;

    void objectAppended(const Database* db, const DbObject* obj) override;
    void objectModified(const Database* db, const DbObject* obj) override;
    void objectErased(const Database* db, const DbObject* obj, bool erasing) override;
    void headerSysVarChanged(const Database* db, const std::wstring& name) override;
    void goodbye(const Database* db) override;

private:
    void changed(const DbObject* obj);

    DisplayList& list_;
    Database* db_;
};

} // namespace cad
