// The module-box wiring diagrams' layout: the order of a box's modules, the
// lanes of its wires, the allocation table's rows, and a box drawn into a
// recording pen.
#include "main/fasbas/CFASMKXPXJHTCmd.h"
#include "main/fasbas/CFasWiringLayout.h"

#include "main/fasbas/FasDrawingTestSupport.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CDiDoCount.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CRecordingPen.h"
#include "common/table/OstrelDwgTable.h"
#include "host/database/entities/AttributeDefinition.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Builds one module for the cases below. The device list may be left out, since the ordering tests
// compare only kind and loop name; it is taken by value and moved in.
CFasWiringModule WiringModule(const std::wstring& kind, const std::wstring& loop,
                        std::vector<CFasWiringDevice> devices = {})
{
    CFasWiringModule module;
    module.Kind = kind;
    module.LoopName = loop;
    module.Devices = std::move(devices);
    return module;
}

// Builds one device row as a collection would leave it. Every row carries the length text "0m",
// which the drawing tests later expect as the third text of a device box. Count is not set here,
// so the counts checked below come from the code under test.
CFasWiringDevice WiringRow(const std::wstring& name, const std::wstring& label, int di, int dOut)
{
    CFasWiringDevice row;
    row.Name = name;
    row.Label = label;
    row.DI = di;
    row.DO = dOut;
    row.LengthText = L"0m";
    return row;
}

} // namespace

