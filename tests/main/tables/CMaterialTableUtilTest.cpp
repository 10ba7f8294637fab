/*
 * Draws trays, conduits, devices, labels and links into a test drawing, lets the take-off passes
 * collect them into material rows, and checks names, units, quantities and order. Most tests go
 * through TakeOff(), which opens a run over a square, calls the given passes on it and returns the
 * rows. Link cables need more: a cable catalogue, a topology file saved beside the drawing's name,
 * and the handles gathered by a device pass that ran before. Later tests merge and sort plain row
 * lists, or draw a table and read it back.
 */
#include "main/tables/CMaterialTableUtil.h"

#include "main/tables/CDrawTableUtil.h"
#include "main/tables/CMaterialOffUtil.h"
#include "main/tables/CTakeOffRun.h"
#include "main/tables/TakeOffTestSupport.h"
#include "main/topology/CTopologyMap.h"
#include "main/topology/TopologyTestGraphs.h"

#include "appcommon/CDimensionItem.h"
#include "appcommon/CGcslItem.h"
#include "appcommon/CGcslXDataUtil.h"
#include "appcommon/CWcDimensionXDataUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CXDataUtil.h"
#include "entities/device/OstrelRDRoom.h"
#include "entities/tray/OstrelElbow.h"
#include "host/platform/CodePage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numbers>
#include <set>

