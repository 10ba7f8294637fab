#pragma once

#include "host/base/ObjectId.h"

#include <cstdint>
#include <optional>
#include <unordered_map>

namespace cad {

// Where each record of a symbol table stands in the table as drawing files
// list it (the order of SymbolTable::recordIds): proxy graphics name the
// layer and the linetype of what they draw by these positions.
class CAD_API TableRecordPositions {
public:
    explicit TableRecordPositions(ObjectId tableId);

    // The record's position; none for a record the table does not list.
    std::optional<std::uint32_t> of(ObjectId record) const;

private:
    std::unordered_map<ObjectId, std::uint32_t> positions_;
};

} // namespace cad
