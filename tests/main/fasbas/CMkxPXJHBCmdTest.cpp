// The module-box wiring plan tables: runs of devices on a loop, cable
// lengths from the route and the catalogue, the equipment text, and a
// box's table.
#include "main/fasbas/CFasBoxPlanTable.h"
#include "main/fasbas/CFasCableLength.h"

#include "main/fasbas/FasDrawingTestSupport.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CDeviceUtil.h"
#include "appcommon/projectdb/CCableDbUtil.h"
#include "common/drawing/CRecordingPen.h"
#include "common/table/OstrelDwgRegionTable.h"
#include "host/database/entities/Text.h"

#include <gtest/gtest.h>

namespace {

// Makes a link that carries only what a run depends on, the loop name and the place on it. The
// sequence field is 16 bits wide, hence the explicit narrowing.
CDeviceLink LinkOnLoop(const std::wstring& loop, int sequence)
{
    CDeviceLink link;
    link.parentSubDeviceName = loop;
    link.sequence = static_cast<std::int16_t>(sequence);
    return link;
}

} // namespace

TEST(CMkxPXJHBCmdRunTest, DevicesInSeriesOnALoopShareTheirDiAndDoRowsButMkLinksDoNot)
{
    struct Case {
        const char* name;
        std::vector<CDeviceLink> links;
        std::vector<int> counts;
    };
    // Each count is the number of links from that one to the end of its run, so three in series
    // give 3, 2, 1 and the first holds the full length. L1 and l1 are the same loop. Links on MK
    // count 1 each, even with neighbouring sequences.
    const Case cases[] = {
        {"three in series on L1, two on MK",
         {LinkOnLoop(L"L1", 1), LinkOnLoop(L"l1", 2), LinkOnLoop(L"L1", 3), LinkOnLoop(L"MK", 1), LinkOnLoop(L"mk", 2)},
         {3, 2, 1, 1, 1}},
        {"links without a loop run too", {LinkOnLoop(L"", 1), LinkOnLoop(L"", 2), LinkOnLoop(L"L2", 1)}, {2, 1, 1}},
        {"one link", {LinkOnLoop(L"L1", 1)}, {1}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CFasBoxPlanTable::RunCounts(c.links), c.counts);
    }
}

TEST(CMkxPXJHBCmdTextTest, TheTotalRowNamesModulesByNameOrByTheirPoints)
{
    // A module without a name is described by its points, and a side with zero points is left out:
    // {2, 1} gives 2入1出 but {0, 4} only 4出. A name replaces the points altogether. The last number
    // of each entry is the quantity.
    EXPECT_EQ(CFasBoxPlanTable::EquipmentText({CMk{L"", {2, 1}, 3}, CMk{L"电话模块", {}, 1}, CMk{L"", {0, 4}, 2}}),
              L"模块箱配2入1出模块3个,电话模块1个,4出模块2个");
}

class CMkxPXJHBCmdTest : public FasDrawingTest {
protected:
    // The cable rows cover a formula on the route alone, an empty formula, and one on route and
    // count. The valve has one DI and one DO; the fan has only a DI property, so its DO has to
    // read as 0.
    std::string ProjectRows() const override
    {
        return "INSERT INTO Cable (Name, MaterialName, Spec, Unit, Formula, Remark, Enabled) VALUES "
               "('NH-RVS', '耐火双绞线', '2x1.5', 'm', '[数量]*1.1', '', 'Y'),"
               "('RVV', '护套线', '4x1.0', 'm', '', '', 'Y'),"
               "('ZR-BV', '线', '2.5', 'm', '[数量]*[根数]+2', '', 'Y');"
               "INSERT INTO DeviceCatalog (DeviceCatalogID, Number, Name, SubSystemID) VALUES (1, '1', '受控设备', 1);"
               "INSERT INTO Device (DeviceID, Name, DeviceCatalogID, DeviceTypeID) VALUES (1, '防火阀', 1, 2), "
               "(2, '风机', 1, 2);"
               "INSERT INTO DeviceProperty (DeviceID, Name, DataType, PropertyValue) VALUES "
               "(1, 'DI数量', 1, '1'), (1, 'DO数量', 1, '1'), (2, 'DI数量', 1, '2');";
    }
    void SetUp() override
    {
        FasDrawingTest::SetUp();
        // The cable cache has to be refreshed after the base set-up has opened this test's
        // database; otherwise the lengths could be worked out from rows cached earlier.
        CCableDbUtil::RefreshCableCache();
    }
};

TEST_F(CMkxPXJHBCmdTest, CableLengthsFollowTheRouteOrTheCatalogueFormula)
{
    struct Case {
        const char* name;
        CLinkCable cable;
        double route;
        int length;
    };
    // Worked through: 2 * 35.2 = 70.4 rounds up to 71; 10 * 1.1 = 11; 10 * 3 + 2 = 32, so [数量]
    // stands for the route and [根数] for the count; 2 * 7.5 = 15. 12.00001 stays 12, because so
    // small an excess is not rounded up to 13.
    const Case cases[] = {
        {"not in the catalogue: count x L, rounded up", {L"KVV", L"2x1.0", 2}, 35.2, 71},
        {"a formula over the route", {L"NH-RVS", L"2x1.5", 1}, 10, 11},
        {"a formula over route and count", {L"ZR-BV", L"2.5", 3}, 10, 32},
        {"an empty formula: count x L", {L"RVV", L"4x1.0", 2}, 7.5, 15},
        {"within the tolerance of a whole unit", {L"KVV", L"x", 1}, 12.00001, 12},
        {"no route", {L"NH-RVS", L"2x1.5", 2}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CFasCableLength::Of(c.cable, c.route), c.length);
    }
}

