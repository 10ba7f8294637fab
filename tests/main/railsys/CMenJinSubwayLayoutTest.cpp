/*
 * Checks how the loops of access controllers and power modules become a subway system drawing,
 * from collecting the links to the final coordinates. Tests place devices, name loops and link
 * devices to them, then read a station model back from the drawing. CollectLoops joins that model
 * with the topology, IndexAcsLoops maps devices to a loop, and DrawSystem turns the result into
 * boxes, lines, labels and copies that a recording pen holds for comparison. Devices have to be
 * placed and linked before the model is read. Other tests run the whole command with the topology
 * saved beside the drawing.
 */
#include "main/railsys/CMenJinSubwayLayout.h"

#include "main/railsys/CMenJinCombinedDrawings.h"
#include "main/railsys/CMenJinSubwaySystemDrawingCmd.h"
#include "main/railsys/MenJinDrawingTestSupport.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"
#include "main/topology/LinkDialogTestSupport.h"

#include "host/database/entities/Text.h"

#include <gtest/gtest.h>

namespace {

// The fields are type, specification and count, and semicolons separate several cables. A loop
// label is built from count, specification and total length, so this cable on 12 m of loop reads
// 1*4x1.0-12m, without the type.
const wchar_t* const kAcsCables = L"RVVP,4x1.0,1";
const wchar_t* const kPowerCables = L"RVV,2x1.5,1";

using MetroAccessLayout = CMenJinSubwayLayout;

class CMenJinSubwayLayoutTest : public MenJinDrawingTest {
protected:
    // The model of the drawing as the command reads it.
    static CStationModel model() { return CStationModel(CSystemDrawingPreamble::ReadDevicesInRooms()); }
    // The loops of the devices of a type as the command collects them.
    std::vector<CMenJinLoopDevice> loopsOf(const CStationModel& stationModel, int type,
                                           std::vector<std::wstring>& lines, bool expected = true)
    {
        std::vector<CMenJinLoopDevice> loopDevices;
        // EXPECT is used because an ASSERT cannot return from a function with a result. The report
        // lines go into the caller's vector, so one vector can gather them over several calls.
        EXPECT_EQ(MetroAccessLayout(stationModel)
                      .CollectLoops(stationModel.GetDevicesOfType(type), topology_, loopDevices, lines),
                  expected);
        return loopDevices;
    }
    // A combined drawing 1000 x 600 with its four connection points on its
    // sides, half its height from its origin.
    std::wstring fourPointDrawing()
    {
        return combinedDrawing(L"full", 1000, 600,
                               {{L"ACS入接点", {0, 300, 0}},
                                {L"Power入接点", {0, -300, 0}},
                                {L"ACS出接点", {1000, 300, 0}},
                                {L"Power出接点", {1000, -300, 0}}});
    }
    // The command run on the drawing saved beside its topology; the point
    // is cancelled.
    void execute()
    {
        // Serves the tests that need nothing from the command afterwards. The overload below takes
        // the caller's command, so that its state after the run can still be used.
        CMenJinSubwaySystemDrawingCmd command;
        execute(command);
    }
    void execute(CMenJinSubwaySystemDrawingCmd& command)
    {
        const std::filesystem::path folder = LinkDialogSupport::ScratchFolder();
        // The topology and the drawing share the folder and the stem "plan". The drawing gets its
        // file name before Execute, because the name is what ties it to the saved topology.
        ASSERT_TRUE(topology_.SaveToFile(cad::fromFsPath(folder / "plan.tpg")));
        doc_->setFileName(cad::fromFsPath(folder / "plan.dxf"), true);
        answers(L"*cancel*\n");
        command.Execute();
        // CTopologyMap is a single instance that outlives the command. Without this reset a later
        // run in the same process would start with this test's graph marked as loaded.
        CTopologyMap::GetInstance().ClearGraph();
        CTopologyMap::GetInstance().SetLoaded(false);
        std::filesystem::remove_all(folder);
    }
    // The drawing at the origin into the pen, the combined-device drawings
    // read into combined.
    static std::vector<CMenJinNote> draw(const std::vector<CMenJinLoopDevice>& powers,
                                         const std::vector<CMenJinLoopDevice>& controllers,
                                         CMenJinCombinedDrawings& combined, const CStationModel& stationModel,
                                         CRecordingPen& pen)
    {
        // The insertion point is the origin, so the coordinates expected by the tests can be read
        // directly as offsets from it.
        return MetroAccessLayout(stationModel)
            .DrawSystem(powers, controllers, MetroAccessLayout::IndexAcsLoops(controllers),
                        {{0, 0, 0}, CMenJinDrawingStyle::OfWorkingDrawing()}, combined, pen);
    }
};

TEST_F(CMenJinSubwayLayoutTest, LaterLinksWithOtherCablesThanTheLoopsFirstAreReported)
{
    const Placed power = place(5510, L"AP1", false);
    loops(power, {L"P1", L"P2"});
    std::vector<Placed> devices;
    // The first link sets the reference, and each other entry changes one thing: the count (the
    // same cable twice), the type alone, the specification alone. Only the count and the
    // specification are expected in the report, so IO2 and IO4 appear and IO3 does not.
    const wchar_t* cables[] = {L"RVV,2x1.5,1", L"RVV,2x1.5,1;RVV,2x1.5,1", L"RVS,2x1.5,1", L"RVV,2x2.5,1"};
    for (int i = 0; i < 4; ++i) {
        devices.push_back(place(5511, L"IO" + std::to_wstring(i + 1), true));
        // The lengths are 10, 20, 30 and 40, which gives the loop total of 100 checked below. The
        // differing cables do not keep a link out of the loop or out of its length.
        link(devices.back(), power, L"P1", i + 1, cables[i], 10.0 * (i + 1));
    }
    std::vector<std::wstring> lines;
    const auto loopDevices = loopsOf(model(), 5510, lines);
    ASSERT_EQ(loopDevices.size(), 1u);
    ASSERT_EQ(loopDevices[0].m_loops.size(), 2u);
    const CMenJinLoopInfo& loop = loopDevices[0].m_loops[0];
    EXPECT_EQ(loop.m_links.size(), 4u);
    EXPECT_DOUBLE_EQ(loop.m_dLength, 100.0) << "the routes of every link add up";
    // P2 has no links but keeps its place in m_loops, so the index of a loop follows the list of
    // names and not the list of used loops.
    EXPECT_TRUE(loopDevices[0].m_loops[1].m_links.empty());
    // Twice the cable is a count of 2; another type alone is the same list.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], L"\"设备AP1(AP1)\"到\"设备IO2(IO2)\"之间的连接的线缆类型与回路\"P1\"首段连接的线缆类型不一致.");
    EXPECT_EQ(lines[1], L"\"设备AP1(AP1)\"到\"设备IO4(IO4)\"之间的连接的线缆类型与回路\"P1\"首段连接的线缆类型不一致.");
}

TEST_F(CMenJinSubwayLayoutTest, TheLoopReportIsWrittenOnlyWhenALaterLinkDiffers)
{
    for (const bool differ : {false, true}) {
        SCOPED_TRACE(differ ? "a later link differs" : "the loops agree");
        // Both cases share one test body, so the fixture is rebuilt by hand. Otherwise the second
        // case would find the devices and links of the first still in place.
        TearDown();
        SetUp();
        const std::filesystem::path report =
            cad::fsPath(CAppDirectoryUtility::GetOutputDirectory()) / "回路连接线规格不一致.txt";
        // The report lies in the output directory, outside the scratch folder that execute
        // removes. Deleting it first makes its existence afterwards depend on this run alone.
        std::filesystem::remove(report);
        const Placed controller = place(5509, L"ACS1", false), power = place(5510, L"AP1", false);
        const Placed x = place(5511, L"IO1", true), y = place(5511, L"IO2", true);
        loops(controller, {L"A1"});
        loops(power, {L"P1"});
        link(x, controller, L"A1", 1, kAcsCables, 5);
        link(y, controller, L"A1", 2, kAcsCables, 5);
        link(x, power, L"P1", 1, kPowerCables, 5);
        link(y, power, L"P1", 2, differ ? L"RVV,2x2.5,1" : kPowerCables, 5);
        execute();
        // The prompt is expected in both cases: differing cables are written to the report but do
        // not stop the command, unlike a link without cables.
        EXPECT_TRUE(printed(L"指定系统图的插入点")) << "the report comes before the point";
        EXPECT_EQ(std::filesystem::exists(report), differ);
        std::filesystem::remove(report);
    }
}

TEST_F(CMenJinSubwayLayoutTest, ALoopLinkWithoutCablesStopsTheCommandWithItsMessage)
{
    const Placed controller = place(5509, L"ACS1", false);
    place(5510, L"AP1", false);
    loops(controller, {L"A1"});
    link(place(5511, L"IO1", true), controller, L"A1", 1, kAcsCables);
    // The second link has the fault, so a loop whose first link is complete is still refused.
    // CollectLoops then returns false, which the helper checks through its last argument.
    link(place(5511, L"IO2", true), controller, L"A1", 2, L"");
    std::vector<std::wstring> lines;
    loopsOf(model(), 5509, lines, false);
    execute();
    // Comparing the whole list also proves that the message is shown once and that no other box
    // comes with it.
    EXPECT_EQ(ShownMessageBoxes(), std::vector<std::wstring>{L"请先完成所有连接关系中线缆的定义."});
    EXPECT_FALSE(printed(L"指定系统图的插入点")) << "refused before the point is asked";
}

TEST_F(CMenJinSubwayLayoutTest, EachDeviceIsLabelledWithTheFirstAcsLoopReachingIt)
{
    const Placed first = place(5509, L"ACS1", false), second = place(5509, L"ACS2", false);
    const Placed x = place(5511, L"IO1", true), y = place(5511, L"IO2", true), z = place(5511, L"IO3", true);
    loops(first, {L"A1", L"A2"});
    loops(second, {L"B1"});
    // IO2 is on A1 and again on A2, and A1 wins because it comes first among the controller's
    // loops. IO1 is only on A2, and IO3 shows that the second controller's loops are indexed too.
    link(y, first, L"A1", 1, kAcsCables, 7);
    link(x, first, L"A2", 1, kAcsCables, 7);
    link(y, first, L"A2", 2, kAcsCables, 7);
    link(z, second, L"B1", 1, kAcsCables, 9);
    std::vector<std::wstring> lines;
    const auto index = MetroAccessLayout::IndexAcsLoops(loopsOf(model(), 5509, lines));
    const std::map<std::wstring, std::wstring> expected{
        {x.identity.ToString(), L"A2"}, {y.identity.ToString(), L"A1"}, {z.identity.ToString(), L"B1"}};
    ASSERT_EQ(index.size(), expected.size());
    for (const auto& [device, loop] : expected)
        EXPECT_EQ(index.at(device).m_strName, loop) << "device " << cad::toAnsi(device);
    // The index carries the length of the whole loop, not of the link to the device: A2 has two
    // links of 7, so IO1 gets 14.
    EXPECT_DOUBLE_EQ(index.at(x.identity.ToString()).m_dLength, 14.0);
}

TEST_F(CMenJinSubwayLayoutTest, GroupsPairControllersWithPowerModulesAndChainTheirLoops)
{
    // Interface module symbols 100 across: Wm = Hm = 100. The combined
    // drawing is 1000 x 600 with its origin and markers on its sides
    // (extents 1100 x 700 with the marker circles): the power lines keep
    // 50 clear of those extents.
    const std::map<std::wstring, cad::Point3d> corners{{L"ACS入接点", {0, 300, 0}},
                                                       {L"power入接点", {0, -300, 0}},
                                                       {L"ACS出接点", {1000, 300, 0}},
                                                       {L"Power出接点", {1000, -300, 0}}};
    // The power entry marker is spelled with a small p here, yet the power feeds below are still
    // expected to end on it, so the case of that name must not matter.
    const std::wstring full = combinedDrawing(L"full", 1000, 600, corners);
    auto noAcsOut = corners;
    noAcsOut.erase(L"ACS出接点");
    const std::wstring partial = combinedDrawing(L"partial", 1000, 600, noAcsOut);
    // The room spans x from -1000 to 1000 and y from 49000 to 51000. Of the four devices only IO1
    // at (0, 50000) lies inside, which is why a single room text is expected at the end.
    addRoom(L"站厅", -1000, 49000, 1000, 51000);
    const Placed c1 = place(5509, L"ACS1", false), c2 = place(5509, L"ACS2", false);
    const Placed m1 = place(5510, L"AP1", false), m2 = place(5510, L"AP2", false);
    const Placed d1 = place(5511, L"IO1", true, {0, 50000, 0}), d2 = place(5511, L"IO2", true, {5000, 50000, 0});
    const Placed d3 = place(5511, L"IO3", true, {9000, 50000, 0}), d4 = place(5511, L"IO4", true, {9000, 50000, 0});
    for (const Placed& d : {d1, d2, d3})
        useCombined(d, full);
    // IO4 alone uses the drawing without the ACS exit marker. It has a row of its own, so the
    // missing ACS line can be told apart from the lines of complete devices.
    useCombined(d4, partial);
    loops(m1, {L"P1", L"P2"});
    loops(m2, {L"P1"});
    loops(c1, {L"A1", L"A2"});
    loops(c2, {L"A1"});
    // Each power loop makes a row: P1 holds IO1 and IO2, P2 holds IO4, and the second module's P1
    // holds IO3. The labels add up the links of a loop, so P1 shows 10 + 20 = 30 m and the ACS
    // loop A2 shows 5 + 7 = 12 m.
    link(d1, m1, L"P1", 1, kPowerCables, 10);
    link(d2, m1, L"P1", 2, kPowerCables, 20);
    link(d4, m1, L"P2", 1, kPowerCables, 8);
    link(d3, m2, L"P1", 1, kPowerCables, 6);
    link(d4, c1, L"A1", 1, kAcsCables, 4);
    link(d1, c1, L"A2", 1, kAcsCables, 5);
    link(d2, c1, L"A2", 2, kAcsCables, 7);

    const CStationModel stationModel = model();
    std::vector<std::wstring> lines;
    const auto powers = loopsOf(stationModel, 5510, lines), controllers = loopsOf(stationModel, 5509, lines);
    double moduleWidth = 0.0, moduleHeight = 0.0;
    MetroAccessLayout(stationModel).ModuleSize(moduleWidth, moduleHeight);
    EXPECT_DOUBLE_EQ(moduleWidth, 100.0);
    EXPECT_DOUBLE_EQ(moduleHeight, 100.0);
    CMenJinCombinedDrawings combined(stationModel);
    CRecordingPen pen;
    // No notes are expected even though IO4 lacks a marker and IO3 has no ACS loop: both leave out
    // part of the drawing without being reported.
    EXPECT_TRUE(draw(powers, controllers, combined, stationModel, pen).empty());

    // The second group starts 10 Hm below the lowest device of the first
    // group's last row: 1.5 drawing heights below its insertion point.
    const auto rects = boxesOf(pen);
    ASSERT_EQ(rects.size(), 4u);
    // Controllers and power modules pair up by position, with the module's box 1250 below the
    // controller's. The last row of the first group is inserted at y -1900. Going 1.5 x 700 down
    // gives -2950, and 10 Hm more gives -3950 for ACS2, hence -5200 for AP2.
    const std::pair<const wchar_t*, cad::Point3d> expectedRects[] = {{L"ACS (ACS1)", {0, 0, 0}},
                                                                     {L"电源模块 (AP1)", {0, -1250, 0}},
                                                                     {L"ACS (ACS2)", {0, -3950, 0}},
                                                                     {L"电源模块 (AP2)", {0, -5200, 0}}};
    for (std::size_t i = 0; i < rects.size(); ++i) {
        EXPECT_EQ(rects[i].name, expectedRects[i].first);
        EXPECT_TRUE(rects[i].centre.isEqualTo(expectedRects[i].second)) << i;
        EXPECT_DOUBLE_EQ(rects[i].height, 400.0);
    }
    // The trunks start at the right edge of a box centred on x = 0, so half the drawn width is
    // their first x. The width is read from the pen to keep the expected lines independent of it.
    const double a0 = rects[0].width / 2, q0 = rects[1].width / 2, a1 = rects[2].width / 2;

    struct Line {
        const char* what;
        cad::Point3dArray points;
    };
    // Device ends are the insertion point plus the marker. For the first copy at (3050, -400), the
    // ACS entry is y -400 + 300 = -100 and the power entry is y -700. The extents reach 50 beyond
    // the sides, so with the clearance of 50 the power line turns at x 2950 before the device and
    // 4150 after it.
    const Line expectedLines[] = {
        {"ACS feed of the first row", {{1000, 0, 0}, {3050, 0, 0}, {3050, -100, 0}}},
        {"ACS trunk on the bus", {{a0, 0, 0}, {1000, 0, 0}}},
        {"ACS chained to the second device", {{4050, -100, 0}, {4050, 0, 0}, {4600, 0, 0}, {4600, -100, 0}}},
        {"power feed clear of the device and its room text",
         {{1050, -1130, 0}, {2950, -1130, 0}, {2950, -700, 0}, {3050, -700, 0}}},
        {"power crossing of the first row", {{1050, -1130, 0}, {950, -1130, 0}}},
        {"power trunk on the bus", {{q0, -1130, 0}, {950, -1130, 0}}},
        {"power chained to the second device",
         {{4050, -700, 0}, {4150, -700, 0}, {4150, -1130, 0}, {4500, -1130, 0}, {4500, -700, 0}, {4600, -700, 0}}},
        {"power feed of the second row", {{1050, -2630, 0}, {2950, -2630, 0}, {2950, -2200, 0}, {3050, -2200, 0}}},
        {"power trunk down to the second row", {{q0, -1130, 0}, {750, -1130, 0}, {750, -2630, 0}, {950, -2630, 0}}},
        {"ACS feed of the second group", {{1000, -3950, 0}, {3050, -3950, 0}, {3050, -4050, 0}}},
        {"ACS trunk of the second group", {{a1, -3950, 0}, {1000, -3950, 0}}},
    };
    for (const Line& line : expectedLines)
        EXPECT_TRUE(hasPolyline(pen, line.points)) << line.what;
    // This is where the second row's ACS feed would run: its copy is inserted at y -1900, so the
    // entry marker lies at -1600. The row's power feed is still expected above.
    EXPECT_FALSE(hasPolyline(pen, {{1000, -1500, 0}, {3050, -1500, 0}, {3050, -1600, 0}}))
        << "a device lacking a marker gets no ACS line";

    // The ACS label names the loop that reaches the row's first device;
    // the device no ACS loop reaches gets none.
    const std::map<std::wstring, cad::Point3d> expectedLabels{{L"1*4x1.0-12m", {2025, 0, 0}},
                                                              {L"1*2x1.5-30m", {2000, -1130, 0}},
                                                              {L"1*2x1.5-8m", {2000, -2630, 0}},
                                                              {L"1*2x1.5-6m", {2000, -5080, 0}}};
    // Labels sit in the middle of their feed: x 2025 lies halfway between 1000 and 3050, and x
    // 2000 halfway between 1050 and 2950. The size check also proves that IO4's loop A1 and the
    // unreached IO3 leave no ACS label.
    const auto labels = labelsByText(pen);
    ASSERT_EQ(labels.size(), expectedLabels.size());
    for (const auto& [text, at] : expectedLabels) {
        ASSERT_TRUE(labels.count(text)) << cad::toAnsi(text);
        EXPECT_TRUE(labels.at(text).isEqualTo(at)) << cad::toAnsi(text);
    }
    // Each device's drawing is copied 15.5 Wm right of the previous one, 4 Hm
    // below its row's bus, in the order of the rows; its markers are dropped
    // once read.
    const std::vector<cad::Point3d> expectedCopies{
        {3050, -400, 0}, {4600, -400, 0}, {3050, -1900, 0}, {3050, -4350, 0}};
    const std::vector<cad::Point3d> copies = copyOrigins(pen);
    ASSERT_EQ(copies.size(), expectedCopies.size());
    for (std::size_t i = 0; i < copies.size(); ++i)
        EXPECT_TRUE(copies[i].isEqualTo(expectedCopies[i])) << i;
    expectOnlyTheBoxesKept(pen);
    std::vector<std::wstring> rooms;
    for (const cad::Text* text : pen.OfType<cad::Text>()) {
        rooms.push_back(text->textString());
        EXPECT_TRUE(text->alignmentPoint().isEqualTo({3550, -900, 0})) << "under the middle of the drawing";
        EXPECT_EQ(text->colorIndex(), 2);
    }
    EXPECT_EQ(rooms, std::vector<std::wstring>{L"站厅"});
}

TEST_F(CMenJinSubwayLayoutTest, ADeviceWithoutItsCombinedDrawingEndsTheDrawingKeepingWhatIsDrawn)
{
    const std::wstring full = fourPointDrawing();
    const Placed controller = place(5509, L"ACS1", false), power = place(5510, L"AP1", false);
    const Placed drawn = place(5511, L"IO1", true), bare = place(5511, L"IO2", true), later = place(5511, L"IO3", true);
    useCombined(drawn, full);
    useCombined(later, full);
    loops(controller, {L"A1"});
    loops(power, {L"P1", L"P2"});
    link(drawn, power, L"P1", 1, kPowerCables, 5);
    // The device without a drawing is second in its row, so there is something drawn before it and
    // a further loop after it.
    link(bare, power, L"P1", 2, kPowerCables, 5);
    link(later, power, L"P2", 1, kPowerCables, 5);
    const CStationModel stationModel = model();
    std::vector<std::wstring> lines;
    const auto powers = loopsOf(stationModel, 5510, lines), controllers = loopsOf(stationModel, 5509, lines);
    CMenJinCombinedDrawings combined(stationModel);
    CRecordingPen pen;
    const std::vector<CMenJinNote> notes = draw(powers, controllers, combined, stationModel, pen);

    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].m_kind, CMenJinNote::Kind::noCombinedDevice);
    // The note names the device by name and number joined with a hyphen, and the command puts this
    // text into its printed message.
    EXPECT_EQ(notes[0].m_strSubject, L"设备IO2-IO2");
    EXPECT_EQ(boxesOf(pen).size(), 2u);
    EXPECT_EQ(labelsByText(pen).size(), 1u) << "the first device's power feed stays";
    ASSERT_EQ(pen.Copies().size(), 1u) << "only the first device's drawing";
    expectOnlyTheBoxesKept(pen);
    // The same feed is expected in the test above, where the second row is drawn with a drawing of
    // this size. Its absence here shows that the layout stops instead of passing over the device.
    EXPECT_FALSE(hasPolyline(pen, {{1050, -2630, 0}, {2950, -2630, 0}, {2950, -2200, 0}, {3050, -2200, 0}}))
        << "nothing of the second row";
}

