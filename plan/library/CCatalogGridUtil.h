#pragma once

#include <vector>

namespace cad {
class Grid;
} // namespace cad

// The grid of the library's manage dialogs (row 0 its header, each data row
// keeping its item's id in column 0) and what a catalog selected in the
// tree beside it shows.
class CCatalogGridUtil {
public:
    // The selected data row; 0 for the header, no selection or a row past
    // the grid.
    static int SelectedDataRow(const cad::Grid& grid);
    // The id the selected data row keeps; 0 when no data row is selected.
    static int SelectedItemId(const cad::Grid& grid);

    // The items of the catalog with a positive id, all items for the root
    // (0), none when no catalog is selected (a negative id).
    template <class Item, class OfCatalog, class All>
    static std::vector<Item> ItemsOfCatalog(int catalogId, OfCatalog ofCatalog, All all)
    {
        std::vector<Item> items;
        if (catalogId > 0)
            ofCatalog(catalogId, items);
        else if (catalogId == 0)
            all(items);
        return items;
    }
};