namespace {

using Items = std::vector<CMaterialItem>;

// Fixture with builders for the drawn objects. Drawing lengths are in millimetres and most
// quantities in metres, so a tray of 60 units counts 0.06.
class CMaterialTableUtilTest : public TakeOffTest {
protected:
    // The items the passes add in one take-off run over the square from
    // (0, 0) to (100, 100).
    template <class Passes> static Items TakeOff(Passes&& passes)
    {
        Items items;
        const auto region = Square(100);
        {
            // The run works on the region and the rows by reference, so both are declared before
            // it, and its scope ends before the rows are returned.
            CTakeOffRun run(region.get(), items);
            passes(run);
        }
        return items;
    }
    // An elbow with a quarter turn, 200 wide and 100 high. Its length counts twice when fittings
    // are measured, once for each leg.
    cad::ObjectId addElbow(const cad::Point3d& centre, double length, const wchar_t* spec = L"200*100")
    {
        auto* elbow = new OstrelElbow(centre, length, 200, 100, kElbowLevel, 0, std::numbers::pi / 2);
        elbow->SetSpec(spec);
        return add(elbow);
    }
    // A tee measured by two lengths, which add up when fittings count by length: 300 and 250 give
    // 0.55 m.
    cad::ObjectId addTee(const cad::Point3d& centre, double length, double length1)
    {
        auto* tee = new OstrelTee(centre, length, length1, 200, 100, kTeeLevel, 0);
        tee->SetSpec(L"200*100");
        return add(tee);
    }
    // A tray that carries what a material row needs. Its formula is the plain quantity, so the
    // drawn length reaches the row unchanged.
    cad::ObjectId addRunTray(const cad::Point3d& start, const cad::Point3d& end)
    {
        const cad::ObjectId id = addTray(start, end);
        cad::ObjectGuard<OstrelBridge> tray(id, cad::OpenMode::forWrite);
        tray->SetMaterialName(L"金属线槽");
        tray->SetSpec(L"200*100");
        tray->SetUnit(L"米");
        tray->SetFormula(L"[数量]");
        return id;
    }
    // The sub-system belongs to the label and not to its rows; the material rows made from the
    // label take it over.
    cad::ObjectId addLabel(const cad::Point3d& start, const std::vector<CDimensionItem>& rows)
    {
        auto* label = new OstrelWcDimension(start, start + cad::Vector3d(100, 0, 0), 100, 3.5, 0.7,
                                            OstrelWcDimension::kStartEnd, cad::ObjectId(), false, rows, {});
        label->SetSubSystemName(L"监控");
        return add(label);
    }
    // One label row stands for count pieces of the given length, so length 5 and count 3 make a
    // quantity of 15.
    static CDimensionItem LabelRow(const wchar_t* text, const wchar_t* material, const wchar_t* kind, double length,
                                   int count)
    {
        CDimensionItem row;
        row.m_strText = text;
        row.m_strMaterialName = material;
        row.m_strSpec = L"SC20";
        row.m_strUnit = L"米";
        row.m_dLength = length;
        row.m_nCount = count;
        row.m_strKind = kind;
        return row;
    }
};

TEST_F(CMaterialTableUtilTest, FittingsCountAsPiecesOrAsTheirEquivalentLength)
{
    addElbow({10, 10, 0}, 300);
    addElbow({20, 10, 0}, 300);
    addElbow({30, 10, 0}, 300);
    addTee({40, 10, 0}, 300, 250);
    addElbow({5000, 10, 0}, 300); // outside
    // With true each fitting counts as one piece, and elbows and tees get rows of their own.
    const Items bySet = TakeOff([](CTakeOffRun& run) { CMaterialTableUtil::StatTrays(run, true); });
    ASSERT_EQ(bySet.size(), 2u);
    EXPECT_EQ(bySet[0].m_strName, L"安装金属线槽转弯通");
    EXPECT_EQ(bySet[0].m_dQuantity, 3);
    EXPECT_EQ(bySet[0].m_strUnit, L"个");
    EXPECT_EQ(bySet[0].m_strSpec, L"200*100");
    EXPECT_EQ(bySet[0].m_strKind, L"连通件");
    EXPECT_EQ(bySet[1].m_strName, L"安装金属线槽三通转接头");

    // With false a fitting counts as the length of tray it replaces, in metres.
    const Items byLength = TakeOff([](CTakeOffRun& run) { CMaterialTableUtil::StatTrays(run, false); });
    ASSERT_EQ(byLength.size(), 1u); // elbows and the tee of one model and size are one row
    EXPECT_EQ(byLength[0].m_strName, L"敷设金属线槽200×100");
    EXPECT_EQ(byLength[0].m_strSpec, L"200*100");
    // The remark gives the size class: 200 + 100 = 300 still belongs to "up to 300".
    EXPECT_EQ(byLength[0].m_strRemark, L"宽+高≤300");
    EXPECT_EQ(byLength[0].m_strUnit, L"米");
    EXPECT_EQ(byLength[0].m_strKind, L"线槽");
    // Each elbow adds 2 * 300 mm = 0.6 m and the tee 300 + 250 mm = 0.55 m, together 2.35 m. The
    // elbow at x = 5000 adds nothing.
    EXPECT_NEAR(byLength[0].m_dQuantity, 3 * 0.6 + 0.55, 1e-9);
}

TEST_F(CMaterialTableUtilTest, ATrayCrossingTheOutlineCountsWithItsWholeLength)
{
    // Only 100 of this tray's 1000 units lie inside the square, yet it is not cut at the outline.
    addRunTray({-500, 50, 0}, {500, 50, 0});
    addRunTray({-500, 500, 0}, {500, 500, 0}); // passes by
    addRunTray({20, 20, 0}, {80, 20, 0});      // wholly inside
    const Items items = TakeOff([](CTakeOffRun& run) { CMaterialTableUtil::StatTrays(run, true); });
    ASSERT_EQ(items.size(), 1u);
    // 1000 mm for the crossing tray and 60 mm for the inner one make 1.06 m; the two share one row
    // because their material is the same.
    EXPECT_NEAR(items[0].m_dQuantity, 1.06, 1e-9);
    EXPECT_EQ(items[0].m_strName, L"金属线槽");
}

TEST_F(CMaterialTableUtilTest, ConduitsRoundUpTheirFormulaAndAddTheDropsAtTheirEnds)
{
    // Each case draws one conduit, with a tray at its start where asked, and gives the quantity
    // expected after formula, drop and rounding.
    struct Case {
        const char* name;
        const wchar_t* formula;
        double elevation;
        bool trayAtStart;
        double quantity;
    };
    // 10.5 m of plan length; the tray end lies 1 m high.
    for (const Case& c : {Case{"10.5 m gives 11", L"[数量]", 0, false, 11},
                          Case{"a fraction up to 0.0001 is dropped", L"[数量]-0.49995", 0, false, 10},
                          Case{"a larger fraction rounds up", L"[数量]-0.4998", 0, false, 11},
                          Case{"a rise of 2 m to a tray end", L"[数量]", 3000, true, 13}}) {
        SCOPED_TRACE(c.name);
        const cad::ObjectId pipe = addPipe({{10, 10}, {10510, 10}}, c.elevation, WiringPipeSpec{c.formula});
        // The tray ends exactly at the conduit's start in plan but at height 1000, so the conduit
        // at 3000 needs a vertical piece of 2 m.
        const cad::ObjectId tray = c.trayAtStart ? addTray({10, 10, 1000}, {10, -5000, 1000}) : cad::ObjectId();
        const Items items = TakeOff([](CTakeOffRun& run) {
            CMaterialTableUtil::StatCablePaths(run, CMaterialTableXData::CablePathMode::conduitEntities);
        });
        ASSERT_EQ(items.size(), 1u);
        // 10.5 rounds up to 11. 10.5 - 0.49995 = 10.00005 exceeds 10 by less than 0.0001 and stays
        // 10, while 10.5 - 0.4998 = 10.0002 goes to 11. With the 2 m rise 12.5 becomes 13.
        EXPECT_EQ(items[0].m_dQuantity, c.quantity);
        EXPECT_EQ(items[0].m_strName, L"焊接钢管");
        EXPECT_EQ(items[0].m_strKind, L"防护材料");
        // In label mode the labels supply the conduits, so the conduit entities must add nothing,
        // or they would count twice.
        EXPECT_TRUE(TakeOff([](CTakeOffRun& run) {
                        CMaterialTableUtil::StatCablePaths(run, CMaterialTableXData::CablePathMode::smartLabels);
                    }).empty());
        // The drawing is shared by the cases of this loop; a conduit or tray left over would add
        // to the next quantity.
        CEntityUtil::Erase(pipe);
        if (!tray.isNull())
            CEntityUtil::Erase(tray);
    }
}

TEST_F(CMaterialTableUtilTest, AConduitWithoutAnEngineeringNameIsReportedAndSkipped)
{
    // The last field, the engineering name, is empty. The report names the conduit by its handle
    // so that the user can find it.
    const cad::ObjectId pipe = addPipe({{10, 10}, {50, 10}}, 0, WiringPipeSpec{L"[数量]", 1, L"SC20", L""});
    EXPECT_TRUE(TakeOff([](CTakeOffRun& run) {
                    CMaterialTableUtil::StatCablePaths(run, CMaterialTableXData::CablePathMode::conduitEntities);
                }).empty());
    EXPECT_TRUE(printed(L"防护导线(实体句柄:" + CEntityUtil::GetHandleString(pipe) +
                        L")的工程名称为空, 未能生成任何材料信息."));
}

TEST_F(CMaterialTableUtilTest, EqualDevicesMergeIntoTheFirstRowAndFormulasGiveTheirQuantity)
{
    // One holder with two records gives two rows, and the holder at x = 20 adds to the first of
    // them.
    addDevice({10, 10, 0}, {NamedDevice(L"感烟探测器"), NamedDevice(L"感温探测器", L"[数量]*2")});
    addDevice({20, 10, 0}, {NamedDevice(L"感烟探测器")});
    const cad::ObjectId nameless = addDevice({30, 10, 0}, {NamedDevice(L"")});
    addDevice({500, 10, 0}, {NamedDevice(L"感烟探测器")}); // outside
    std::set<std::wstring> handles;
    const Items items = TakeOff([&](CTakeOffRun& run) { CMaterialTableUtil::StatDevices(run, handles); });
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].m_strName, L"感烟探测器");
    EXPECT_EQ(items[0].m_dQuantity, 2);
    EXPECT_EQ(items[0].m_strLegend, L"^B{BlockName=设备符号;LayerName=0;ColorIndex=256}");
    EXPECT_EQ(items[0].m_strSubSystem, L"消防");
    // One device with the formula [数量]*2 counts as 2.
    EXPECT_EQ(items[1].m_dQuantity, 2);     // the doubled formula
    EXPECT_TRUE(items[1].m_strLegend.empty()); // only a holder's first record shows the symbol
    // The handles cover the three holders inside the square, the nameless one included, though it
    // gives no row. The link cable pass takes this set as its input.
    EXPECT_EQ(handles.size(), 3u);
    EXPECT_TRUE(printed(L"设备\"探测器\"(实体句柄:" + CEntityUtil::GetHandleString(nameless) +
                        L")的工程名称为空, 不能添加到工程数量表."));
}

