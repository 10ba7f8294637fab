#pragma once

namespace cad {

// A grid cell address; rows and columns count the fixed ones.
struct GridCellId {
    int row = -1;
    int col = -1;

    bool isValid() const { return row >= 0 && col >= 0; }
    bool operator==(const GridCellId&) const = default;
};

} // namespace cad
