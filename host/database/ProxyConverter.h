#pragma once

#include "host/database/DbObject.h"
#include "host/database/ProxyData.h"

namespace cad {

// Turns objects into proxies and back: when a drawing holds an object of a
// class the host does not know (or whose reader refuses a newer version),
// and when a module's classes go away and come back.
class CAD_API ProxyConverter {
public:
    // The class names, drawing-file groups and filed fields of an object.
    static ProxyData capture(const DbObject* obj);
    // A new object of the data's class read as the drawing-file reader reads
    // one: its drawing-file groups (which carry the data of a host parent,
    // a dimension say), then its fields; names in the groups are looked up
    // in the database. A proxy holding the data untouched when the class is
    // unknown, abstract, or its reader answers makeMeProxy or fails.
    static DbObject* restore(const ProxyData& data, bool isEntity, Database* db = nullptr);
    // Replaces the object of an id by another (the id, owner, handle and
    // common data move over); the old object is deleted.
    static Status replace(ObjectId id, DbObject* replacement);
    // Replaces every object of the class (and its subclasses) in every open
    // database by a proxy; answers how many were converted.
    static int toProxies(const RxClass* cls);
    // Replaces every proxy whose class is known again by a restored object.
    static int fromProxies();

private:
    // The proxy of the id replaced by its restored object; false when it
    // stays a proxy.
    static bool restoreProxy(ObjectId id, Database* db);
};

} // namespace cad