TEST_F(CMaterialTableUtilTest, CabinetsCountThemselvesAndTheirDevicesWithTheirNamesInTheRemarks)
{
    auto* cabinet = new OstrelRdJiGui(cad::Point3d(50, 50, 0), 20, 20, 20, L"机柜A", cad::ObjectId(), 3.5, 0.7);
    cabinet->SetSpec(L"600×800");
    cabinet->SetUnit(L"台");
    cabinet->SetSequenceNumber(L"((JG-1))");
    cabinet->SetDevices({NamedDevice(L"交换机")});
    add(cabinet);
    // The rows follow the order of the passes: first the devices inside the cabinet, then the
    // cabinet itself.
    const Items items = TakeOff([](CTakeOffRun& run) {
        CMaterialTableUtil::StatCabinetDevices(run);
        CMaterialTableUtil::StatCabinets(run);
    });
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].m_strName, L"交换机");
    // A device from a cabinet carries the cabinet's name in brackets, which tells where it sits.
    EXPECT_EQ(items[0].m_strRemark, L"(机柜A)");
    EXPECT_EQ(items[1].m_strName, L"机柜A");
    // The sequence number is given with two pairs of brackets and appears in the remark with one.
    EXPECT_EQ(items[1].m_strRemark, L"(JG-1)");
    EXPECT_EQ(items[1].m_strKind, L"机柜");
}

TEST_F(CMaterialTableUtilTest, RoomDevicesCountWithoutARemarkAndANamelessOneIsReported)
{
    // The room class must be registered and the class hierarchy rebuilt before the test creates
    // its first room.
    OstrelRDRoom::rxInit();
    cad::RxClass::buildClassHierarchy();
    // The rooms' middles: (50, 50) inside the square of 100, (250, 50) outside.
    auto* inside = new OstrelRDRoom({{20, 20}, {80, 20}, {80, 80}, {20, 80}}, {0, 0, 0, 0}, L"机房", cad::ObjectId(),
                                    3.5, 0.7);
    CDevice nameless = NamedDevice(L"探测器");
    // Only the material name is cleared; the device can still be named in the report.
    nameless.MaterialName.clear();
    CDevice remarked = NamedDevice(L"交换机");
    // The remark is the one difference from the other switches, so it shows that rows with
    // different remarks do not merge.
    remarked.Remark = L"壁挂";
    inside->SetDevices({NamedDevice(L"交换机"), remarked, nameless, NamedDevice(L"交换机")});
    const cad::ObjectId room = add(inside);
    add(new OstrelRDRoom({{220, 20}, {280, 20}, {280, 80}, {220, 80}}, {0, 0, 0, 0}, L"外间", cad::ObjectId(), 3.5,
                         0.7));
    const Items items = TakeOff([](CTakeOffRun& run) { CMaterialTableUtil::StatRoomDevices(run); });
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].m_strName, L"交换机");
    EXPECT_EQ(items[0].m_strRemark, L"") << "the room's name is not added";
    // The two switches without a remark make one row of 2; the one with a remark and the nameless
    // device are not in it.
    EXPECT_DOUBLE_EQ(items[0].m_dQuantity, 2.0);
    EXPECT_EQ(items[1].m_strRemark, L"壁挂");
    EXPECT_TRUE(items[1].m_strLegend.empty());
    EXPECT_TRUE(printed(L"房间内设备\"探测器\"(房间实体句柄:" + CEntityUtil::GetHandleString(room) +
                        L")的工程名称为空, 不能添加到工程数量表."));
}

