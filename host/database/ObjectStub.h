#pragma once

#include "host/base/Handle.h"

#include <cstdint>

namespace cad {

class Database;
class DbObject;

// The entry of one object in a database's object table; ids point here.
// Internal to the host.
struct ObjectStub {
    Database* database = nullptr;
    DbObject* object = nullptr;
    Handle handle;
    bool erased = false;
    // The undo group that kept this object's state last (see UndoHistory).
    std::uint32_t undoGroup = 0;
};

} // namespace cad
