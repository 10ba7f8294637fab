/*
 * Checks the command that recounts a drawn take-off table from its region and puts a new table in
 * place of the old. A test draws devices and a table with its options record, changes the drawing
 * or the table, queues a selection, and executes the command. It then looks at the new table, at
 * whether the old id is erased, at the title entities and at the printed messages. The old table's
 * id is of no use for reading results, so tests fetch the new one from the drawing.
 */
#include "main/tables/CUpdateGCSLBCmd.h"

#include "main/tables/CDeviceLegendItem.h"
#include "main/tables/CDrawTableUtil.h"
#include "main/tables/CMaterialOffUtil.h"
#include "main/tables/CMaterialTableUtil.h"
#include "main/tables/CMaterialTableXData.h"
#include "main/tables/CMaterialTableXDataUtil.h"

#include "main/tables/PlacedDevicesTestSupport.h"
#include "main/topology/CTopologyMap.h"

#include "common/drawing/CEntityUtil.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::wstring>;

class CUpdateGCSLBCmdTest : public PlacedDevicesTest {
protected:
    // A take-off table of the square from (0, 0) to (100, 100) with its
    // record, as ListWcQuantities draws it.
    cad::ObjectId drawTakeOff(const COutputColumnMap& columns, const cad::Point3d& corner = {300, 0, 0})
    {
        // The floors and the mode are set explicitly so that a test can recognise them in the
        // refreshed table's record.
        CMaterialTableXData options;
        options.m_nFirstStandardFloor = 2;
        options.m_nLastStandardFloor = 5;
        options.m_cablePathStatMode = CMaterialTableXData::CablePathMode::smartLabels;
        std::vector<CMaterialItem> items;
        CMaterialTableUtil::StatRegion(Square(100).get(), options, items);
        const cad::ObjectId id = CDrawTableUtil::DrawQuantityRegionTable(
            corner, items, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {0, 0, 0, 0}, L"工程数量表", L"工程数量表", true,
            {}, {}, columns);
        // The record is attached by table id, so it can only be written once the table is drawn. A
        // region table drawn without this step is one the command declines to refresh.
        EXPECT_TRUE(CMaterialTableXDataUtil::SetTakeOffOptions(id, options));
        return id;
    }
    // The answers must be queued before Execute, which reads them as its input; the empty line
    // after the selection ends it.
    void runUpdate(const std::wstring& selection)
    {
        answers(selection + L"\n\n");
        CUpdateGCSLBCmd().Execute();
    }
    // The list is in drawing order, so the last one is the table drawn most recently. At least one
    // table must exist.
    cad::ObjectId lastTable() const { return tables().back(); }
    // A title with no recorded handles counts as not alive; otherwise a table that lost its title
    // would pass, because the loop would find nothing erased.
    bool titleAlive(const cad::ObjectId& tableId) const
    {
        std::vector<std::wstring> handles;
        CDrawTableUtil::GetTitleHandles(tableId, handles);
        for (const std::wstring& handle : handles)
            if (db()->idOf(cad::Handle(handle)).isErased())
                return false;
        return !handles.empty();
    }
};