// The command's step after its run has read the drawing (the point
// cancelled): the groups posted at the run's point, the origin, and what the
// layout met printed.
TEST_F(CMenJinSubwayLayoutTest, TheCommandsDrawSystemPostsTheGroupsAndPrintsTheNotes)
{
    const std::wstring full = fourPointDrawing();
    const Placed controller = place(5509, L"ACS1", false), power = place(5510, L"AP1", false);
    const Placed drawn = place(5511, L"IO1", true), bare = place(5511, L"IO2", true);
    useCombined(drawn, full);
    loops(controller, {L"A1"});
    loops(power, {L"P1"});
    link(drawn, power, L"P1", 1, kPowerCables, 5);
    link(bare, power, L"P1", 2, kPowerCables, 5);
    CMenJinSubwaySystemDrawingCmd command;
    execute(command);
    // The cancelled point must leave the drawing without boxes, so the boxes counted below can
    // come only from the direct DrawSystem call.
    EXPECT_TRUE(entitiesOf<OstrelDeviceRect>().empty());

    // The run has cleared the shared topology, so the loops are collected again from the fixture's
    // own topology_ and a fresh model.
    const CStationModel stationModel = model();
    std::vector<std::wstring> lines;
    const auto powers = loopsOf(stationModel, 5510, lines), controllers = loopsOf(stationModel, 5509, lines);
    command.DrawSystem(powers, controllers, MetroAccessLayout::IndexAcsLoops(controllers));
    std::vector<std::pair<std::wstring, cad::Point3d>> rects;
    for (const Box& rect : boxes())
        rects.emplace_back(rect.name, rect.centre);
    EXPECT_EQ(rects, (std::vector<std::pair<std::wstring, cad::Point3d>>{{L"ACS (ACS1)", {0, 0, 0}},
                                                                        {L"电源模块 (AP1)", {0, -1250, 0}}}));
    EXPECT_TRUE(printed(L"\n设备\"设备IO2-IO2\"没有组合设备属性, 无法绘制."));
}

} // namespace
