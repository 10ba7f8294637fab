// The tree control that keeps a record per item, and the row of a grid's
// selection.
#include "appcommon/CEditDialogUtil.h"
#include "appcommon/OstrelTreeCtrl.h"

#include "common/base/BaseTestSupport.h"
#include "host/ui/Grid.h"
#include "host/ui/UiDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

// The item data is a key to the item's record and not the value passed in: three items get 0, 1
// and 2 while their values are 11, 22 and 33. The numbering goes on after the tree is emptied, so
// a new item cannot meet the record of an old one.
TEST(OstrelTreeCtrlTest, ItemsCarryKeysThatAreNeverUsedAgain)
{
    OstrelTreeCtrl tree;
    const cad::TreeItem first = tree.AddItem(cad::TreeView::kRoot, L"一", 11, 0, 1);
    const cad::TreeItem second = tree.AddItemWithText(first, L"二", 22, L"记录", 2, 3);
    const cad::TreeItem third = tree.AddItem(second, L"三", 33, 4, 5);
    EXPECT_EQ(tree.itemData(first), 0u);
    EXPECT_EQ(tree.itemData(second), 1u);
    EXPECT_EQ(tree.itemData(third), 2u);
    // A parent comes before its children in this list.
    EXPECT_EQ(tree.GetAllItems(), (std::vector<cad::TreeItem>{first, second, third}));

    // The record's text, not the item's label; AddItem records none.
    EXPECT_EQ(tree.GetItemRecord(second).m_strText, L"记录");
    EXPECT_EQ(tree.GetItemRecord(second).m_nValue, 22u);
    EXPECT_EQ(tree.GetItemRecord(third).m_strText, L"");
    EXPECT_EQ(tree.GetItemRecord(third).m_nValue, 33u);

    tree.deleteAllItems();
    const cad::TreeItem fourth = tree.AddItem(cad::TreeView::kRoot, L"四", 44, 0, 1);
    EXPECT_EQ(tree.itemData(fourth), 3u);
    EXPECT_EQ(tree.GetItemRecord(fourth).m_nValue, 44u);
    // Looking up an item that is gone gives an empty value of 0 instead of a failure.
    EXPECT_EQ(tree.GetItemRecord(first).m_nValue, 0u) << "an item the tree no longer has";
    EXPECT_EQ(tree.GetFirstLevelItems(), std::vector<cad::TreeItem>{fourth});
}

TEST(OstrelTreeCtrlTest, ExpandingAndDeletingWalkTheTree)
{
    OstrelTreeCtrl tree;
    const cad::TreeItem top = tree.AddItem(cad::TreeView::kRoot, L"顶", 1, 0, 1);
    const cad::TreeItem middle = tree.AddItem(top, L"中", 2, 0, 1);
    const cad::TreeItem leaf = tree.AddItem(middle, L"底", 3, 0, 1);
    tree.ExpandItem(top);
    EXPECT_TRUE(tree.isExpanded(top));
    EXPECT_FALSE(tree.isExpanded(middle)) << "one level only";
    tree.ExpandAllItems();
    EXPECT_TRUE(tree.isExpanded(middle));
    EXPECT_EQ(tree.GetChildItems(top), std::vector<cad::TreeItem>{middle});
    // Removing the middle item takes the leaf below it along, while the parent stays with no
    // children.
    tree.DeleteItem(middle, true);
    EXPECT_FALSE(tree.exists(leaf));
    EXPECT_FALSE(tree.exists(middle));
    EXPECT_TRUE(tree.GetChildItems(top).empty());
}

// The data index is the row less one: row 3 gives 2, and the range 2 to 5 gives row 2 and index 1.
// Row 0 gives index -1, the same as no selection at all, so only the row tells these two apart.
TEST(CEditDialogUtilTest, TheSmallestSelectedRowAndItsDataIndex)
{
    cad::Grid grid;
    grid.setRowCount(6);
    grid.setColumnCount(3);
    EXPECT_EQ(CEditDialogUtil::GetSelectedRow(&grid), -1) << "nothing selected";
    EXPECT_EQ(CEditDialogUtil::GetSelectedDataIndex(&grid), -1);

    struct Case {
        int minRow, maxRow;
        int row, index;
    };
    for (const Case& c : {Case{3, 3, 3, 2}, Case{0, 0, 0, -1}, Case{2, 5, 2, 1}}) {
        grid.setSelectedRange(c.minRow, 0, c.maxRow, 2);
        EXPECT_EQ(CEditDialogUtil::GetSelectedRow(&grid), c.row) << c.minRow;
        EXPECT_EQ(CEditDialogUtil::GetSelectedDataIndex(&grid), c.index) << c.minRow;
    }
    // A null grid is answered like a grid with nothing selected.
    EXPECT_EQ(CEditDialogUtil::GetSelectedRow(nullptr), -1);
}

TEST(CEditDialogUtilTest, SelectedRowsAreNotBuilt)
{
    cad::UiDriver::install(nullptr);
    cad::Grid grid;
    EXPECT_TRUE(CEditDialogUtil::GetSelectedRows(&grid).empty());
    const auto& lines = cad::UiDriver::current().transcript();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::wstring& line) { return line.find(L": 待实现") != std::wstring::npos; }));
}
