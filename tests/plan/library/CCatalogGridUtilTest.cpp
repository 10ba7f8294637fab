/*
 * Checks two helpers for grids and category trees without opening a dialog. The first test builds
 * a grid with a header in row 0, gives the data rows ids and moves the selection to see which row
 * and id come back. The second hands ItemsOfCatalog two loaders, one of which records the ids it
 * is asked for, so the result shows which loader answered.
 */
#include "plan/library/CCatalogGridUtil.h"

#include "host/ui/Grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(CCatalogGridUtilTest, TheSelectedDataRowAndTheIdItKeeps)
{
    cad::Grid grid;
    grid.setRowCount(4);
    grid.setColumnCount(2);
    // Ids are 100 plus the row, so row 2 carries 102 and a mix-up of row and id shows.
    for (int row = 1; row < 4; ++row)
        grid.setItemData(row, 0, static_cast<std::uintptr_t>(100 + row));
    EXPECT_EQ(CCatalogGridUtil::SelectedDataRow(grid), 0) << "nothing selected";
    EXPECT_EQ(CCatalogGridUtil::SelectedItemId(grid), 0);

    struct Case {
        int minRow, maxRow;
        int row, id;
    };
    // The header and a range past the grid select no data row; a range
    // over several rows names its first.
    for (const Case& c : {Case{2, 2, 2, 102}, Case{0, 0, 0, 0}, Case{1, 3, 1, 101}, Case{4, 5, 0, 0}}) {
        grid.setSelectedRange(c.minRow, 0, c.maxRow, 1);
        EXPECT_EQ(CCatalogGridUtil::SelectedDataRow(grid), c.row) << c.minRow;
        EXPECT_EQ(CCatalogGridUtil::SelectedItemId(grid), c.id) << c.minRow;
    }
}

TEST(CCatalogGridUtilTest, ACatalogShowsItsItemsTheRootAllAndNoSelectionNone)
{
    std::vector<int> asked;
    const auto ofCatalog = [&](int catalogId, std::vector<std::wstring>& out) {
        asked.push_back(catalogId);
        out = {L"of " + std::to_wstring(catalogId)};
        return true;
    };
    const auto all = [](std::vector<std::wstring>& out) { out = {L"a", L"b"}; };

    EXPECT_EQ(CCatalogGridUtil::ItemsOfCatalog<std::wstring>(7, ofCatalog, all), std::vector<std::wstring>{L"of 7"});
    EXPECT_EQ(CCatalogGridUtil::ItemsOfCatalog<std::wstring>(0, ofCatalog, all),
              (std::vector<std::wstring>{L"a", L"b"}));
    // No selection is -1, distinct from the root's 0.
    EXPECT_TRUE(CCatalogGridUtil::ItemsOfCatalog<std::wstring>(-1, ofCatalog, all).empty());
    EXPECT_EQ(asked, std::vector<int>{7}) << "only a real catalog is looked up";
}