TEST_F(CMkxPXJHBCmdTest, ABoxTableListsItsLinksWithMergedDiDoAndTheEquipmentTotal)
{
    const CDeviceIdentity box = AddFas(L"FAS模块箱", 3, L"MX", 1);
    CMkUtil::SetModuleListById(box.GetObjectId(), {CMk{L"", {2, 1}, 2}});
    // Three valves in sequence on L1 form one run; the fan on MK stays outside it.
    for (int i = 1; i <= 3; ++i)
        AddFas(L"防火阀", 2, L"FV", i, box, L"L1", i);
    AddFas(L"风机", 2, L"F", 1, box, L"MK", 1);
    std::vector<CDevice> devices;
    CDeviceUtil::GetAllDevices(devices);
    const CTopologyMap topology;
    CRecordingPen pen;
    const CFasBoxPlanTable::Result result =
        CFasBoxPlanTable(devices, topology).Draw(pen, box.GetObjectId(), {0, 0, 0}, 100);
    EXPECT_TRUE(result.strRefusal.empty());
    EXPECT_GT(result.dHeight, 0.0);
    const std::vector<const cad::Text*> titles = pen.OfType<cad::Text>();
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0]->textString(), L"FAS模块箱(MX1)配线计划表");
    EXPECT_EQ(titles[0]->position().y, 50.0); // half the text height above the table
    EXPECT_EQ(pen.Strokes().front().layer, L"FAS模块箱配线计划表");

    std::vector<std::vector<std::wstring>> cells;
    for (const OstrelDwgRegionTable* table : pen.OfType<OstrelDwgRegionTable>()) {
        for (int r = 0; r < table->GetRowCount(); ++r) {
            cells.emplace_back();
            for (int c = 0; c < table->GetColumnCount(); ++c)
                cells.back().push_back(table->GetCellText(r, c));
        }
        const auto info = table->GetAllCellsInfo();
        // Row 0 holds the headings, so the run starts at row 1 and its merged cell covers rows 1
        // to 3. Columns 7 and 8 are DI and DO.
        EXPECT_EQ(info[1][7].GetRowSpan(), 3) << "DI merged over the run";
        EXPECT_EQ(info[1][8].GetRowSpan(), 3) << "DO merged over the run";
        EXPECT_EQ(info[4][7].GetRowSpan(), 1);
        // In the total row the equipment text takes columns 1 to 6, up to the point columns.
        EXPECT_EQ(info[5][1].GetColumnSpan(), 6);
    }
    // Headings, four links and the total.
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[1], (std::vector<std::wstring>{L"1", L"防火阀", L"FV1", L"", L"", L"", L"", L"1", L"1"}));
    // A row covered by the merge holds no text of its own; the value stands only in the run's
    // first row.
    EXPECT_EQ(cells[2][7], L"");
    EXPECT_EQ(cells[4], (std::vector<std::wstring>{L"4", L"风机", L"F1", L"", L"", L"", L"", L"2", L"0"}));
    EXPECT_EQ(cells[5][0], L"合计");
    EXPECT_EQ(cells[5][1], L"模块箱配2入1出模块2个");
    // The run counts once in the totals: DI is 1 + 2 = 3, not 3 * 1 + 2 = 5, and DO is 1 + 0 = 1.
    EXPECT_EQ(cells[5][7], L"3");
    EXPECT_EQ(cells[5][8], L"1");
}

TEST_F(CMkxPXJHBCmdTest, ABoxWithoutModulesOrLinksIsNamedAndSkipped)
{
    // This box has neither modules nor links, and the refusal expected for it is the one about
    // modules, so that check comes before the one on links.
    const CDeviceIdentity bare = AddFas(L"FAS模块箱", 3, L"MX", 7);
    const CDeviceIdentity lonely = AddFas(L"FAS模块箱", 3, L"MX", 8);
    CMkUtil::SetModuleListById(lonely.GetObjectId(), {CMk{L"", {1, 1}, 1}});
    std::vector<CDevice> devices;
    CDeviceUtil::GetAllDevices(devices);
    const CTopologyMap topology;
    const CFasBoxPlanTable layout(devices, topology);
    CRecordingPen pen;
    const CFasBoxPlanTable::Result withoutModules = layout.Draw(pen, bare.GetObjectId(), {0, 0, 0}, 100);
    const CFasBoxPlanTable::Result withoutLinks = layout.Draw(pen, lonely.GetObjectId(), {0, 0, 0}, 100);
    EXPECT_EQ(withoutModules.dHeight, 0.0);
    EXPECT_EQ(withoutModules.strRefusal, L"\n编号为MX7的模块箱的统计信息不存在!");
    EXPECT_EQ(withoutLinks.dHeight, 0.0);
    EXPECT_EQ(withoutLinks.strRefusal, L"\n编号为MX8的模块箱不存在连接关系!");
    // Both refusals come before anything is drawn, so not even a title is left in the pen.
    EXPECT_TRUE(pen.Strokes().empty());
}