TEST(CFasWiringLayoutOrderTest, MkModulesComeFirstThenKindsThenLoopNumbers)
{
    struct Case {
        const char* name;
        std::vector<CFasWiringModule> modules;
        std::vector<std::wstring> order;
    };
    // Plain text comparison would put MK10 before MK9; by value 9 comes before 10, and the
    // differing case of mk and MK must not split them into two kinds. A loop name without digits
    // reads as 0, so it goes ahead of MK2.
    const Case cases[] = {
        {"MK 2, HK 1, MK 3", {WiringModule(L"MK", L"2"), WiringModule(L"HK", L"1"), WiringModule(L"MK", L"3")}, {L"MK2", L"MK3", L"HK1"}},
        {"kinds ignore case, loop numbers by value", {WiringModule(L"mk", L"MK10"), WiringModule(L"MK", L"MK9")},
         {L"MKMK9", L"mkMK10"}},
        {"a loop name without a number reads as 0", {WiringModule(L"MK", L"MK2"), WiringModule(L"MK", L"总")},
         {L"MK总", L"MKMK2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case is const and the sort works in place, so it needs its own copy.
        std::vector<CFasWiringModule> modules = c.modules;
        // CompareModules has to be a strict weak ordering to be passed here: two modules equal in
        // kind and number must each answer false. The stable sort then leaves such modules in
        // their input order.
        std::stable_sort(modules.begin(), modules.end(), CFasWiringLayout::CompareModules);
        std::vector<std::wstring> order;
        // Kind and loop name are joined without a separator, so "MKMK9" is kind MK with loop MK9.
        // The kind keeps its own spelling, as "mkMK10" shows.
        for (const CFasWiringModule& m : modules)
            order.push_back(m.Kind + m.LoopName);
        EXPECT_EQ(order, c.order);
    }
    // Three kinds given out of order: MK leads although it stands third, then HK comes before SG,
    // and inside each of those kinds loop 1 comes before the higher number.
    std::vector<CFasWiringModule> modules{WiringModule(L"SG", L"SG2"), WiringModule(L"HK", L"HK3"), WiringModule(L"MK", L"MK1"),
                                          WiringModule(L"HK", L"HK1"), WiringModule(L"SG", L"SG1")};
    std::stable_sort(modules.begin(), modules.end(), CFasWiringLayout::CompareModules);
    std::vector<std::wstring> order;
    for (const CFasWiringModule& m : modules)
        order.push_back(m.LoopName);
    EXPECT_EQ(order, (std::vector<std::wstring>{L"MK1", L"HK1", L"HK3", L"SG1", L"SG2"}));
}

TEST(CFasWiringLayoutModuleTest, ABoxHasItsLoopsThenTheModuleNamesItsLinksGive)
{
    const auto loop = [](const std::wstring& name, const std::wstring& type) {
        CDeviceLoop l;
        l.name = name;
        l.type = type;
        return l;
    };
    // Only the module name matters to ModuleLoops in these cases; the other link fields keep their
    // defaults.
    const auto link = [](const std::wstring& module) {
        CDeviceLink l;
        l.parentSubDeviceName = module;
        return l;
    };
    struct Case {
        const char* name;
        std::vector<CDeviceLoop> loops;
        std::vector<CDeviceLink> links;
        std::vector<std::wstring> modules; // kind:name
    };
    // Modules made from links come out in the order their names first appear, so HK, HK, HK2, MK,
    // MK gives HK, HK2, MK: this step does not put MK in front. HK2 becomes a module of its own
    // name but of kind HK. Names match ignoring case, so link mk1 falls to the loop MK1 and adds
    // nothing.
    const Case cases[] = {
        {"linked without loops: MK, then each telephone group as HK", {},
         {link(L"HK"), link(L"HK"), link(L"HK2"), link(L"MK"), link(L"MK")}, {L"HK:HK", L"HK:HK2", L"MK:MK"}},
        {"names differing in case are one module, the first spelling kept", {}, {link(L"mk"), link(L"MK"), link(L"hk"), link(L"HK")},
         {L"MK:mk", L"HK:hk"}},
        {"the box's loops come first and take the links of their names", {loop(L"MK1", L"MK"), loop(L"Loop1", L"Loop")},
         {link(L"mk1"), link(L"HK"), link(L"Loop1")}, {L"MK:MK1", L"Loop:Loop1", L"HK:HK"}},
        {"a link without a module name makes none", {}, {link(L""), link(L"MK")}, {L"MK:MK"}},
        {"no links: the loops alone", {loop(L"HK1", L"HK")}, {}, {L"HK:HK1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::wstring> modules;
        // Kind and name are compared together and in order, so a module with the right name under
        // the wrong kind fails too.
        for (const CDeviceLoop& module : CFasWiringLayout::ModuleLoops(c.loops, c.links))
            modules.push_back(module.type + L":" + module.name);
        EXPECT_EQ(modules, c.modules);
    }
}

TEST(CFasWiringLayoutLaneTest, AWireTakesTheFirstLaneItDoesNotCross)
{
    struct Case {
        const char* name;
        // The two ends of a wire in either order; {12, 1} occupies the same stretch as {1, 12}.
        std::vector<std::pair<double, double>> wires;
        std::vector<int> lanes;
    };
    // In the first case 0-10 takes lane 0, 1-12 overlaps it and takes 1, 2-13 overlaps both and
    // takes 2. Wire 3-14 overlaps all three, and with no fourth lane it falls back to 0. In the
    // second case 2-3 is blocked in lane 0 by 0-10 but lies clear of 5-12, so it shares lane 1. A
    // common end point, such as 10 in 0-10 and 10-20, counts as an overlap.
    const Case cases[] = {
        {"four overlapping wires fill the lanes, the fourth gets 0", {{0, 10}, {12, 1}, {2, 13}, {3, 14}}, {0, 1, 2, 0}},
        {"a short wire fits beside a long one in a later lane", {{0, 10}, {5, 12}, {2, 3}, {1, 20}}, {0, 1, 1, 2}},
        {"wires apart share lane 0", {{0, 10}, {11, 20}, {30, 21}}, {0, 0, 0}},
        {"touching ends meet", {{0, 10}, {10, 20}}, {0, 1}},
        {"the fourth is not kept: a fifth wire still finds lane 0 full", {{0, 10}, {0, 10}, {0, 10}, {0, 10}, {50, 60}},
         {0, 1, 2, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // AssignLane records the wires it places in this object, so each case starts with a fresh
        // one; reusing it would let one case's wires block the next.
        CFasWiringLayout::Lanes lanes;
        std::vector<int> taken;
        // The order of the calls is part of the case: each answer depends on the wires placed
        // before it.
        for (const auto& [x1, x2] : c.wires)
            taken.push_back(CFasWiringLayout::AssignLane(x1, x2, lanes));
        EXPECT_EQ(taken, c.lanes);
    }
}

TEST(CFasWiringLayoutTableTest, RowsOfOneNameJoinWithTheirCountAndLabels)
{
    CFasWiringBox box;
    // The valve 防火阀 stands in two modules of different kinds, so the rows have to be joined across
    // the whole box and not module by module.
    box.Modules = {WiringModule(L"MK", L"MK1", {WiringRow(L"防火阀", L"FV1", 1, 1), WiringRow(L"风机", L"F1", 2, 1)}),
                   WiringModule(L"HK", L"HK1", {WiringRow(L"防火阀", L"FV3~5", 1, 1)})};
    const std::vector<CFasWiringDevice> rows = CFasWiringLayout::AggregateRows(box);
    // Stops the test here if the size is wrong, since the next lines index both rows.
    ASSERT_EQ(rows.size(), 2u);
    // Labels are joined with a space in the order met. Count is the number of joined rows, not of
    // devices: FV1 and FV3~5 give 2, although the second label covers a range.
    EXPECT_EQ(rows[0].Label, L"FV1 FV3~5");
    EXPECT_EQ(rows[0].Count, 2);
    EXPECT_EQ(rows[1].Count, 1);
    // Each box takes its distinct device names plus two rows, so the filled box gives 2 + 2 and
    // the empty one still 0 + 2, together 6.
    EXPECT_EQ(CFasWiringLayout::GetTableRowCount({box, CFasWiringBox()}), 2 + 2 + 0 + 2);
}

class CFasWiringLayoutDrawTest : public FasDrawingTest {
protected:
    void SetUp() override
    {
        FasDrawingTest::SetUp();
        // The table's runtime class has to be registered before the class hierarchy is built,
        // because building it is what links newly registered classes in.
        OstrelDwgTable::rxInit();
        cad::RxClass::buildClassHierarchy();
    }

    // The texts drawn, in drawing order.
    static std::vector<std::wstring> Texts(const CRecordingPen& pen)
    {
        std::vector<std::wstring> texts;
        // Only text entities are picked out, so rectangles and other strokes do not disturb the
        // comparison.
        for (const cad::Text* text : pen.OfType<cad::Text>())
            texts.push_back(text->textString());
        return texts;
    }
};

TEST_F(CFasWiringLayoutDrawTest, TheTableStatesEachBoxsDevicesAndTheirPointTotals)
{
    CFasWiringBox first;
    // The number text is MX1, yet the table is expected to show MKX1: the last column follows the
    // box's position in the list. The second box has no number text and appears as MKX2.
    first.NumberText = L"MX1";
    first.Modules = {WiringModule(L"MK", L"1", {WiringRow(L"防火阀", L"FV1", 1, 1), WiringRow(L"防火阀", L"FV2", 1, 1),
                                          WiringRow(L"风机", L"F1", 2, 0)})};
    CFasWiringBox second;
    second.Modules = {WiringModule(L"HK", L"HK1", {WiringRow(L"电话插孔", L"CK1~3", 0, 0)})};
    CRecordingPen pen;
    // The returned pointer is the entity the pen holds, as the check below confirms, so the pen
    // must outlive every use of the table.
    const OstrelDwgTable* table =
        CFasWiringLayout(cad::ObjectId()).DrawAllocationTable({first, second}, {0, 0, 0}, pen);
    ASSERT_EQ(pen.Strokes().size(), 1u);
    EXPECT_EQ(pen.Strokes()[0].entity.get(), table);
    std::vector<std::vector<std::wstring>> cells;
    for (int r = 0; r < table->GetRowCount(); ++r) {
        cells.emplace_back();
        for (int c = 0; c < table->GetColumnCount(); ++c)
            cells.back().push_back(table->GetCellText(r, c));
    }
    // A point cell reads points per row X joined rows: two valves with one DI each give 1X2, one
    // fan with two gives 2X1, and the total is 1*2 + 2*1 = 4. A device without points leaves its
    // cell empty, while the total row writes 0. Numbering restarts at 1 in each box, and a blank
    // row stands where the first box has the headings, which makes (2 + 2) + (1 + 2) = 7 rows.
    const std::vector<std::vector<std::wstring>> expected{
        {L"序号", L"设备名称", L"设备编号", L"DI", L"DO", L"模块箱"},
        {L"1", L"防火阀", L"FV1 FV2", L"1X2", L"1X2", L"MKX1"},
        {L"2", L"风机", L"F1", L"2X1", L"", L"MKX1"},
        {L"", L"合计", L"", L"4", L"2", L""},
        {L"", L"", L"", L"", L"", L""},
        {L"1", L"电话插孔", L"CK1~3", L"", L"", L"MKX2"},
        {L"", L"合计", L"", L"0", L"0", L""},
    };
    EXPECT_EQ(cells, expected);
}

TEST_F(CFasWiringLayoutDrawTest, DeviceRectanglesAreAsWideAsTheirPortsAndShowNameLabelAndLength)
{
    struct Case {
        const char* name;
        CFasWiringDevice row;
        double pitch;
        double width;
    };
    // Six ports in all, so the usual rule would make it 6 pitches wide; the case below expects
    // exactly one, which shows that the ports are ignored for this device.
    CFasWiringDevice jack = WiringRow(L"电话插孔", L"CK1", 3, 3);
    // For the valve, 2 DI + 1 DO = 3 ports at a pitch of 400 make 1200.
    const Case cases[] = {
        {"ports times the pitch", WiringRow(L"防火阀", L"FV1", 2, 1), 400, 1200},
        {"a telephone jack takes one pitch", jack, 1562, 1562},
    };
    const CFasWiringLayout layout{cad::ObjectId()};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRecordingPen pen;
        const cad::Polyline* rectangle = layout.DrawDeviceBox({1000, 500, 0}, c.row, c.pitch, pen);
        ASSERT_NE(rectangle, nullptr);
        cad::Extents3d extents;
        ASSERT_EQ(rectangle->getGeomExtents(extents), cad::Status::ok);
        // The given point is the rectangle's left edge; the width grows to the right of it.
        EXPECT_NEAR(extents.minPoint().x, 1000, 1e-6);
        EXPECT_NEAR(extents.maxPoint().x - extents.minPoint().x, c.width, 1e-6);
        // The height is the same for both cases, whatever the ports or the pitch.
        EXPECT_NEAR(extents.maxPoint().y - extents.minPoint().y, 869, 1e-6);
        EXPECT_EQ(rectangle->colorIndex(), 6);
        EXPECT_EQ(Texts(pen), (std::vector<std::wstring>{c.row.Name, c.row.Label, L"0m"}));
    }
    // Without ports the rectangle fits the name.
    CRecordingPen pen;
    // Zero ports at any pitch would give a rectangle of no width, so the width comes from the text
    // instead. The test only bounds it between 0 and 1200, because the exact value depends on how
    // the text is measured.
    const cad::Polyline* narrow = layout.DrawDeviceBox({0, 0, 0}, WiringRow(L"模块", L"", 0, 0), 400, pen);
    ASSERT_NE(narrow, nullptr);
    cad::Extents3d extents;
    ASSERT_EQ(narrow->getGeomExtents(extents), cad::Status::ok);
    EXPECT_GT(extents.maxPoint().x, 0.0);
    EXPECT_LT(extents.maxPoint().x, 400.0 * 3);
    // The empty label adds no text entity, which leaves the name and the length.
    EXPECT_EQ(Texts(pen).size(), 2u) << "no label";
}

TEST_F(CFasWiringLayoutDrawTest, ABoxLinkedWithoutLoopsGetsAModulePerModuleName)
{
    // As FASMkDeviceLink stores them: the links in the devices' records, no
    // loop on the box.
    const CDeviceIdentity box = AddModuleBox({}, L"", 0, {AddressModule(1, 1, 2)}, L"MX", 1);
    // The parent's sub-device name, here MK, is all that ties a device to a module: the box gets
    // no loops, so CollectBoxes has to derive the modules from these links.
    AddFas(L"防火阀", 4, L"FV", 1, box, L"MK", 1, 10);
    AddFas(L"排烟风机控制箱", 4, L"PF", 1, box, L"MK", 1, 20);
    AddFas(L"消防电话模块", 7, L"DM", 1, box, L"HK", 1, 30);
    AddFas(L"消防电话模块", 7, L"DM", 2, box, L"HK", 2, 40);
    AddFas(L"消防电话模块", 7, L"DM", 5, box, L"HK2", 1, 50);
    // A graph without nodes: no routes, "0m".
    CTopologyMap topology;
    std::vector<std::wstring> mergeReport;
    const std::vector<CFasWiringBox> boxes =
        CFasWiringLayout::CollectBoxes(CStationModel::ReadWorkingDrawing(), {}, &topology, mergeReport);
    ASSERT_EQ(boxes.size(), 1u);
    std::vector<std::wstring> modules;
    for (const CFasWiringModule& module : boxes[0].Modules) {
        std::wstring text = module.Kind + L":" + module.LoopName;
        for (const CFasWiringDevice& row : module.Devices)
            text += L" " + row.Label + L"/" + row.LengthText;
        modules.push_back(text);
    }
    // The telephone modules 1 and 2 on HK share one row labelled DM1~2, while number 5 is on HK2
    // and so forms a row in another module. The two MK devices differ in name and keep a row each.
    EXPECT_EQ(modules, (std::vector<std::wstring>{L"MK:MK FV1/0m PF1/0m", L"HK:HK DM1~2/0m", L"HK:HK2 DM5/0m"}));
}

// The FAS block posted at the point on layer 0 with its attributes, NAME
// set only when a value is given; none for a block neither the drawing nor
// the block folder holds.
TEST_F(CFasWiringLayoutDrawTest, TheCommandsFasBlockStandsOnLayerZeroWithItsName)
{
    // The attribute's default text is 默认, which lets the test tell a value that was set from one
    // left alone.
    const cad::ObjectId definition = CBlockUtil::AddBlockDef(
        L"MK", {new cad::Circle({0, 0, 0}, cad::Vector3d::kZAxis, 100.0),
                new cad::AttributeDefinition({0, 0, 0}, L"默认", L"NAME", L"名称")},
        db());
    struct Case {
        const wchar_t* value;
        const wchar_t* name;
    };
    // An empty value must not blank the attribute: the second case passes "" and still expects the
    // default.
    for (const Case& c : {Case{L"回路2", L"回路2"}, Case{L"", L"默认"}}) {
        const cad::ObjectId id = CFASMKXPXJHTCmd::InsertFasBlock({100, 200, 0}, L"MK", c.value);
        cad::ObjectGuard<cad::BlockReference> reference(id, cad::OpenMode::forRead);
        ASSERT_TRUE(reference);
        // The reference has to use the definition already in the drawing, not another one of the
        // same name.
        EXPECT_EQ(reference->blockTableRecord(), definition);
        EXPECT_EQ(reference->position(), cad::Point3d(100, 200, 0));
        EXPECT_EQ(reference->layer(), L"0");
        std::wstring name;
        EXPECT_TRUE(CBlockUtil::GetAttributeValue(reference.object(), L"NAME", name));
        EXPECT_EQ(name, c.name);
    }
    // The answer to the message box is supplied before the call, because the message comes up
    // while the insertion is running.
    answers(L"[message] press ok\n");
    EXPECT_TRUE(CFASMKXPXJHTCmd::InsertFasBlock({0, 0, 0}, L"无此图块", L"").isNull());
}

// The table of the boxes the run collected (the point cancelled: nothing
// drawn yet), at the point given, with its title above it.
TEST_F(CFasWiringLayoutDrawTest, TheCommandsTableStepTabulatesTheBoxesItsRunCollected)
{
    const CDeviceIdentity box = AddModuleBox({}, L"", 0, {AddressModule(1, 1, 2)}, L"MX", 1);
    AddFas(L"防火阀", 4, L"FV", 1, box, L"MK", 1, 10);
    AddFas(L"防火阀", 4, L"FV", 2, box, L"MK", 2, 20);
    CFASMKXPXJHTCmd command;
    // Execute leaves the collected boxes in the command object, and DrawAllocationTable below
    // takes no boxes of its own, so it has to run on this same object afterwards.
    command.Execute();
    EXPECT_TRUE(idsOf<OstrelDwgTable>().empty());

    command.DrawAllocationTable({5000, 0, 0});
    const std::vector<cad::ObjectId> tables = idsOf<OstrelDwgTable>();
    ASSERT_EQ(tables.size(), 1u);
    cad::ObjectGuard<OstrelDwgTable> table(tables[0], cad::OpenMode::forRead);
    // One distinct device name plus two: the headings, the valve row and the total.
    ASSERT_EQ(table->GetRowCount(), 3);
    std::vector<std::wstring> row;
    for (int c = 0; c < table->GetColumnCount(); ++c)
        row.push_back(table->GetCellText(1, c));
    // Both valves hang on the same loop, yet their labels are joined with a space and not as a
    // range like the telephone modules. The point cells are empty because this fixture puts no
    // device properties into the project database.
    EXPECT_EQ(row, (std::vector<std::wstring>{L"1", L"防火阀", L"FV1 FV2", L"", L"", L"MKX1"}));
    EXPECT_EQ(table->GetCellText(2, 1), L"合计");
    table.close();
    bool titled = false;
    // The temporary guard lives until the end of the full expression, so the text is still open
    // while its string is compared.
    for (const cad::ObjectId& id : idsOf<cad::Text>())
        titled = titled || cad::ObjectGuard<cad::Text>(id, cad::OpenMode::forRead)->textString() == L"监控设备分配表";
    EXPECT_TRUE(titled);
}

// The command's own forms of the layout's steps: a box's modules counted by
// kind (MK ignoring case, the rest), their order, a wire's lane and the
// allocation table's rows (each box its distinct device names and two).
TEST(CFasWiringCommandTest, TheCommandCountsOrdersAndPlacesAsTheWiringRulesSay)
{
    CFasWiringBox box;
    // MK and mk both count as MK, which leaves HK and SG as the other two. The valve appears in
    // two modules but is one name, so this box has two distinct names and takes 2 + 2 rows.
    box.Modules = {WiringModule(L"MK", L"MK1", {WiringRow(L"防火阀", L"FV1", 1, 1), WiringRow(L"风机", L"F1", 2, 1)}),
                   WiringModule(L"mk", L"MK2", {WiringRow(L"防火阀", L"FV2", 1, 1)}),
                   WiringModule(L"HK", L"HK1"), WiringModule(L"SG", L"SG1")};
    EXPECT_EQ(CFASMKXPXJHTCmd::CountMkModules(box), 2);
    EXPECT_EQ(CFASMKXPXJHTCmd::CountOtherModules(box), 2);
    EXPECT_EQ(CFASMKXPXJHTCmd::GetTableRowCount({box, box, CFasWiringBox()}), (2 + 2) + (2 + 2) + (0 + 2));

    struct Order {
        CFasWiringModule a, b;
        bool before;
    };
    // The first two entries are the same pair in both directions, so the comparison is also
    // checked for not answering true both ways.
    const Order orders[] = {
        {WiringModule(L"HK", L"HK1"), WiringModule(L"MK", L"MK9"), false},
        {WiringModule(L"MK", L"MK9"), WiringModule(L"HK", L"HK1"), true},
        {WiringModule(L"MK", L"MK2"), WiringModule(L"MK", L"MK10"), true},
    };
    for (const Order& o : orders)
        EXPECT_EQ(CFASMKXPXJHTCmd::CompareModules(o.a, o.b), o.before) << o.a.LoopName << " " << o.b.LoopName;

    // One lane record serves all three calls: 2-5 lies inside 0-10 and moves to lane 1, while
    // 20-30 is clear of it and goes back to lane 0.
    CFasWiringLayout::Lanes lanes;
    EXPECT_EQ(CFASMKXPXJHTCmd::AssignLane(0, 10, lanes), 0);
    EXPECT_EQ(CFASMKXPXJHTCmd::AssignLane(5, 2, lanes), 1);
    EXPECT_EQ(CFASMKXPXJHTCmd::AssignLane(20, 30, lanes), 0);
}

// The command's device rectangle posted: the id is the rectangle's (as wide
// as the device's ports at the pitch, the module height), its texts beside.
TEST_F(CFasWiringLayoutDrawTest, TheCommandsDeviceBoxIsPostedAndAnsweredByItsRectangle)
{
    const CFASMKXPXJHTCmd command;
    const cad::ObjectId id = command.DrawDeviceBox({1000, 500, 0}, WiringRow(L"防火阀", L"FV1", 2, 1), 400);
    // Opening the id as a polyline is itself a check: it fails if the id answered belongs to one
    // of the texts.
    cad::ObjectGuard<cad::Polyline> rectangle(id, cad::OpenMode::forRead);
    ASSERT_TRUE(rectangle);
    cad::Extents3d extents;
    ASSERT_EQ(rectangle->getGeomExtents(extents), cad::Status::ok);
    EXPECT_NEAR(extents.minPoint().x, 1000, 1e-6);
    EXPECT_NEAR(extents.maxPoint().x - extents.minPoint().x, 3 * 400, 1e-6);
    rectangle.close();
    std::vector<std::wstring> texts;
    for (const cad::ObjectId& text : idsOf<cad::Text>())
        texts.push_back(cad::ObjectGuard<cad::Text>(text, cad::OpenMode::forRead)->textString());
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"防火阀", L"FV1", L"0m"}));
}

// The collection keeps the drawing's boxes for the drawing steps, and one
// box's diagram is posted with its devices' rows.
TEST_F(CFasWiringLayoutDrawTest, TheCommandCollectsTheBoxesAndDrawsOneOfThem)
{
    const CDeviceIdentity box = AddModuleBox({}, L"", 0, {AddressModule(1, 1, 2)}, L"MX", 1);
    AddFas(L"防火阀", 4, L"FV", 1, box, L"MK", 1, 10);
    CFASMKXPXJHTCmd command;
    std::vector<std::wstring> report;
    command.CollectBoxes(report);
    // The sizes are asserted before the indexing, both here and for the drawing step below, which
    // uses the first box.
    ASSERT_EQ(command.GetBoxes().size(), 1u);
    ASSERT_EQ(command.GetBoxes()[0].Modules.size(), 1u);
    EXPECT_EQ(command.GetBoxes()[0].Modules[0].Devices.size(), 1u);

    // The box is drawn from the command's own collection, so CollectBoxes must have run first.
    command.DrawBox({0, 0, 0}, command.GetBoxes()[0]);
    bool labelled = false;
    for (const cad::ObjectId& text : idsOf<cad::Text>())
        labelled = labelled || cad::ObjectGuard<cad::Text>(text, cad::OpenMode::forRead)->textString() == L"FV1";
    EXPECT_TRUE(labelled);
}