TEST_F(CUpdateGCSLBCmdTest, CountedRowsAreRecountedAndRowsAddedByHandFollowThem)
{
    addDevice({10, 10, 0}, {NamedDevice(L"感烟探测器")});
    addDevice({20, 10, 0}, {NamedDevice(L"感烟探测器")});
    const cad::ObjectId oldId = drawTakeOff(CMaterialOffUtil::GetDefaultOutputColumns());
    double oldRowHeight = 0;
    cad::Point3d oldCorner;
    {
        // The guard lives in its own scope so that the table is no longer open for writing when
        // the command replaces it.
        cad::ObjectGuard<OstrelDwgTable> table(oldId, cad::OpenMode::forWrite);
        table->SetCellText(1, 4, L"99"); // edited by hand, counted again
        table->AppendRow();
        for (int c = 0; c < 6; ++c)
            table->SetCellText(2, c, Strings{L"2", L"调试费", L"系统", L"项", L"1", L"手工"}[c]);
        // Cell data is separate from the visible text, and the check for 7 below shows that it
        // travels with the row added by hand.
        table->SetCellData(2, 1, L"其他");
        table->SetCellData(2, 2, L"7");
        table->SetRowHeight(1, 888);
        // The height is read back from the table, not taken to be 888, so the later comparison
        // holds whatever the table made of the value.
        oldRowHeight = table->GetRowHeight(1);
        oldCorner = table->GetLeftTopPoint();
    }
    // The recount finds three smoke detectors and one call point, so the 99 typed by hand gives
    // way to 3. The new kind takes row 2 and the row added by hand moves from row 2 to row 3.
    addDevice({30, 10, 0}, {NamedDevice(L"感烟探测器")});
    addDevice({40, 10, 0}, {NamedDevice(L"手动报警按钮")});
    runUpdate(pick(oldId));
    EXPECT_TRUE(oldId.isErased());
    const cad::ObjectId newId = lastTable();
    EXPECT_EQ(texts(newId, 1), (Strings{L"工程名称", L"感烟探测器", L"手动报警按钮", L"调试费"}));
    EXPECT_EQ(texts(newId, 4), (Strings{L"数量", L"3", L"1", L"1"}));
    cad::ObjectGuard<OstrelDwgRegionTable> table(newId, cad::OpenMode::forRead);
    EXPECT_EQ(table->GetCellData(3, 2), L"7");
    EXPECT_DOUBLE_EQ(table->GetRowHeight(3), oldRowHeight);
    EXPECT_TRUE(table->GetLeftTopPoint().isEqualTo(oldCorner));
    EXPECT_TRUE(table->GetShowRegion());
    CMaterialTableXData options;
    ASSERT_TRUE(CMaterialTableXDataUtil::GetTakeOffOptions(table.object(), options));
    EXPECT_EQ(options.m_nFirstStandardFloor, 2);
    EXPECT_EQ(options.m_nLastStandardFloor, 5);
    EXPECT_EQ(options.m_cablePathStatMode, CMaterialTableXData::CablePathMode::smartLabels);
    table.close();
    EXPECT_TRUE(titleAlive(newId));
}

TEST_F(CUpdateGCSLBCmdTest, ATableReadFromAFileIsRefreshedWhereItStood)
{
    addDevice({10, 10, 0}, {NamedDevice(L"感烟探测器")});
    // The corner lies far from the origin, so a table or title redrawn at the origin cannot be
    // mistaken for one in the right place.
    const cad::Point3d corner(52000, 31000, 0);
    drawTakeOff(CMaterialOffUtil::GetDefaultOutputColumns(), corner);
    reopenSaved();
    ASSERT_EQ(tables().size(), 1u);
    // Reopening replaces the document, so the id returned by drawTakeOff belongs to the closed one
    // and the table has to be looked up again.
    const cad::ObjectId oldId = tables().front();
    runUpdate(pick(oldId));
    EXPECT_TRUE(oldId.isErased());
    ASSERT_EQ(tables().size(), 1u);
    const cad::ObjectId newId = lastTable();
    EXPECT_EQ(texts(newId, 4), (Strings{L"数量", L"1"}));
    {
        cad::ObjectGuard<OstrelDwgTable> table(newId, cad::OpenMode::forRead);
        EXPECT_TRUE(table->GetInsertPoint().isEqualTo(corner));
    }
    expectTitleAbove(newId, corner);
}

TEST_F(CUpdateGCSLBCmdTest, HiddenColumnsStayHiddenAndQuantitiesComeBackWithTwoDecimals)
{
    // One device with this formula counts as 1 * 1.25 = 1.25. Precision 0 shows it as 1 in the
    // first table, and the refreshed table shows 1.25 because the column's precision is not
    // carried over.
    addDevice({10, 10, 0}, {NamedDevice(L"感烟探测器", L"[数量]*1.25")});
    COutputColumnMap columns = CMaterialOffUtil::GetDefaultOutputColumns();
    columns[4].m_strPrecision = L"0";
    // Leaving column 5 out of the map hides it. It still exists in the table with width 0, which
    // is how the refreshed table is checked.
    columns.erase(5);
    const cad::ObjectId oldId = drawTakeOff(columns);
    EXPECT_EQ(texts(oldId, 4)[1], L"1");
    runUpdate(pick(oldId));
    const cad::ObjectId newId = lastTable();
    EXPECT_EQ(texts(newId, 4)[1], L"1.25");
    cad::ObjectGuard<OstrelDwgTable> table(newId, cad::OpenMode::forRead);
    EXPECT_EQ(table->GetColumnWidth(5), 0.0);
    EXPECT_GT(table->GetColumnWidth(4), 0.0);
}

