// The drawing index: frames renumbered in reading order and the index
// table, answered by the script.

#include "plan/shell/CExtractDrawingIndexCmd.h"

#include "common/drawing/BlockTestSupport.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/table/OstrelDwgRegionTable.h"
#include "plan/annot/PlanAnnotTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Checks the command that numbers drawing frames in reading order and draws an index table of
// them. A frame here is a block reference carrying both a number and a name attribute; the helper
// fills in the name and leaves the number for the command to write. SetUp must register the table
// classes and rebuild the class hierarchy before a table can be made or found. The full run needs
// a scale record first, then answers for the selection, the number prefix and the table position;
// other tests stop at a missing check or call the comparison and the sort directly.
class CExtractDrawingIndexTest : public BlockTest {
protected:
    void SetUp() override
    {
        BlockTest::SetUp();
        RegisterAnnotationClasses();
        OstrelDwgTable::rxInit();
        OstrelDwgRegionTable::rxInit();
        cad::RxClass::buildClassHierarchy();
        define(L"FRAME", {line(-100, 0, 0, 0), attdef(L"DRAWINGNUM", L"", -50, 10),
                          attdef(L"DRAWINGNAME", L"", -50, 20)});
        // Has neither attribute, so a reference to it must not pass as a frame.
        define(L"PLAIN", {line(0, 0, 10, 0)});
    }
    cad::ObjectId frame(const std::wstring& name, double x, double y) const
    {
        const cad::ObjectId id = CBlockUtil::InsertBlockRefWithAttribute(CBlockUtil::GetBlkDefId(L"FRAME", db()),
                                                                        cad::Point3d(x, y, 0), 1.0, 0.0, nullptr, db());
        CBlockUtil::SetBlockRefAttribute(id, L"DRAWINGNAME", name);
        return id;
    }
    static std::wstring number(cad::ObjectId id)
    {
        std::wstring value;
        CBlockUtil::GetAttributeValue(id, L"DRAWINGNUM", value);
        return value;
    }
    // Gives the first table of the scan, or a null id if there is none, which is how the refusal
    // tests see that nothing was drawn.
    cad::ObjectId indexTable() const
    {
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()))
            if (cad::ObjectGuard<OstrelDwgTable>(id, cad::OpenMode::forRead))
                return id;
        return {};
    }
};

TEST_F(CExtractDrawingIndexTest, FramesAreNumberedRowByRowAndListedAfterTheCover)
{
    CDwgScaleUtil::SetScale(100, 100, db());
    // Selection order scrambled; the second row's frames differ in y by less
    // than 1e-5 from its first.
    const cad::ObjectId lower = frame(L"系统图", 0, 0);
    const cad::ObjectId upperRight = frame(L"平面图二", 1000, 500.000004);
    const cad::ObjectId upperLeft = frame(L"平面图一", 0, 500);
    const cad::ObjectId farRight = frame(L"平面图三", 2000, 499.999996);
    // The second run starts from frames that already carry numbers and must end with the same
    // ones, so old numbers neither add up nor change the order.
    for (int run = 0; run < 2; ++run) {
        answers(L"all\n\nFAS\n3000,3000\n");
        CExtractDrawingIndexCmd().Execute();
    }
    // The upper three lie within 0.000008 of one another in y, which makes them one row ordered by
    // x: 0, 1000, 2000. The frame at y 0 follows as number 4.
    EXPECT_EQ(number(upperLeft), L"FAS-1");
    EXPECT_EQ(number(upperRight), L"FAS-2");
    EXPECT_EQ(number(farRight), L"FAS-3");
    EXPECT_EQ(number(lower), L"FAS-4");

    cad::ObjectGuard<OstrelDwgTable> table(indexTable(), cad::OpenMode::forRead);
    ASSERT_TRUE(table);
    // One header row, one for the cover and four for the frames.
    EXPECT_EQ(table->GetRowCount(), 6);
    EXPECT_EQ(table->GetColumnCount(), 5);
    const std::vector<std::wstring> header{L"序号", L"图纸名称", L"张数", L"图号", L"备注"};
    for (int column = 0; column < 5; ++column) {
        EXPECT_EQ(table->GetCellText(0, column), header[column]);
        EXPECT_EQ(table->GetCellInfo(0, column).GetHorAlignment(), CTableCell::kCenterAlignment);
    }
    EXPECT_EQ(table->GetCellText(1, 1), L"封面");
    // The cover takes serial number 1, so serial numbers run one ahead of the drawing numbers: the
    // frame FAS-1 is listed as 2, and FAS-4 stands in row 5.
    EXPECT_EQ(table->GetCellText(2, 0), L"2");
    EXPECT_EQ(table->GetCellText(2, 1), L"平面图一");
    EXPECT_EQ(table->GetCellText(5, 3), L"FAS-4");
    EXPECT_EQ(table->GetCellInfo(5, 3).GetHorAlignment(), CTableCell::kLeftAlignment);
    EXPECT_DOUBLE_EQ(table->GetCellInfo(3, 1).GetTextHeight(), 100.0);
    EXPECT_DOUBLE_EQ(table->GetCellInfo(3, 1).GetWidthFactor(), 0.7);
    EXPECT_EQ(table->GetInsertPoint(), cad::Point3d(3000, 3000, 0));
}

