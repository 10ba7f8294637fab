/*
 * Tests the device legend from collecting the items to drawing and refreshing the table. Devices
 * are placed in a drawing, the legend command is run on scripted answers, and the resulting table,
 * title and entity count are checked. The update command is then run on a picked table: it
 * replaces the table and its title with new entities, so ids taken before a refresh refer to the
 * erased ones. Tables that are not region legends must come through a refresh untouched.
 */
#include "main/tables/CDeviceLegendItem.h"
#include "main/tables/CDeviceLegendTableCmd.h"
#include "main/tables/CDeviceLegendTableUtil.h"
#include "main/tables/CDrawTableUtil.h"
#include "main/tables/CUpdateDeviceLegendTableCmd.h"

#include "main/tables/PlacedDevicesTestSupport.h"

#include "host/database/entities/Polyline.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::wstring>;

class CDeviceLegendTableTest : public PlacedDevicesTest {
protected:
    std::vector<CDeviceLegendItem> itemsIn(double size)
    {
        // The list starts with a foreign item, so a collection that appended instead of starting
        // afresh would show it in the result.
        std::vector<CDeviceLegendItem> items{CDeviceLegendItem(L"left over", {}, L"")};
        CDeviceLegendTableUtil::GetLegendItems(Square(size).get(), items);
        return items;
    }
    void runLegend(const std::wstring& script)
    {
        answers(script);
        CDeviceLegendTableCmd().Execute();
    }
    void runUpdate(const std::wstring& selection)
    {
        // The first line break ends the line of picks; the empty line after it ends the selection.
        answers(selection + L"\n\n");
        CUpdateDeviceLegendTableCmd().Execute();
    }
    cad::ObjectId idOf(const std::wstring& handle) const { return db()->idOf(cad::Handle(handle)); }
    // Counts the title entities that still exist. The handles stored with the table are looked up
    // again, since a stored handle alone does not show whether its entity was erased.
    std::size_t titleCount(const cad::ObjectId& tableId)
    {
        std::vector<std::wstring> handles;
        CDrawTableUtil::GetTitleHandles(tableId, handles);
        std::size_t alive = 0;
        for (const std::wstring& handle : handles)
            alive += idOf(handle).isErased() ? 0 : 1;
        return alive;
    }
};

TEST_F(CDeviceLegendTableTest, OneItemPerBlockNamedByTheFirstDeviceSortedByNameIgnoringCase)
{
    addKind({10, 10, 0}, L"b-block", L"b", L"rb");
    addKind({20, 10, 0}, L"C-block", L"C");
    // Two devices share A-block; the first one gives the item its name A and remark ra, and the
    // later Z adds nothing.
    addKind({30, 10, 0}, L"A-block", L"A", L"ra");
    addKind({40, 10, 0}, L"A-block", L"Z", L"later"); // a block already seen
    addKind({100, 50, 0}, L"edge-block", L"a-on-edge"); // on the outline
    addKind({500, 10, 0}, L"far-block", L"far");        // outside
    auto* empty = new OstrelRDDevice();                  // holds no device
    empty->Set(blockOf(L"empty-block"), {50, 50, 0}, cad::Scale3d(1.0), 0.0);
    add(empty);
    const std::vector<CDeviceLegendItem> items = itemsIn(100);
    Strings names, remarks;
    for (const CDeviceLegendItem& item : items) {
        names.push_back(item.m_strName);
        remarks.push_back(item.m_strRemark);
    }
    // Case is ignored: by character code C would come before a-on-edge and b. A device exactly on
    // the outline counts as inside, and a reference that holds no device gives no item.
    EXPECT_EQ(names, (Strings{L"A", L"a-on-edge", L"b", L"C"}));
    EXPECT_EQ(remarks, (Strings{L"ra", L"", L"rb", L""}));
    EXPECT_EQ(items[0].m_blkDefId, blockOf(L"A-block"));
}

