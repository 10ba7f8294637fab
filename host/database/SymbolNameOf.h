#pragma once

#include "host/database/Database.h"
#include "host/database/SymbolTableRecord.h"

#include <string>

namespace cad {

// The name of the record an id names; fallback when it cannot be read.
inline std::wstring symbolNameOf(ObjectId recordId, const std::wstring& fallback = {})
{
    SymbolTableRecord* record = nullptr;
    if (openObject(record, recordId, OpenMode::forRead) != Status::ok)
        return fallback;
    std::wstring name = record->name();
    record->close();
    return name;
}

} // namespace cad