TEST(CMaterialTableUtilGraphTest, TheVerticalDistanceRunsToTheFarEndOfTheNodes)
{
    CTopologyMap topology;
    PrepareTopologyGrid(topology, 100, 100);
    const int low = AddTopologyNode(topology, 10, 10, 0);
    const int high = AddTopologyNode(topology, 10, 10, 3000);
    const int middle = AddTopologyNode(topology, 10, 10, 1000);
    // Heights are in millimetres and results in metres. From 500 up to 3000 is 2.5; from 4000 it
    // is -1.0, so a point above the highest node gives a negative distance. A point 0.000005 above
    // the highest node still counts as being at it and is measured from the lowest, which gives
    // 3.000000005.
    const struct {
        std::vector<int> nodes;
        cad::Point3d point;
        double metres;
    } cases[] = {
        {{middle, high, low}, {10, 10, 3000}, 3.0},           // at the highest: lowest up to the point
        {{middle, high, low}, {10, 10, 3000 + 0.5e-5}, 3.000000005},
        {{middle, high, low}, {10, 10, 500}, 2.5},            // elsewhere: the point up to the highest
        {{middle, high, low}, {10, 10, 4000}, -1.0},
        {{middle, low}, {10, 10, 1000}, 1.0},
        {{middle}, {10, 10, 1000}, 0.0},
        {{middle, 17, -1}, {10, 10, 0}, 1.0},                 // no such nodes: left out
        {{}, {10, 10, 0}, 0.0},
    };
    // The tolerance of 1e-12 is narrow enough to tell 3.000000005 from 3.
    for (const auto& c : cases)
        EXPECT_NEAR(CMaterialTableUtil::GetVerticalDistance(topology, c.nodes, c.point), c.metres, 1e-12)
            << c.point.z << " over " << c.nodes.size() << " nodes";
}

TEST(CMaterialTableUtilGraphTest, AnyInSetLooksForOneCommonElement)
{
    // An empty list or an empty set has nothing in common with the other side, and -1 is compared
    // like any other number.
    const struct {
        std::vector<int> values;
        std::set<int> set;
        bool any;
    } cases[] = {
        {{}, {1, 2}, false}, {{1, 2}, {}, false}, {{3, 4}, {1, 2}, false}, {{3, 2}, {1, 2}, true}, {{-1}, {-1}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CMaterialTableUtil::AnyInSet(c.values, c.set), c.any);
}

TEST_F(CMaterialTableUtilTest, SmartLabelModeCountsEveryLabelRowConduitModeSkipsLabelsOfConduits)
{
    const cad::ObjectId pipe = addPipe({{10, 10}, {50, 10}}, 0);
    const cad::ObjectId onPipe = addLabel({20, 20, 0}, {LabelRow(L"b", L"焊接钢管", L"防护材料", 4, 2)});
    // The stored handle ties the label to its conduit; without it conduit mode could not tell this
    // label from a free one.
    CXDataUtil::SetEntityHandle(onPipe, CWcDimensionXDataUtil::GetAppName().c_str(), pipe.handle());
    CDimensionItem text = LabelRow(L"说明", L"", L"", 0, 0);
    // A plain text row is only written on the label, so no mode makes a material row of it.
    text.m_bPlainText = true;
    addLabel({30, 30, 0}, {LabelRow(L"z", L"RVS", L"线缆", 10, 1), text, LabelRow(L"a", L"RVV", L"线缆", 5, 3)});

    const Items smart = TakeOff([](CTakeOffRun& run) {
        CMaterialTableUtil::StatDimensions(run, CMaterialTableXData::CablePathMode::smartLabels);
    });
    // Four label rows less the plain text one leave three materials.
    ASSERT_EQ(smart.size(), 3u);
    // Cables before conduits (the material order), each kind by its text.
    EXPECT_EQ(smart[0].m_strName, L"RVV");
    // Length 5 times count 3 gives 15; the conduit row below gives 4 * 2 = 8 in the same way.
    EXPECT_EQ(smart[0].m_dQuantity, 15);
    EXPECT_EQ(smart[0].m_strSubSystem, L"监控");
    EXPECT_EQ(smart[1].m_strName, L"RVS");
    EXPECT_EQ(smart[2].m_strName, L"焊接钢管");
    EXPECT_EQ(smart[2].m_dQuantity, 8);

    const Items entities = TakeOff([](CTakeOffRun& run) {
        CMaterialTableUtil::StatDimensions(run, CMaterialTableXData::CablePathMode::conduitEntities);
    });
    // The conduit counts through its own entity in this mode, so its label is left out and the two
    // cables remain.
    EXPECT_EQ(entities.size(), 2u);
}

TEST_F(CMaterialTableUtilTest, LeadSymbolsAndAttachedQuantitiesJoinTheList)
{
    CLeadSymbolParam param;
    param.m_nLinkType = CLeadSymbolParam::kConduit;
    param.m_strMaterialType = L"焊接钢管";
    param.m_strMaterialSpec = L"SC25";
    // The conduit's length is this distance, 3.5, and not the 10 units between the two points.
    param.m_dRelativeDistance = 3.5;
    param.m_nPipeCount = 2;
    param.m_ptFrom = {10, 10};
    param.m_ptTo = {10, 20};
    add(new OstrelLeadSymbol(param, cad::ObjectId(), cad::ObjectId()));
    CGcslItem gcsl;
    gcsl.m_strName = L"接地线";
    gcsl.m_dQuantity = 4;
    gcsl.m_strMaterialType = L"其他";
    const cad::ObjectId box = add(CPolylineUtil::NewPolyline(cad::Point2dArray{{40, 40}, {60, 40}, {60, 60}}, true));
    // The same quantity is attached twice, and the two merge into one row of 4 + 4 = 8.
    CGcslXDataUtil::SetGcslItems(box, {gcsl, gcsl});

    const Items items = TakeOff([](CTakeOffRun& run) {
        CMaterialTableUtil::StatLeadSymbols(run);
        CMaterialTableUtil::StatGcslItems(run);
    });
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].m_strKind, L"防护材料");
    // 2 pipes of 3.5 each.
    EXPECT_EQ(items[0].m_dQuantity, 7);
    EXPECT_EQ(items[1].m_dQuantity, 8);
}