TEST_F(CDeviceLegendTableTest, AWindowGivesATableWithItsRegionAndTheWindowIsGone)
{
    addKind({10, 10, 0}, L"摄像机", L"摄像机", L"吸顶");
    addKind({20, 20, 0}, L"读卡器", L"读卡器");
    const std::size_t before = CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size();
    // The answers are the two corners of the window and then the table's insertion point.
    runLegend(L"-5,-5\n100,100\n300,0\n");
    ASSERT_EQ(tables().size(), 1u);
    const cad::ObjectId tableId = tables().front();
    EXPECT_EQ(texts(tableId, 0, true), (Strings{L"序号", L"图例", L"名称", L"备注"}));
    // Chinese names in the order of their code page (读 before 摄, as pinyin has it).
    EXPECT_EQ(texts(tableId, 2), (Strings{L"名称", L"读卡器", L"摄像机"}));
    EXPECT_EQ(texts(tableId, 1)[2], L"^B{BlockName=摄像机}");
    cad::ObjectGuard<OstrelDwgRegionTable> table(tableId, cad::OpenMode::forRead);
    EXPECT_EQ(table->GetName(), L"设备图例表");
    EXPECT_FALSE(table->GetShowRegion());
    // The caller owns the polyline that is returned. The window lives on as the table's own
    // four-cornered region, which a later refresh can count again.
    const std::unique_ptr<cad::Polyline> region(table->GetRegionPolyline());
    EXPECT_EQ(region->numVerts(), 4u);
    table.close();
    // The table and its title (a text and two rules) are all that was added.
    EXPECT_EQ(CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size(), before + 1 + titleCount(tableId));
    EXPECT_EQ(titleCount(tableId), 3u);
}

TEST_F(CDeviceLegendTableTest, APickedPolylineStaysAndAnEmptyRegionGivesTheHeaderAlone)
{
    // The answer P switches from a window to picking an outline. The device at x = 500 lies far
    // outside this triangle, so the table has its header row and nothing else. Unlike the outline
    // of a window, the picked polyline belongs to the drawing and must stay.
    const cad::ObjectId outline = add(CPolylineUtil::NewPolyline(cad::Point2dArray{{0, 0}, {50, 0}, {50, 50}}, true));
    addKind({500, 10, 0}, L"摄像机", L"摄像机");
    runLegend(L"P\n" + pick(outline) + L"\n300,0\n");
    EXPECT_FALSE(outline.isErased());
    ASSERT_EQ(tables().size(), 1u);
    EXPECT_EQ(texts(tables().front(), 0), (Strings{L"序号"}));
    EXPECT_TRUE(printed(L"\n统计区内无任何设备图例项目."));
}

TEST_F(CDeviceLegendTableTest, CancellingTheInsertionPointLeavesNothingBehind)
{
    addKind({10, 10, 0}, L"摄像机", L"摄像机");
    const std::size_t before = CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size();
    // The cancel comes at the insertion point, at the first corner and at the second corner. The
    // first case matters most, as the region is already known by then.
    for (const wchar_t* script : {L"-5,-5\n100,100\n*cancel*\n", L"*cancel*\n", L"-5,-5\n*cancel*\n"}) {
        runLegend(script);
        EXPECT_EQ(CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size(), before) << script;
    }
}

