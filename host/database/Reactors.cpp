// Default (empty) callbacks of the reactor interfaces.
#include "host/database/DatabaseReactor.h"
#include "host/database/ObjectReactor.h"

namespace cad {

// The empty bodies let a derived reactor override just the notifications it needs; an event it
// leaves alone has no effect.
ObjectReactor::~ObjectReactor() = default;
void ObjectReactor::modified(const DbObject*) {}
void ObjectReactor::erased(const DbObject*, bool) {}
void ObjectReactor::openedForModify(const DbObject*) {}
void ObjectReactor::copied(const DbObject*, const DbObject*) {}
void ObjectReactor::modifiedXData(const DbObject*) {}
void ObjectReactor::goodbye(const DbObject*) {}

// The same defaults for events of a whole database. Both ends of a save arrive as separate
// callbacks, so a reactor that prepares something in beginSave has to override endSave as well to
// undo it.
DatabaseReactor::~DatabaseReactor() = default;
void DatabaseReactor::objectAppended(const Database*, const DbObject*) {}
void DatabaseReactor::objectModified(const Database*, const DbObject*) {}
void DatabaseReactor::objectErased(const Database*, const DbObject*, bool) {}
void DatabaseReactor::objectOpenedForModify(const Database*, const DbObject*) {}
void DatabaseReactor::headerSysVarChanged(const Database*, const std::wstring&) {}
void DatabaseReactor::beginSave(const Database*) {}
void DatabaseReactor::endSave(const Database*, bool) {}
void DatabaseReactor::goodbye(const Database*) {}

} // namespace cad