TEST_F(CUpdateGCSLBCmdTest, ATableWithoutATakeOffRecordIsNamedAndKeepsItsTitleTheOthersAreRedrawn)
{
    addDevice({10, 10, 0}, {NamedDevice(L"感烟探测器")});
    const cad::ObjectId first = drawTakeOff(CMaterialOffUtil::GetDefaultOutputColumns());
    std::vector<CMaterialItem> items;
    CMaterialTableUtil::StatRegion(Square(100).get(), CMaterialTableXData(), items);
    const cad::ObjectId plain = CDrawTableUtil::DrawQuantityTable({300, -2000, 0}, L"工程数量表", L"工程数量表", items,
                                                                  L"0", CMaterialOffUtil::GetDefaultOutputColumns(), {});
    // This one is a region table like those of drawTakeOff, but no options are stored on it, so
    // its class alone is not enough for a refresh.
    const cad::ObjectId unrecorded = CDrawTableUtil::DrawQuantityRegionTable(
        {300, -4000, 0}, items, {{0, 0}, {100, 0}, {100, 100}}, {0, 0, 0}, L"工程数量表", L"工程数量表", false, {},
        {}, CMaterialOffUtil::GetDefaultOutputColumns());
    const cad::ObjectId last = drawTakeOff(CMaterialOffUtil::GetDefaultOutputColumns(), {300, -6000, 0});
    // The two tables that cannot be refreshed are picked between two that can, so the last is
    // redrawn only if the command carries on after a refusal.
    runUpdate(pick(first) + L" " + pick(plain) + L" " + pick(unrecorded) + L" " + pick(last));
    EXPECT_TRUE(first.isErased());
    EXPECT_TRUE(last.isErased());
    for (const cad::ObjectId& kept : {plain, unrecorded}) {
        EXPECT_FALSE(kept.isErased());
        EXPECT_TRUE(titleAlive(kept));
    }
    const std::wstring message = L"\n该表格无法进行刷新, 请删除重新创建.";
    const std::size_t at = transcript().find(message);
    ASSERT_NE(at, std::wstring::npos);
    // Searching from just past the first match requires the message twice, once for each refused
    // table.
    EXPECT_NE(transcript().find(message, at + 1), std::wstring::npos);
    // Two kept tables and two redrawn ones make four; the erased originals are not listed.
    EXPECT_EQ(tables().size(), 4u);
}

TEST_F(CUpdateGCSLBCmdTest, ARegionLeftEmptyGivesTheHeaderAloneAndOtherTablesAreIgnored)
{
    const cad::ObjectId device = addDevice({10, 10, 0}, {NamedDevice(L"感烟探测器")});
    const cad::ObjectId oldId = drawTakeOff(CMaterialOffUtil::GetDefaultOutputColumns());
    const cad::ObjectId legend = CDrawTableUtil::DrawLegendTable({0, -3000, 0}, {}, {{0, 0}, {100, 0}, {100, 100}},
                                                                 {0, 0, 0}, L"设备图例表", L"设备图例表", false, {}, {});
    CEntityUtil::Erase(device);
    // The transcript is emptied so that the checks for printed text see only what the update
    // itself writes.
    cad::CommandLine::instance().clearTranscript();
    runUpdate(pick(oldId) + L" " + pick(legend));
    EXPECT_EQ(texts(lastTable(), 0), (Strings{L"序号"}));
    EXPECT_TRUE(printed(L"\n统计区内无任何材料统计项目."));
    EXPECT_FALSE(legend.isErased());
    EXPECT_FALSE(printed(L"无法进行刷新"));
}

} // namespace