TEST_F(CDeviceLegendTableTest, ARefreshRecountsTheRegionKeepingPlaceAndSizes)
{
    addKind({10, 10, 0}, L"摄像机", L"摄像机");
    runLegend(L"-5,-5\n100,100\n300,0\n");
    const cad::ObjectId oldId = tables().front();
    double oldRow1 = 0;
    std::vector<double> oldWidths;
    cad::Point3d oldCorner;
    {
        cad::ObjectGuard<OstrelDwgTable> table(oldId, cad::OpenMode::forWrite);
        // An unusual height shows that the refresh carries sizes over instead of taking them from
        // the settings.
        table->SetRowHeight(1, 777);
        // Read back from the table, so the later comparison uses the height it really has.
        oldRow1 = table->GetRowHeight(1);
        CDrawTableUtil::GetColumnWidths(table.object(), oldWidths);
        oldCorner = table->GetLeftTopPoint();
    }
    std::vector<std::wstring> oldTitle;
    CDrawTableUtil::GetTitleHandles(oldId, oldTitle);
    // A new kind with a long name inside, a device moved out of the region.
    addKind({50, 50, 0}, L"读卡器", L"名称很长很长很长很长很长很长很长很长的读卡器");
    runUpdate(pick(oldId));
    EXPECT_TRUE(oldId.isErased());
    ASSERT_EQ(tables().size(), 1u);
    const cad::ObjectId newId = tables().front();
    cad::ObjectGuard<OstrelDwgRegionTable> table(newId, cad::OpenMode::forRead);
    // A header and two kinds of device. The added row takes the height of the old first body row,
    // and the long name must not widen its column.
    ASSERT_EQ(table->GetRowCount(), 3);
    EXPECT_DOUBLE_EQ(table->GetRowHeight(2), oldRow1);
    std::vector<double> widths;
    CDrawTableUtil::GetColumnWidths(table.object(), widths);
    EXPECT_EQ(widths, oldWidths);
    EXPECT_TRUE(table->GetLeftTopPoint().isEqualTo(oldCorner));
    table.close();
    // The title consists of separate entities, so the refresh has to erase the old ones and draw
    // three new ones; otherwise two titles would lie on top of each other.
    for (const std::wstring& handle : oldTitle)
        EXPECT_TRUE(idOf(handle).isErased());
    EXPECT_EQ(titleCount(newId), 3u);
}

TEST_F(CDeviceLegendTableTest, ALegendReadFromAFileIsRefreshedWhereItStood)
{
    addKind({10, 10, 0}, L"摄像机", L"摄像机");
    runLegend(L"-5,-5\n100,100\n47000,-26000\n");
    const cad::Point3d corner(47000, -26000, 0);
    {
        ASSERT_EQ(tables().size(), 1u);
        cad::ObjectGuard<OstrelDwgTable> table(tables().front(), cad::OpenMode::forRead);
        ASSERT_TRUE(table->GetInsertPoint().isEqualTo(corner));
    }
    reopenSaved();
    ASSERT_EQ(tables().size(), 1u);
    // Reopening loads the drawing anew, so the id is fetched again and not carried over from
    // before.
    const cad::ObjectId oldId = tables().front();
    runUpdate(pick(oldId));
    EXPECT_TRUE(oldId.isErased());
    ASSERT_EQ(tables().size(), 1u);
    const cad::ObjectId newId = tables().front();
    EXPECT_EQ(texts(newId, 2), (Strings{L"名称", L"摄像机"}));
    {
        cad::ObjectGuard<OstrelDwgTable> table(newId, cad::OpenMode::forRead);
        EXPECT_TRUE(table->GetInsertPoint().isEqualTo(corner));
    }
    expectTitleAbove(newId, corner);
}

TEST_F(CDeviceLegendTableTest, ARefreshLeavesOtherTablesAndPlainLegendTablesAlone)
{
    addKind({10, 10, 0}, L"摄像机", L"摄像机");
    const cad::ObjectId material = CDrawTableUtil::DrawDingESbclTable({0, -500, 0}, {}, {{0, 0}, {100, 0}, {100, 100}},
                                                                      {0, 0, 0}, L"设备材料表", L"设备材料表", false,
                                                                      {}, {}, CDrawTableUtil::ListKind::equipmentMaterial);
    // This table bears the legend's name but is no region table, so the name alone must not be
    // enough for a refresh. The material list is the opposite case: it has a region but is another
    // kind of table.
    auto* plain = new OstrelDwgTable();
    plain->SetRowColumnCount(1, 4);
    plain->SetName(L"设备图例表");
    const cad::ObjectId plainId = add(plain);
    runUpdate(pick(material) + L" " + pick(plainId));
    EXPECT_EQ(tables(), (std::vector<cad::ObjectId>{material, plainId}));
    EXPECT_EQ(titleCount(material), 3u);
}

} // namespace