// A tray drawn from the catalogue, the fittings counted by their length, a
// lead symbol's conduit and a cable label each write the metre their own
// way ("米", "m"); the table writes it as the catalogue does, in every row.
TEST_F(CMaterialTableUtilTest, EveryRowInMetresWritesTheCataloguesForm)
{
    addRunTray({20, 20, 0}, {80, 20, 0});
    {
        // The second tray differs from the first in its unit alone. The guard's block ends here,
        // so the tray is closed again before the take-off reads it.
        cad::ObjectGuard<OstrelBridge> tray(addRunTray({20, 40, 0}, {80, 40, 0}), cad::OpenMode::forWrite);
        tray->SetUnit(L"m");
    }
    addElbow({10, 10, 0}, 300);
    CLeadSymbolParam param;
    param.m_nLinkType = CLeadSymbolParam::kConduit;
    param.m_strMaterialType = L"焊接钢管";
    param.m_strMaterialSpec = L"SC20";
    param.m_dRelativeDistance = 3;
    param.m_nPipeCount = 1;
    param.m_ptFrom = {10, 10};
    param.m_ptTo = {10, 20};
    add(new OstrelLeadSymbol(param, cad::ObjectId(), cad::ObjectId()));
    CDimensionItem cable = LabelRow(L"RVS", L"RVS", L"线缆", 10, 1);
    cable.m_strUnit = L"m";
    addLabel({30, 30, 0}, {cable});

    struct Case {
        const char* name;
        std::string catalogue;
        const wchar_t* metre;
    };
    // The percent sign holds the place of the unit, which each case fills in with its own form of
    // the metre.
    const std::string tray = "INSERT INTO Bridge (Name, MaterialName, Spec, Unit, Formula, Remark, Enabled) VALUES "
                             "('槽式桥架200*100', '金属线槽', '200*100', '%', '[数量]', '', 'Y');";
    const std::string conduit = "INSERT INTO Pipe (Name, MaterialName, Spec, Unit, Formula, Remark, Enabled) VALUES "
                                "('焊接钢管', '焊接钢管', 'SC20', '%', '[数量]', '', 'Y');";
    // The row is taken by value, so the template keeps its percent sign for the next case.
    const auto in = [](std::string row, const char* unit) { return row.replace(row.find('%'), 1, unit); };
    // Where trays and conduits disagree the trays' form is used for every row, and a catalogue
    // without any length falls back to "米".
    for (const Case& c : {Case{"trays in m", in(tray, "m"), L"m"}, Case{"conduits in 米", in(conduit, "米"), L"米"},
                          Case{"the trays' form first", in(tray, "米") + in(conduit, "m"), L"米"},
                          Case{"no length in the catalogue", "", L"米"}}) {
        SCOPED_TRACE(c.name);
        // The database of the previous case is removed first, so that each catalogue stands alone.
        std::filesystem::remove(folder_ / "WeakCurrent.db");
        UseProjectDatabase(c.catalogue);
        const Items items = TakeOff([](CTakeOffRun& run) {
            CMaterialTableUtil::StatTrays(run, false);
            CMaterialTableUtil::StatLeadSymbols(run);
            CMaterialTableUtil::StatDimensions(run, CMaterialTableXData::CablePathMode::smartLabels);
        });
        // Trays, elbow, conduit and cable make four rows. The trays share one although one was
        // drawn in "米" and the other in "m".
        ASSERT_EQ(items.size(), 4u) << "the two trays of one material are one row";
        for (const CMaterialItem& item : items)
            EXPECT_EQ(item.m_strUnit, c.metre) << cad::toUtf8(item.m_strName);
        // Two trays of 60 mm each give 0.12 m.
        EXPECT_NEAR(FindRow(items, L"金属线槽")->m_dQuantity, 0.12, 1e-9);
    }
}

