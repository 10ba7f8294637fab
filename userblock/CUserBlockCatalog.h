#pragma once

#include <cstdint>
#include <string>

// One row of UserBlockCatalog: a catalogue of the user block library, placed
// in the tree by its Number (the parent's Number and three digits).
class CUserBlockCatalog {
public:
    CUserBlockCatalog() = default;
    virtual ~CUserBlockCatalog();

    // The new row's id; 0 when nothing was inserted.
    std::int32_t Insert() const;
    // True when the row of UserBlockCatalogID took the Name and Number.
    bool Update() const;

    std::int32_t UserBlockCatalogID = 0;
    std::wstring Number;
    std::wstring Name;
};
