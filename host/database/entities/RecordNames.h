#pragma once

#include "host/base/ObjectId.h"

#include <string>

namespace cad {

class Database;
class DbObject;
class DxfFiler;

// Names of symbol-table records and dictionary entries for drawing files,
// which refer to styles and blocks by name.
class RecordNames {
public:
    // The record's name, or empty for a null or unreadable id.
    static std::wstring nameOf(ObjectId recordId);
    // The record of that name in a symbol table; null when absent.
    static ObjectId find(ObjectId tableId, const std::wstring& name);
    // The entry of that key in a dictionary; null when absent.
    static ObjectId findEntry(ObjectId dictionaryId, const std::wstring& key);
    // The database names are resolved in while an object reads a drawing
    // file: the filer's, else the object's own, else the working one.
    static Database* databaseFor(const DxfFiler* filer, const DbObject* object);
};

} // namespace cad