TEST_F(CMaterialTableUtilTest, LinkCablesTakeTheirRoutesLengthAndReportLinksWithoutOne)
{
    // A report left by an earlier run must not be taken for the one this test reads.
    std::filesystem::remove(MainSettingsPath().parent_path() / "Output" / "计算连接线缆长度.txt");
    UseProjectDatabase("INSERT INTO Cable (Name, MaterialName, Spec, Unit, Formula, Remark, Enabled) VALUES "
                       "('RVS', '双绞线', '2x1.5', '米', '[数量]*[根数]', '', '1');");
    const cad::ObjectId parentId = addDevice({10, 10, 0}, {NamedDevice(L"主机")});
    const cad::ObjectId routedId = addDevice({20, 10, 0}, {}), unroutedId = addDevice({30, 10, 0}, {});
    // Stores a link from the child to the one parent. A link is kept on the child's device record,
    // and both ends are named by entity handle and the record's index.
    const auto link = [&](cad::ObjectId child) {
        CDeviceLink l;
        l.parentDeviceIdentity = CDeviceIdentity(CEntityUtil::GetHandleString(parentId), 0);
        l.childDeviceIdentity = CDeviceIdentity(CEntityUtil::GetHandleString(child), 0);
        l.parentSubDeviceName = L"回路1";
        // Two cables separated by a semicolon, each with name, spec and count: two RVS and one
        // SYV.
        l.cables = L"RVS,2x1.5,2;SYV,75-5,1";
        CDevice device = NamedDevice(L"模块");
        device.identity = l.childDeviceIdentity;
        device.deviceLinks = {l};
        OstrelDeviceCollection::SetDevices(child, {device});
    };
    link(routedId);
    link(unroutedId);
    CTopologyMap map;
    PrepareTopologyGrid(map, 100, 100);
    // The nodes at (0, 0) and (3, 4) get the numbers 0 and 1 used below, and the edge between them
    // is 5 long.
    map.AddEdgeBetween(AddTopologyNode(map, 0, 0), AddTopologyNode(map, 3, 4));
    std::wstring error;
    double length = 0;
    // A route is stored under the parent's and child's handles, and only for the first child, so
    // the second link has none to find.
    ASSERT_TRUE(map.CalculateNodeRoute(
        CEntityUtil::GetHandleString(parentId) + L"-" + CEntityUtil::GetHandleString(routedId), 0, 1, {}, false,
        error, length));
    ASSERT_TRUE(map.SaveToFile(cad::fromFsPath(folder_ / "plan.tpg")));
    // The topology is looked up by the drawing's name, so plan.dxf leads to the plan.tpg just
    // saved.
    doc_->setFileName(cad::fromFsPath(folder_ / "plan.dxf"), true);

    std::set<std::wstring> handles;
    // This pass runs for its handles only; its device rows are dropped. Without the handles the
    // cable pass would not know whose links to count.
    TakeOff([&](CTakeOffRun& run) { CMaterialTableUtil::StatDevices(run, handles); });
    const Items cables = TakeOff([&](CTakeOffRun& run) { CMaterialTableUtil::StatLinkCables(run, handles); });
    // The loaded topology is a single shared instance. It is emptied and marked as not loaded so
    // that the next test does not work on this graph.
    CTopologyMap::GetInstance().ClearGraph();
    CTopologyMap::GetInstance().SetLoaded(false);
    std::ifstream report(MainSettingsPath().parent_path() / "Output" / "计算连接线缆长度.txt", std::ios::binary);
    const std::string reportText((std::istreambuf_iterator<char>(report)), std::istreambuf_iterator<char>());
    // The link the report names is the one the table says it lacks, before the report.
    const std::wstring reported = cad::fromAnsi(reportText);
    const std::size_t failed = reported.find(L":线缆长度获取失败.");
    ASSERT_NE(failed, std::wstring::npos);
    // The text before the failure note in the report names the link, and the printed message must
    // name the same one.
    EXPECT_TRUE(printed(L"工程数量表中缺少1个连接的线缆(" + reported.substr(0, failed) + L"): 拓扑关系中没有这些连接的路径"));
    ASSERT_EQ(cables.size(), 1u); // SYV is not in the catalog
    EXPECT_EQ(cables[0].m_strName, L"双绞线");
    // The catalogue formula multiplies length by count: 5 * 2 = 10.
    EXPECT_EQ(cables[0].m_dQuantity, 10);
    EXPECT_EQ(cables[0].m_strKind, L"线缆");
}

