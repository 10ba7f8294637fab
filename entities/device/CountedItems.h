#pragma once

#include "host/filer/DwgFiler.h"

#include <cstdint>
#include <vector>

// Lists filed as a 32-bit count followed by their items.

template <class T, class WriteItem>
void WriteCountedItems(cad::DwgFiler* pFiler, const std::vector<T>& items, WriteItem writeItem)
{
    pFiler->writeInt32(static_cast<std::int32_t>(items.size()));
    for (const T& item : items)
        writeItem(item);
}

// Empties the list first. The count comes from the record: the reading stops
// at the first filer error, so a damaged count never reads past what is
// there.
template <class T, class ReadItem>
void ReadCountedItems(cad::DwgFiler* pFiler, std::vector<T>& items, ReadItem readItem)
{
    items.clear();
    std::int32_t count = 0;
    pFiler->readInt32(&count);
    for (std::int32_t i = 0; i < count && pFiler->filerStatus() == cad::Status::ok; ++i) {
        T item{};
        readItem(item);
        if (pFiler->filerStatus() == cad::Status::ok)
            items.push_back(item);
    }
}
