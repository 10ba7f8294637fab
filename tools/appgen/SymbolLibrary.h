#pragma once

#include "tools/appgen/FigureItem.h"

#include <map>
#include <string>
#include <vector>

class ContentSource;

// The plan symbol of every built-in device type, drawn at plan size around
// its base point: an outline ("rect" 600 x 400, "square" 450, "circle" 500
// across) with a short code fitted inside, and the pictogram items of the
// content source. Types come from the device-type table, in its order.
class SymbolLibrary {
public:
    struct Entry {
        int typeCode = 0;
        std::wstring typeName;
        int subSystem = 0;
        std::vector<FigureItem> items;
    };

    // Fails with a message naming the first type that has no symbol, or two
    // types of one sub-system whose symbols are the same.
    explicit SymbolLibrary(const ContentSource& source);

    const std::vector<Entry>& entries() const { return entries_; }
    // Null for a code the table lacks.
    const Entry* find(int typeCode) const;

private:
    std::vector<Entry> entries_;
    std::map<int, std::size_t> index_;
};