TEST_F(CMaterialTableUtilTest, ALinkWhoseParentIsGoneFromTheDrawingStillCountsItsStoredRoute)
{
    UseProjectDatabase("INSERT INTO Cable (Name, MaterialName, Spec, Unit, Formula, Remark, Enabled) VALUES "
                       "('RVS', '双绞线', '2x1.5', '米', '[数量]*[根数]', '', '1');");
    const cad::ObjectId parentId = addDevice({10, 10, 0}, {NamedDevice(L"主机")});
    const cad::ObjectId childId = addDevice({20, 10, 0}, {});
    // The link refers to its parent by handle text and not by an open object, so it can outlast
    // the parent.
    CDeviceLink link;
    link.parentDeviceIdentity = CDeviceIdentity(CEntityUtil::GetHandleString(parentId), 0);
    link.childDeviceIdentity = CDeviceIdentity(CEntityUtil::GetHandleString(childId), 0);
    link.parentSubDeviceName = L"回路1";
    link.cables = L"RVS,2x1.5,3";
    CDevice child = NamedDevice(L"模块");
    child.identity = link.childDeviceIdentity;
    child.deviceLinks = {link};
    OstrelDeviceCollection::SetDevices(childId, {child});
    CTopologyMap map;
    PrepareTopologyGrid(map, 100, 100);
    map.AddEdgeBetween(AddTopologyNode(map, 0, 0), AddTopologyNode(map, 3, 4));
    std::wstring error;
    double length = 0;
    // The route is stored under the link's own key, the one by which it is found again.
    ASSERT_TRUE(map.CalculateNodeRoute(link.GetKey(), 0, 1, {}, false, error, length));
    ASSERT_TRUE(map.SaveToFile(cad::fromFsPath(folder_ / "plan.tpg")));
    doc_->setFileName(cad::fromFsPath(folder_ / "plan.dxf"), true);
    {
        cad::ObjectGuard<cad::Entity> parent(parentId, cad::OpenMode::forWrite);
        // The parent is erased only after the route has been saved, so the file still knows the
        // connection.
        ASSERT_EQ(parent->erase(), cad::Status::ok);
    }

    std::set<std::wstring> handles;
    TakeOff([&](CTakeOffRun& run) { CMaterialTableUtil::StatDevices(run, handles); });
    const Items cables = TakeOff([&](CTakeOffRun& run) { CMaterialTableUtil::StatLinkCables(run, handles); });
    CTopologyMap::GetInstance().ClearGraph();
    CTopologyMap::GetInstance().SetLoaded(false);
    // The 3-4-5 route, three cables of it.
    ASSERT_EQ(cables.size(), 1u);
    EXPECT_EQ(cables[0].m_strName, L"双绞线");
    EXPECT_EQ(cables[0].m_dQuantity, 15);
}

TEST_F(CMaterialTableUtilTest, WithoutATopologyNoCableIsCounted)
{
    // No topology was saved under this name, so loading must fail.
    doc_->setFileName(cad::fromFsPath(folder_ / "none.dxf"), true);
    EXPECT_TRUE(TakeOff([](CTakeOffRun& run) { CMaterialTableUtil::StatLinkCables(run, {}); }).empty());
    EXPECT_TRUE(printed(L"加载拓扑关系失败, 不能获得线缆长度."));
    EXPECT_FALSE(printed(L"工程数量表中缺少")); // no link, no cable lacking
}

TEST(CMaterialItemListTest, ItemsMergeIgnoringCaseOnSixFieldsAndExactlyOnFiveWithoutTheKind)
{
    // Builds a row from the fields the merge looks at, plus a quantity and a legend.
    const auto item = [](const wchar_t* name, const wchar_t* sub, const wchar_t* kind, double q,
                         const wchar_t* legend = L"") {
        CMaterialItem i;
        i.m_strName = name;
        i.m_strSubSystem = sub;
        i.m_strKind = kind;
        i.m_dQuantity = q;
        i.m_strLegend = legend;
        return i;
    };
    Items items;
    // The first two rows differ in case alone and add up to 1 + 2 = 3. The third has another kind,
    // so it starts a row of its own.
    CMaterialTableUtil::AddItem(items, item(L"Cable", L"A", L"线缆", 1, L"first"));
    CMaterialTableUtil::AddItem(items, item(L"CABLE", L"a", L"线缆", 2, L"second"));
    CMaterialTableUtil::AddItem(items, item(L"Cable", L"A", L"设备", 4));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].m_dQuantity, 3);
    // The legend does not take part in the comparison, and the row that came first keeps its own.
    EXPECT_EQ(items[0].m_strLegend, L"first");

    Items exact;
    // Here the kind is ignored, so 1 and 2 merge although one is a cable and the other a device;
    // "CABLE" in capitals stays apart.
    CMaterialTableUtil::AddItemExact(exact, item(L"Cable", L"A", L"线缆", 1), false);
    CMaterialTableUtil::AddItemExact(exact, item(L"Cable", L"A", L"设备", 2), false);
    CMaterialTableUtil::AddItemExact(exact, item(L"CABLE", L"A", L"线缆", 4), false);
    // With true the sub-system is dropped: B and C fall into one row of 8 + 16 = 24 with an empty
    // sub-system, separate from the rows that kept theirs.
    CMaterialTableUtil::AddItemExact(exact, item(L"Cable", L"B", L"线缆", 8), true);
    CMaterialTableUtil::AddItemExact(exact, item(L"Cable", L"C", L"线缆", 16), true);
    ASSERT_EQ(exact.size(), 3u);
    EXPECT_EQ(exact[0].m_dQuantity, 3);
    EXPECT_EQ(exact[2].m_dQuantity, 24);
    EXPECT_TRUE(exact[2].m_strSubSystem.empty());
}

