#pragma once

#include <cstdint>
#include <string>

// One user block as the library lists it: its row of UserBlock and the Name
// of its catalogue. Its geometry is the drawing file named by its id.
class CUserBlock {
public:
    CUserBlock() = default;
    virtual ~CUserBlock();

    // Inserts Name into UserBlockCatalogID in one transaction; the new id, 0
    // when nothing was inserted (a name already taken among others).
    std::int32_t Insert() const;
    // Writes Name and UserBlockCatalogID to the row of UserBlockID in one
    // transaction; true when the row changed.
    bool Update() const;

    // The block definition a drawing gets for it: Name, "_" and the id.
    std::wstring DefinitionName() const;

    std::int32_t UserBlockID = 0;
    std::wstring Name;
    std::int32_t UserBlockCatalogID = 0;
    std::wstring UserBlockCatalog;
};
