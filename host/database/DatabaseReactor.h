#pragma once

#include "host/base/RxObject.h"

#include <string>

namespace cad {

class Database;
class DbObject;

// Watches a whole database.
class CAD_API DatabaseReactor : public RxObject {
public:
    ~DatabaseReactor() override;
    virtual void objectAppended(const Database* db, const DbObject* obj);
    virtual void objectModified(const Database* db, const DbObject* obj);
    virtual void objectErased(const Database* db, const DbObject* obj, bool erasing);
    virtual void objectOpenedForModify(const Database* db, const DbObject* obj);
    virtual void headerSysVarChanged(const Database* db, const std::wstring& name);
    virtual void goodbye(const Database* db);
};

} // namespace cad
