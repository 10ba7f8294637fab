#pragma once

#include "host/base/ObjectId.h"

#include <vector>

class CMaterialItem;

// The last steps of ImportTable and ExtractTextTable: a plain quantity table
// "工程数量表" of the rows on layer "材料表" (made with colour 7 when
// missing), at a point the user picks, in the default columns and the
// widths of the settings.
class CQuantityTablePlacement {
public:
    CQuantityTablePlacement() = default;
    virtual ~CQuantityTablePlacement();

    // The null id when the pick is cancelled or nothing is drawn.
    static cad::ObjectId PlaceQuantityTable(const std::vector<CMaterialItem>& rows);
};