TEST_F(CMaterialTableUtilTest, SortingFollowsTheSubSystemAndMaterialSequences)
{
    // The sequences leave out the sub-system "其他" and the kind "线槽", so the test also shows where
    // unlisted values go.
    WriteMainSettings(L"[OptionDlg]\r\nbMergeSubSystem=0\r\nSubSystemSequence=监控;综合布线\r\n"
                      L"MaterialSequence=线缆;设备\r\n");
    const auto item = [](const wchar_t* name, const wchar_t* sub, const wchar_t* kind) {
        CMaterialItem i;
        i.m_strName = name;
        i.m_strSubSystem = sub;
        i.m_strKind = kind;
        return i;
    };
    const Items input{item(L"b", L"综合布线", L"设备"), item(L"z", L"其他", L"线缆"), item(L"B2", L"综合布线", L"线缆"),
                      item(L"a", L"监控", L"设备"), item(L"c", L"综合布线", L"线槽")};
    const auto names = [](const Items& items) {
        std::wstring joined;
        for (const CMaterialItem& i : items)
            joined += i.m_strName + L" ";
        return joined;
    };
    Items settings = input, merged = input;
    CMaterialTableUtil::SortItems(settings, ItemSortMode::asSettings);
    // Sub-systems decide first: 监控 gives a, 综合布线 gives B2, b and c in the order cable, device,
    // unlisted kind, and the unlisted sub-system brings z last.
    EXPECT_EQ(names(settings), L"a B2 b c z ");
    CMaterialTableUtil::SortItems(merged, ItemSortMode::subSystemsMerged);
    // Without sub-systems the kind decides first: cables B2 and z, devices a and b, then c with
    // its unlisted kind.
    EXPECT_EQ(names(merged), L"B2 z a b c ");
}

TEST_F(CMaterialTableUtilTest, ADrawnTableReadsBackAndAFiveColumnTableIsRefused)
{
    CMaterialItem item;
    item.m_strName = L"摄像机";
    item.m_strSpec = L"DS-2";
    item.m_strUnit = L"台";
    item.m_dQuantity = 2.5;
    item.m_strRemark = L"吸顶";
    item.m_strSubSystem = L"监控";
    item.m_strKind = L"设备";
    item.m_nItemId = 7;
    // The switch must be on before drawing, since the default output columns fetched below depend
    // on it.
    WriteLegendColumnSwitch(true);
    item.m_strLegend = L"^B{BlockName=设备符号}";
    const cad::ObjectId id = CDrawTableUtil::DrawQuantityRegionTable(
        {0, 0, 0}, {item}, {{0, 0}, {1, 0}, {1, 1}}, {0, 0, 0}, L"工程数量表", L"工程数量表", false, {}, {},
        CMaterialOffUtil::GetDefaultOutputColumns());
    // Opened for writing because the table is cut down to five columns further on.
    cad::ObjectGuard<OstrelDwgTable> table(id, cad::OpenMode::forWrite);
    Items read;
    ASSERT_TRUE(CMaterialTableUtil::ReadTable(table.object(), read));
    ASSERT_EQ(read.size(), 1u);
    // The item set no sequence number; drawing the table gave it 1.
    EXPECT_EQ(read[0].m_nSequence, 1);
    EXPECT_EQ(read[0].m_strLegend, item.m_strLegend);
    EXPECT_EQ(read[0].m_strName, item.m_strName);
    EXPECT_EQ(read[0].m_strRemark, item.m_strRemark);
    EXPECT_EQ(read[0].m_dQuantity, 2.5);
    // Sub-system, kind and item id have no column of their own, yet they must come back with the
    // row.
    EXPECT_EQ(read[0].m_strSubSystem, L"监控");
    EXPECT_EQ(read[0].m_strKind, L"设备");
    EXPECT_EQ(read[0].m_nItemId, 7);

    // Five columns are one fewer than the six needed, so reading stops before a row is added.
    table->SetRowColumnCount(3, 5);
    Items none;
    EXPECT_FALSE(CMaterialTableUtil::ReadTable(table.object(), none));
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(printed(L"表格的列数小于6, 不能提取需要的所有数据."));
}

TEST_F(CMaterialTableUtilTest, CreatingATableRegroupsRecordsItsModeAndRefusesAnEmptyList)
{
    Items empty;
    // An empty list yields a null id and a message in place of a table with a header alone.
    EXPECT_TRUE(CMaterialTableUtil::CreateTable(empty, ItemSortMode::asSettings, L"工程数量表", L"0", {0, 0, 0},
                                                CMaterialOffUtil::GetDefaultOutputColumns(), {})
                    .isNull());
    EXPECT_TRUE(printed(L"提取表格数据失败."));
    Items items(2);
    items[0].m_strName = items[1].m_strName = L"线缆";
    // The rows are equal but for their sub-system, so they become one only when sub-systems are
    // merged.
    items[0].m_strSubSystem = L"A";
    items[1].m_strSubSystem = L"B";
    items[0].m_dQuantity = items[1].m_dQuantity = 1;
    const cad::ObjectId id = CMaterialTableUtil::CreateTable(items, ItemSortMode::subSystemsMerged, L"合并表", L"0", {0, 0, 0},
                                                             CMaterialOffUtil::GetDefaultOutputColumns(), {});
    // The regrouping works on the caller's own list, which shrinks to one row of 1 + 1 = 2.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].m_dQuantity, 2);
    // The variable starts with the other mode, so the check below passes only if the mode is
    // really read from the table.
    ItemSortMode mode = ItemSortMode::asSettings;
    ASSERT_TRUE(CDrawTableUtil::GetMergeTableSortMode(id, mode));
    EXPECT_EQ(mode, ItemSortMode::subSystemsMerged);
}

} // namespace
