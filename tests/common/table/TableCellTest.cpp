/*
 * Checks a single cell on its own: its defaults, copying, the recognition of block and hatch codes
 * in its text, and the margins derived from its text height. The factors behind those margins
 * belong to no cell; they are set through static calls of the table and last for the whole
 * process. A test that changes them has to put them back to 0.3, or the defaults expected here
 * fail depending on the order of the tests.
 */
#include "common/table/CTableCell.h"
#include "common/table/OstrelDwgTable.h"

#include <gtest/gtest.h>

TEST(TableCellTest, ANewCellHasTheDefaults)
{
    const CTableCell cell;
    EXPECT_EQ(cell.GetRowSpan(), 1);
    EXPECT_EQ(cell.GetColumnSpan(), 1);
    EXPECT_EQ(cell.GetMergeType(), CTableCell::kNotMerged);
    EXPECT_EQ(cell.GetHorAlignment(), CTableCell::kCenterAlignment);
    EXPECT_EQ(cell.GetVerAlignment(), CTableCell::kMiddleAlignment);
    EXPECT_EQ(cell.GetTextString(), L"");
    EXPECT_EQ(cell.GetItemData(), L"");
    EXPECT_EQ(cell.GetTextHeight(), 5.0);
    EXPECT_EQ(cell.GetWidthFactor(), 0.7);
    for (const int weight : {cell.GetTopEdgeWeight(), cell.GetBottomEdgeWeight(), cell.GetLeftEdgeWeight(),
                             cell.GetRightEdgeWeight()})
        EXPECT_EQ(weight, 0);
    EXPECT_EQ(cell.GetDiagonalUp(), -1);
    EXPECT_EQ(cell.GetDiagonalDown(), -1);
    EXPECT_EQ(cell.GetOrientation(), 0);
    // Derived as 5.0 * 0.3. The product may be off in its last bits, hence the comparison with a
    // tolerance.
    EXPECT_DOUBLE_EQ(cell.GetMargin(), 1.5);
    EXPECT_DOUBLE_EQ(cell.GetRowBlankSpacing(), 1.5);
    EXPECT_EQ(CTableCell::GetTopTextRatio(), 0.25);
}

TEST(TableCellTest, CopiesCarryEveryField)
{
    CTableCell cell;
    cell.SetMergeType(CTableCell::kMergeCovered);
    cell.SetHorAlignment(CTableCell::kRightAlignment);
    cell.SetVerAlignment(CTableCell::kBottomAlignment);
    cell.SetTextString(L"设备\n数量");
    cell.SetItemData(L"id=7");
    cell.SetTextHeight(3.5);
    cell.SetWidthFactor(0.8);
    cell.SetTopEdgeWeight(1);
    cell.SetBottomEdgeWeight(2);
    cell.SetLeftEdgeWeight(-1);
    cell.SetRightEdgeWeight(4);
    cell.SetDiagonalUp(5);
    cell.SetDiagonalDown(6);
    cell.SetOrientation(-1);
    // Assignment to an existing cell and copy construction are separate paths, and the loop checks
    // both. Every value set above differs from the default, so a field left out of either shows
    // up.
    CTableCell copy;
    copy = cell;
    for (const CTableCell& c : {copy, CTableCell(cell)}) {
        EXPECT_EQ(c.GetMergeType(), CTableCell::kMergeCovered);
        EXPECT_EQ(c.GetHorAlignment(), CTableCell::kRightAlignment);
        EXPECT_EQ(c.GetVerAlignment(), CTableCell::kBottomAlignment);
        EXPECT_EQ(c.GetTextString(), L"设备\n数量");
        EXPECT_EQ(c.GetItemData(), L"id=7");
        EXPECT_EQ(c.GetTextHeight(), 3.5);
        EXPECT_EQ(c.GetWidthFactor(), 0.8);
        // Three weights are packed into one number, 1 * 1000 + 2 * 100 + 4 = 1204, so swapped
        // edges fail as well. The left edge is checked alone because it is negative.
        EXPECT_EQ(c.GetTopEdgeWeight() * 1000 + c.GetBottomEdgeWeight() * 100 + c.GetRightEdgeWeight(), 1204);
        EXPECT_EQ(c.GetLeftEdgeWeight(), -1);
        EXPECT_EQ(c.GetDiagonalUp(), 5);
        EXPECT_EQ(c.GetDiagonalDown(), 6);
        EXPECT_EQ(c.GetOrientation(), -1);
    }
    // A null pointer is accepted and empties the data.
    cell.SetItemData(nullptr);
    EXPECT_EQ(cell.GetItemData(), L"");
}

TEST(TableCellTest, BlockAndHatchCodesCountOnlyAtTheStart)
{
    struct Case {
        const wchar_t* text;
        bool block;
        bool hatch;
    };
    // The code must stand at the first character and in capitals: "^b" and a "^B" after another
    // character are both plain text.
    const Case cases[] = {
        {L"^B{BlockName=探测器}", true, false},
        {L"^H{PatternName=ANSI31;Scale=1;Angle=0;ColorIndex=1}", false, true},
        {L"x^B{BlockName=a}", false, false},
        {L"AAA^H", false, false},
        {L"^b{BlockName=a}", false, false},
        {L"", false, false},
    };
    for (const Case& c : cases) {
        CTableCell cell;
        cell.SetTextString(c.text);
        EXPECT_EQ(cell.IsBlockReferce(), c.block) << c.text;
        EXPECT_EQ(cell.IsHatch(), c.hatch) << c.text;
    }
}

TEST(TableCellTest, TheMarginFactorsAreSharedByEveryCell)
{
    CTableCell cell;
    cell.SetTextHeight(10.0);
    OstrelDwgTable::SetConstantMargin(0.5);
    OstrelDwgTable::SetConstantRowBlankSpacing(0.2);
    // The same factor gives 10.0 * 0.5 = 5.0 here and 5.0 * 0.5 = 2.5 for a new cell, so cells
    // already made follow a change at once.
    EXPECT_DOUBLE_EQ(cell.GetMargin(), 5.0);
    EXPECT_DOUBLE_EQ(CTableCell().GetMargin(), 2.5);
    EXPECT_DOUBLE_EQ(cell.GetRowBlankSpacing(), 2.0);
    // Back to the values the other tests expect; the last check shows that the change has taken
    // effect.
    OstrelDwgTable::SetConstantMargin(0.3);
    OstrelDwgTable::SetConstantRowBlankSpacing(0.3);
    EXPECT_DOUBLE_EQ(cell.GetMargin(), 3.0);
}
