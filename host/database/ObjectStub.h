#pragma once

#include "host/base/Handle.h"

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
};

} // namespace cad
