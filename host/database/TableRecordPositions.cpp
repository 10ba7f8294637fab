/*
 * Numbers a table's records from 0 in recordIds order, once at construction, so later changes to
 * the table are not seen. An id that is no symbol table leaves the map empty.
 */
#include "host/database/TableRecordPositions.h"

#include "host/database/SymbolTable.h"

namespace cad {

TableRecordPositions::TableRecordPositions(ObjectId tableId)
{
    const auto* table = SymbolTable::cast(tableId.object());
    if (!table)
        return;
    for (const ObjectId& id : table->recordIds())
        positions_.emplace(id, static_cast<std::uint32_t>(positions_.size()));
}

std::optional<std::uint32_t> TableRecordPositions::of(ObjectId record) const
{
    const auto it = positions_.find(record);
    return it == positions_.end() ? std::nullopt : std::optional<std::uint32_t>(it->second);
}

} // namespace cad