// Two frames compare by rows within 1e-5 in y, so that three frames each a
// little higher than the last go round in a circle; the sort groups the rows
// from their topmost frame instead.
TEST_F(CExtractDrawingIndexTest, TwoFramesCompareByRowsButManyAreGroupedFromTheTopmost)
{
    // Neighbours differ by 0.000008, inside the tolerance, but low and high differ by 0.000016,
    // outside it.
    const cad::ObjectId low = frame(L"一", 0, 500);
    const cad::ObjectId middle = frame(L"二", 1000, 500.000008);
    const cad::ObjectId high = frame(L"三", 2000, 500.000016);
    EXPECT_TRUE(CExtractDrawingIndexCmd::CompareFramePosition(low, middle)) << "one row: the left one first";
    EXPECT_TRUE(CExtractDrawingIndexCmd::CompareFramePosition(middle, high)) << "one row: the left one first";
    EXPECT_TRUE(CExtractDrawingIndexCmd::CompareFramePosition(high, low)) << "two rows: the upper one first";
    // A frame must not come before itself, as a sort requires of its comparison.
    EXPECT_FALSE(CExtractDrawingIndexCmd::CompareFramePosition(low, low));
    cad::ObjectIdArray frames{low, middle, high};
    // The three comparisons above form a cycle, so CompareFramePosition is no valid ordering for
    // std::sort over many frames. Grouping starts at high: middle is 0.000008 below and joins its
    // row, low is 0.000016 below and opens the next. Within the first row, x 1000 comes before
    // 2000.
    CExtractDrawingIndexCmd::SortFrames(frames);
    EXPECT_TRUE(frames == (cad::ObjectIdArray{middle, high, low})) << "the row of the topmost, then the one below";
}

TEST_F(CExtractDrawingIndexTest, WithoutAScaleRecordTheScaleIsAskedFor)
{
    frame(L"平面图", 0, 0);
    // No answers are queued, because the scale is checked before anything is asked.
    CExtractDrawingIndexCmd().Execute();
    EXPECT_TRUE(printed(L"绘图比例未设置,请设置绘图比例后重试."));
    EXPECT_TRUE(indexTable().isNull());
}

TEST_F(CExtractDrawingIndexTest, ReferencesWithoutTheTwoAttributesAreNoFrames)
{
    // With the scale set, the command gets past that check and the refusal has to come from the
    // selection.
    CDwgScaleUtil::SetScale(100, 100, db());
    const cad::ObjectId plain =
        CBlockUtil::InsertBlockRef(CBlockUtil::GetBlkDefId(L"PLAIN", db()), cad::Point3d(), 0.0);
    answers(pick(plain) + L"\n\n");
    CExtractDrawingIndexCmd().Execute();
    EXPECT_TRUE(printed(L"没有选择图框实体!"));
    EXPECT_TRUE(indexTable().isNull());
}

} // namespace
