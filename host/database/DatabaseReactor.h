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
    // A drawing file is being written from the database; what the writer
    // adds meanwhile (its own records, block previews) is no change of the
    // drawing. saved: the file now holds the drawing (false when the write
    // failed, and for a copy such as an automatic save).
    virtual void beginSave(const Database* db);
    virtual void endSave(const Database* db, bool saved);
    virtual void goodbye(const Database* db);
};

} // namespace cad
