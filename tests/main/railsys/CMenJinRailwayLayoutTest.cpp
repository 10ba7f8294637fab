/*
 * Checks the railway access control drawing from the reading of the star (core switch, access
 * switches, controllers, doors) to the finished entities. Devices, cabled links and rooms are
 * stored first; CollectStar then turns the station model and the topology into switch records or
 * gives a refusal, and DrawSystem lays those records out. Geometry is read from a recording pen,
 * the order in model space from a database pen after its Post. The command is run as a whole as
 * well, for its refusals and its notes, against a topology file saved for that run.
 */
#include "main/railsys/CMenJinRailwayLayout.h"

#include "main/railsys/CMenJinCombinedDrawings.h"
#include "main/railsys/CMenJinRailwaySystemDrawingCmd.h"
#include "main/railsys/MenJinDrawingTestSupport.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"
#include "main/topology/LinkDialogTestSupport.h"

#include "common/drawing/CDatabasePen.h"

#include "host/database/entities/Line.h"
#include "host/database/entities/Text.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Semicolons part the cables and commas the fields of one. This gives the single item 1*CAT6, and
// the door text below two items, which fill both halves of a door's label.
const wchar_t* const kNetworkCable = L"网线,CAT6,1";
const wchar_t* const kDoorCables = L"信号线,RVVP-4x1.0,1;电源线,RVV-2x1.0,1";

using RailwayAccessLayout = CMenJinRailwayLayout;

class CMenJinRailwayLayoutTest : public MenJinDrawingTest {
protected:
    // The model of the drawing as the command reads it.
    static CStationModel model() { return CStationModel(CSystemDrawingPreamble::ReadDevicesInRooms()); }
    // Fills core and switches through the references; the tests go on to use them only after the
    // refusal has come back as none.
    RailwayAccessLayout::Refusal collect(const CStationModel& stationModel, CDevice& core,
                                         std::vector<CMenJinSwitchInfo>& switches)
    {
        return RailwayAccessLayout(stationModel).CollectStar(topology_, core, switches);
    }
    // The command run on the drawing saved beside its topology, the point
    // at the origin (or as the answer gives it).
    void execute()
    {
        CMenJinRailwaySystemDrawingCmd command;
        execute(command, L"0,0\n");
    }
    // Gives the drawing a file name beside a saved topology of the same stem, queues the answer
    // and runs the command. The command stays with the caller, who can go on using what the run
    // has left in it.
    void execute(CMenJinRailwaySystemDrawingCmd& command, const std::wstring& point)
    {
        const std::filesystem::path folder = LinkDialogSupport::ScratchFolder();
        // ASSERT leaves just this function, which has to be void for it; the calling test goes on.
        ASSERT_TRUE(topology_.SaveToFile(cad::fromFsPath(folder / "plan.tpg")));
        doc_->setFileName(cad::fromFsPath(folder / "plan.dxf"), true);
        // The answer has to be waiting before Execute, which asks for the point while it runs.
        answers(point);
        command.Execute();
        // The topology map is a single instance shared by the whole process. Emptying it and
        // marking it as not loaded keeps this run's graph out of the next one.
        CTopologyMap::GetInstance().ClearGraph();
        CTopologyMap::GetInstance().SetLoaded(false);
        std::filesystem::remove_all(folder);
    }
};

TEST_F(CMenJinRailwayLayoutTest, TheStarNeedsOneCoreAnAccessSwitchAndCablesToEveryDoor)
{
    struct Case {
        const char* what;
        std::function<void()> furnish;
        RailwayAccessLayout::Refusal refusal;
    };
    // A whole star of one device per level, each linked to the level above it. Only the door's
    // cables vary, so the last two cases differ in nothing else.
    const auto star = [this](const wchar_t* doorCables) {
        const Placed core = place(5501, L"HX", false), access = place(5502, L"JR", false);
        const Placed controller = place(5503, L"MC", true);
        link(access, core, L"", 1, kNetworkCable);
        link(controller, access, L"", 1, kNetworkCable);
        link(place(5514, L"MJ", true), controller, L"", 1, doorCables);
    };
    // The third case has one core and a cabled link, so neither of these can be the ground for its
    // refusal: what hangs on the core is a 5503, where a 5502 is wanted.
    const Case cases[] = {
        {"no core switch", [this] { place(5502, L"JR", false); }, RailwayAccessLayout::Refusal::notOneCore},
        {"two core switches", [this] { place(5501, L"HX1", false), place(5501, L"HX2", false); },
         RailwayAccessLayout::Refusal::notOneCore},
        {"a controller on the core switch is no access switch",
         [this] { link(place(5503, L"MC", true), place(5501, L"HX", false), L"", 1, kNetworkCable); },
         RailwayAccessLayout::Refusal::noAccessSwitch},
        {"a door without cables", [&] { star(L""); }, RailwayAccessLayout::Refusal::linkWithoutCables},
        {"a complete star", [&] { star(kDoorCables); }, RailwayAccessLayout::Refusal::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // Runs after SetUp, since it places its devices in the renewed drawing.
        c.furnish();
        CDevice core;
        std::vector<CMenJinSwitchInfo> switches;
        EXPECT_EQ(collect(model(), core, switches), c.refusal);
    }
}

TEST_F(CMenJinRailwayLayoutTest, TheCommandWordsItsRefusalsAndWantsTheLibrarysControlledDoorDrawing)
{
    // Two core switches stop the command at the star, before it asks for anything.
    place(5501, L"HX1", false);
    place(5501, L"HX2", false);
    execute();
    EXPECT_EQ(ShownMessageBoxes(), std::vector<std::wstring>{L"本图应当有且只有一个旅服核心交换机."});
    EXPECT_FALSE(printed(L"指定系统图的插入点")) << "refused before the point is asked";

    TearDown();
    SetUp();
    // One core with one cabled access switch is enough of a star to get past the first check, even
    // without a controller or a door, so the refusal that follows is about the library file.
    const Placed core = place(5501, L"HX", false), access = place(5502, L"JR", false);
    link(access, core, L"", 1, kNetworkCable);
    execute();
    EXPECT_TRUE(entitiesOf<OstrelDeviceRect>().empty()) << "nothing is drawn";
    const std::vector<std::wstring> boxes = ShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // Only the start and the end of the message are compared, as the folder between them depends
    // on where the tests run.
    EXPECT_TRUE(boxes[0].starts_with(L"文件\"") && boxes[0].ends_with(L"组合设备/国铁门禁受控设备.dwg\"缺失,请确认."))
        << cad::toAnsi(boxes[0]);
}

TEST_F(CMenJinRailwayLayoutTest, DoorsAreGroupedByTheirControllersRoomsInOrderOfFirstAppearance)
{
    // Hall and HALL are two areas whose names differ in case alone. The doors at x = 500 and 4500
    // fall into them, the one at 2500 into Office.
    addRoom(L"Hall", 0, 0, 1000, 1000);
    addRoom(L"Office", 2000, 0, 3000, 1000);
    addRoom(L"HALL", 4000, 0, 5000, 1000);
    const Placed core = place(5501, L"HX", false), access = place(5502, L"JR", false);
    const Placed controller = place(5503, L"MC", true);
    link(access, core, L"", 1, kNetworkCable, 40);
    link(controller, access, L"", 1, kNetworkCable, 30);
    const Placed first = place(5514, L"MJ1", true, {500, 500, 0}), second = place(5514, L"MJ2", true, {2500, 500, 0});
    const Placed third = place(5514, L"MJ3", true, {4500, 500, 0});
    link(first, controller, L"", 1, kDoorCables, 10);
    link(second, controller, L"", 2, kDoorCables, 20);
    link(third, controller, L"", 3, kDoorCables, 30);
    CDevice coreDevice;
    std::vector<CMenJinSwitchInfo> switches;
    ASSERT_EQ(collect(model(), coreDevice, switches), RailwayAccessLayout::Refusal::none);
    ASSERT_EQ(switches.size(), 1u);
    ASSERT_EQ(switches[0].m_controllers.size(), 1u);
    const CMenJinControllerInfo& info = switches[0].m_controllers[0];
    // The spelling met first is kept, and the third door adds no name of its own.
    EXPECT_EQ(info.m_roomNames, (std::vector<std::wstring>{L"Hall", L"Office"})) << "one room whatever its case";
    ASSERT_EQ(info.m_deviceLinks.size(), 3u);
    // Index 1 is still the Office door with its 20: the links keep their own order here. Sorted by
    // room, the third door with 30 would have come second.
    EXPECT_DOUBLE_EQ(info.m_deviceLinks[1].m_dLength, 20.0);
    EXPECT_EQ(info.m_deviceLinks[1].m_cables.size(), 2u);
    // The length of the switch's own link to the core, not of the controller's 30 below it.
    EXPECT_DOUBLE_EQ(switches[0].m_link.m_dLength, 40.0);
}

TEST_F(CMenJinRailwayLayoutTest, SwitchColumnsControllersAndFramedDoorsWithTheirTwoListLabels)
{
    // Controller symbols 100 across at drawing scale 1: Wc = Hc = 100. The
    // door drawing is 600 x 800 with its connection points at its top and
    // bottom.
    const std::wstring door =
        combinedDrawing(L"door", 600, 800, {{L"连接点A", {0, 400, 0}}, {L"连接点B", {0, -400, 0}}});
    combinedDrawing(L"reference", 10, 10, {});
    // The rename reads the old path from files_, so the entry is changed only afterwards; it then
    // names the file that really exists.
    std::filesystem::rename(files_.back(), files_.back().parent_path() / "国铁门禁受控设备.dxf");
    files_.back() = files_.back().parent_path() / "国铁门禁受控设备.dxf";
    // This room holds the core switch at (0, 41000), which puts its name in the brackets of the
    // core's box. The access switches lie in no room, so theirs stay empty.
    addRoom(L"机房", -1000, 40000, 1000, 42000);
    addRoom(L"站厅", 0, 50000, 1000, 51000);
    addRoom(L"办公室", 2000, 50000, 3000, 51000);
    const Placed core = place(5501, L"HX", false, {0, 41000, 0});
    const Placed s1 = place(5502, L"JR1", false), s2 = place(5502, L"JR2", false);
    // A 5513 is collected as a controller like the 5503s: its link label, 32m, is expected below
    // though it has no door.
    const Placed k1 = place(5503, L"MC1", true), k2 = place(5513, L"SC2", true), k3 = place(5503, L"MC3", true);
    // Each link and door has a length of its own, so a label found by its text can belong to one
    // of them alone.
    link(s1, core, L"", 1, kNetworkCable, 41);
    link(s2, core, L"", 2, kNetworkCable, 42);
    link(k1, s1, L"", 1, kNetworkCable, 31);
    link(k2, s1, L"", 2, kNetworkCable, 32);
    link(k3, s2, L"", 1, kNetworkCable, 33);
    // The office door is linked between the two hall doors, so the drawn order shows whether doors
    // are brought together by room.
    const Placed hall1 = place(5514, L"MJ1", true, {500, 50500, 0}),
                 office = place(5514, L"MJ2", true, {2500, 50500, 0});
    const Placed hall2 = place(5514, L"MJ3", true, {600, 50500, 0});
    const Placed single = place(5514, L"MJ4", true), none = place(5514, L"MJ5", true);
    for (const Placed& d : {hall1, office, hall2, single, none})
        useCombined(d, door);
    link(hall1, k1, L"", 1, kDoorCables, 11);
    link(office, k1, L"", 2, kDoorCables, 12);
    link(hall2, k1, L"", 3, kDoorCables, 13);
    // One cable item, where the other doors have two, and on the next door a text without the
    // comma fields, which gives no item at all.
    link(single, k3, L"", 1, L"信号线,RVVP-4x1.0,2", 14);
    link(none, k3, L"", 2, L"不成规格", 15);

    // Kept in a variable, since both the layout and the combined drawings are built on it and are
    // used to the end of the test.
    const CStationModel stationModel = model();
    const RailwayAccessLayout layout(stationModel);
    CDevice coreDevice;
    std::vector<CMenJinSwitchInfo> switches;
    ASSERT_EQ(layout.CollectStar(topology_, coreDevice, switches), RailwayAccessLayout::Refusal::none);
    double controllerWidth = 0.0, controllerHeight = 0.0;
    // Asserted before going on, because each expected coordinate below is worked out from this
    // size.
    layout.ControllerSize(1, controllerWidth, controllerHeight);
    ASSERT_DOUBLE_EQ(controllerWidth, 100.0);
    ASSERT_DOUBLE_EQ(controllerHeight, 100.0);
    CMenJinCombinedDrawings combined(stationModel);
    CRecordingPen pen;
    const std::vector<CMenJinNote> notes = layout.DrawSystem(
        coreDevice, switches, {{0, 0, 0}, CMenJinDrawingStyle::OfWorkingDrawing(), 1}, combined, pen);

    // The drawing's proportions over the controller symbol's size: the
    // rectangles 0.8388 Wc wide, the core switch as high over the symbol as
    // 19927 over 1011 (19.7101879...), every access switch 0.687 of the core.
    const double Wc = 100.0, Hc = 100.0;
    // In numbers: Wr = 83.88, Hr about 1971.02 and Hs about 1354.09.
    const double Wr = 0.8388 * Wc, Hr = 19927.0 / 1011.0 * Hc, Hs = 0.687 * Hr;
    const auto rects = boxesOf(pen);
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0].name, L"设备HX(机房)");
    EXPECT_TRUE(rects[0].centre.isEqualTo({0, 0, 0}));
    EXPECT_NEAR(rects[0].height, Hr, 1e-9);
    // Half the difference in height lifts the access switch until its top is level with the
    // core's. With the figures above, Q1 is at about (335.52, 308.46).
    const cad::Point3d Q1(4 * Wr, 0.5 * Hr - 0.5 * Hs, 0);
    EXPECT_EQ(rects[1].name, L"设备JR1()");
    EXPECT_TRUE(rects[1].centre.isEqualTo(Q1));
    // The first switch's controllers end 15 Wc right of their column, 10 Wc
    // right of the switch: the second switch opens 3 Wr further.
    const cad::Point3d Q2(Q1.x + 1000 + 1500 + 3 * Wr, Q1.y, 0);
    EXPECT_TRUE(rects[2].centre.isEqualTo(Q2));

    // Looks for the straight line from the left edge of the first switch to the right edge of the
    // core, in that direction; other lines, such as the controllers' fans, are passed over.
    bool firstSwitchLine = false;
    for (const cad::Line* line : pen.OfType<cad::Line>()) {
        firstSwitchLine = firstSwitchLine || (line->startPoint().isEqualTo({Q1.x - 0.5 * Wr, Q1.y, 0}) &&
                                              line->endPoint().isEqualTo({0.5 * Wr, Q1.y, 0}));
    }
    EXPECT_TRUE(firstSwitchLine);
    // Hs below the switch centre is the row of the first door, and the route runs another 2 Wr =
    // 167.76 under that, at about -1213.39. It therefore passes beneath the first switch's column
    // before it rises 2.5 Wr left of the second switch.
    const double belowY = 0.5 * Hr - 1.5 * Hs - 2 * Wr;
    EXPECT_TRUE(hasPolyline(pen, {{0.5 * Wr, -0.3 * Hr, 0},
                                  {Q1.x, -0.3 * Hr, 0},
                                  {Q1.x, belowY, 0},
                                  {Q2.x - 2.5 * Wr, belowY, 0},
                                  {Q2.x - 2.5 * Wr, Q2.y, 0},
                                  {Q2.x - 0.5 * Wr, Q2.y, 0}}))
        << "the second switch is routed below the first column";

    // K1's doors: the hall's two, then the office's, 7 Hc apart upwards from
    // Hs below the switch centre.
    const double x = Q1.x + 1000, Y = Q1.y - Hs;
    std::vector<std::pair<std::wstring, cad::Point3d>> roomTexts;
    for (const cad::Text* text : pen.OfType<cad::Text>()) {
        roomTexts.emplace_back(text->textString(), text->alignmentPoint());
    }
    // Both hall doors come first although the office door was linked second. The rows are 700
    // apart, with the text 200 above each; the doors MJ4 and MJ5, which lie in no room, add none.
    const std::vector<std::pair<std::wstring, cad::Point3d>> expectedRooms{
        {L"站厅", {x + 1230, Y + 200, 0}}, {L"站厅", {x + 1230, Y + 900, 0}}, {L"办公室", {x + 1230, Y + 1600, 0}}};
    ASSERT_EQ(roomTexts.size(), expectedRooms.size());
    for (std::size_t i = 0; i < roomTexts.size(); ++i) {
        EXPECT_EQ(roomTexts[i].first, expectedRooms[i].first) << i;
        EXPECT_TRUE(roomTexts[i].second.isEqualTo(expectedRooms[i].second)) << i;
    }
    // The door beside the symbol turns under it; the doors above drop to it.
    EXPECT_TRUE(hasPolyline(pen, {{x + 400, Y - 300, 0}, {x + 400, Y + 20, 0}, {x + 50, Y + 20, 0}}));
    // The first door's copy has its origin at Y + 100, so its connection points are 400 above and
    // below, at Y + 500 and Y - 300. The line before starts from the lower one, this one from the
    // upper.
    EXPECT_TRUE(
        hasPolyline(pen, {{x + 400, Y + 500, 0}, {x + 350, Y + 500, 0}, {x + 350, Y + 50, 0}, {x + 50, Y + 50, 0}}));
    // The second door's origin is 700 higher, at Y + 800. Its lower connection point, at Y + 400,
    // drops to the top of the symbol at Y + 100.
    EXPECT_TRUE(hasPolyline(pen, {{x + 400, Y + 400, 0}, {x + 25, Y + 400, 0}, {x + 25, Y + 100, 0}}));
    // Each door's drawing is copied 4 Wc right of its controller's column,
    // one symbol height above the door's row, every door included (the one
    // whose cables give no item too); the markers are dropped from the
    // copies once read.
    const double Y2 = Q2.y - Hs;
    // Listed in drawing order: hall, hall, office at steps of 700, then the two doors of the
    // second switch's controller, whose column is also 1000 right of its switch.
    const std::vector<cad::Point3d> expectedCopies{{x + 400, Y + 100, 0},
                                                   {x + 400, Y + 800, 0},
                                                   {x + 400, Y + 1500, 0},
                                                   {Q2.x + 1400, Y2 + 100, 0},
                                                   {Q2.x + 1400, Y2 + 800, 0}};
    const std::vector<cad::Point3d> copies = copyOrigins(pen);
    ASSERT_EQ(copies.size(), expectedCopies.size());
    for (std::size_t i = 0; i < copies.size(); ++i)
        EXPECT_TRUE(copies[i].isEqualTo(expectedCopies[i])) << i;
    expectOnlyTheBoxesKept(pen);

    const auto labels = labelsByText(pen);
    // A door's label sits at its upper connection point, 400 above the origin of its copy: 100 +
    // 400, 800 + 400, 1500 + 400. With a single item the first half stays empty and the item
    // follows the slash. The 42m label is centred on the first stretch of the route, between the
    // core's right edge and Q1.x.
    const std::pair<const wchar_t*, cad::Point3d> expectedLabels[] = {
        {L"1*RVVP-4x1.0-11m / 1*RVV-2x1.0-11m", {x + 400, Y + 500, 0}},
        {L"1*RVVP-4x1.0-13m / 1*RVV-2x1.0-13m", {x + 400, Y + 1200, 0}},
        {L"1*RVVP-4x1.0-12m / 1*RVV-2x1.0-12m", {x + 400, Y + 1900, 0}},
        {L" / 2*RVVP-4x1.0-14m", {Q2.x + 1400, Q2.y - Hs + 500, 0}},
        {L"1*CAT6-42m", {0.5 * (0.5 * Wr + Q1.x), -0.3 * Hr, 0}},
    };
    for (const auto& [text, at] : expectedLabels) {
        // Stops here when the text is missing, as at() on the next line would throw.
        ASSERT_TRUE(labels.count(text)) << cad::toAnsi(text);
        EXPECT_TRUE(labels.at(text).isEqualTo(at)) << cad::toAnsi(text);
    }
    EXPECT_TRUE(labels.count(L"1*CAT6-31m") && labels.count(L"1*CAT6-32m") && labels.count(L"1*CAT6-33m"))
        << "each controller's link is labelled on its fan line";
    EXPECT_FALSE(labels.count(L"1*CAT6-41m")) << "the first switch's link has no label";
    // Four door labels, three controller links and the second switch's link make the eight.
    EXPECT_EQ(labels.size(), 8u) << "a door whose cables give no item has no label";
    const auto singleSpec = [](const CMenJinNote& note) { return note.m_kind == CMenJinNote::Kind::singleCableSpec; };
    EXPECT_EQ(notes.size(), 2u);
    // Two notes for the two doors of the second switch's controller, the ones without a pair of
    // cables; as the total is two as well, no note of another kind has come up.
    EXPECT_EQ(std::count_if(notes.begin(), notes.end(), singleSpec), 2) << "the doors whose links give one model";
}

TEST_F(CMenJinRailwayLayoutTest, EachDoorsCombinedDrawingStandsInModelSpaceBetweenWhatWasDrawnBeforeAndAfterIt)
{
    // The door drawing is a 600 x 800 box; the frame around a door is
    // 12 Wc x 6 Hc = 1200 x 600.
    const std::wstring door =
        combinedDrawing(L"door", 600, 800, {{L"连接点A", {0, 400, 0}}, {L"连接点B", {0, -400, 0}}});
    addRoom(L"站厅", 0, 50000, 1000, 51000);
    const Placed core = place(5501, L"HX", false), access = place(5502, L"JR", false);
    const Placed controller = place(5503, L"MC", true);
    link(access, core, L"", 1, kNetworkCable, 41);
    link(controller, access, L"", 1, kNetworkCable, 31);
    const Placed first = place(5514, L"MJ1", true, {500, 50500, 0}),
                 second = place(5514, L"MJ2", true, {600, 50500, 0});
    for (const Placed& d : {first, second}) {
        useCombined(d, door);
        // The orders 1 and 2 put the first door before the second under the same controller.
        link(d, controller, L"", d.entityId == first.entityId ? 1 : 2, kDoorCables, 10);
    }
    const CStationModel stationModel = model();
    const RailwayAccessLayout layout(stationModel);
    CDevice coreDevice;
    std::vector<CMenJinSwitchInfo> switches;
    ASSERT_EQ(layout.CollectStar(topology_, coreDevice, switches), RailwayAccessLayout::Refusal::none);
    // Counts what placing the devices has put in model space, so that the walk below can begin
    // behind it.
    const std::size_t before = CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size();
    CMenJinCombinedDrawings combined(stationModel);
    CDatabasePen pen;
    layout.DrawSystem(coreDevice, switches, {{0, 0, 0}, CMenJinDrawingStyle::OfWorkingDrawing(), 1}, combined, pen);
    // The entities are looked up in model space after this call, which hands over what the pen has
    // collected.
    pen.Post();

    // Model space from the drawing's start: r the rectangles, s the
    // controller's symbol, D a door's drawing, F a frame, t a room text.
    std::wstring order;
    // The ids are taken in the order of model space, which is what the string built from them
    // records.
    const cad::ObjectIdArray all = CDwgDatabaseUtil::GetAllEntityIds(nullptr, db());
    for (std::size_t i = before; i < all.size(); ++i) {
        cad::ObjectGuard<cad::Entity> entity(all[i], cad::OpenMode::forRead);
        cad::Extents3d extents;
        entity->getGeomExtents(extents);
        const double width = extents.maxPoint().x - extents.minPoint().x;
        // The two kinds of polyline are told apart by width alone: 600 for the door drawing, 1200
        // for the frame. Cable runs and labels match no branch and leave no letter.
        if (OstrelDeviceRect::cast(entity.object()))
            order += L'r';
        else if (cad::BlockReference::cast(entity.object()))
            order += L's';
        else if (cad::Text::cast(entity.object()))
            order += L't';
        else if (cad::Polyline::cast(entity.object()) && std::abs(width - 600) < 1e-6)
            order += L'D';
        else if (cad::Polyline::cast(entity.object()) && std::abs(width - 1200) < 1e-6)
            order += L'F';
    }
    // Two boxes and one controller symbol, then for each door its drawing, its frame and its room
    // text, with one door finished before the next begins.
    EXPECT_EQ(order, L"rrsDFtDFt");
    // The connection point markers that came with the door drawings must not stay behind in the
    // posted copies.
    EXPECT_EQ(markedEntities(), 0u);
}

// The command's step after its run has read the drawing (the point
// cancelled): the star posted at the run's point, the origin, and what the
// layout met printed.
TEST_F(CMenJinRailwayLayoutTest, TheCommandsDrawSystemPostsTheStarAndPrintsTheNotes)
{
    addRoom(L"机房", -1000, 40000, 1000, 42000);
    const Placed core = place(5501, L"HX", false, {0, 41000, 0}), access = place(5502, L"JR", false);
    const Placed controller = place(5503, L"MC", true);
    link(access, core, L"", 1, kNetworkCable, 40);
    link(controller, access, L"", 1, kNetworkCable, 30);
    // This door gets no combined drawing, unlike those of the tests above, which is what the note
    // at the end reports.
    link(place(5514, L"MJ", true), controller, L"", 1, kDoorCables, 10);
    CMenJinRailwaySystemDrawingCmd command;
    // The run goes as far as the point and stops there, leaving the command with what it has read;
    // DrawSystem is then called on that same command.
    execute(command, L"*cancel*\n");
    EXPECT_TRUE(entitiesOf<OstrelDeviceRect>().empty());

    CDevice coreDevice;
    std::vector<CMenJinSwitchInfo> switches;
    // Reads the star from the fixture's own topology, as execute has already emptied the shared
    // one.
    ASSERT_EQ(collect(model(), coreDevice, switches), RailwayAccessLayout::Refusal::none);
    command.DrawSystem(coreDevice, switches);
    // Both switches are drawn in spite of the door that cannot be: a missing door drawing gives a
    // note and does not stop the star.
    const std::vector<Box> rects = boxes();
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].name, L"设备HX(机房)");
    EXPECT_TRUE(rects[0].centre.isEqualTo({0, 0, 0}));
    EXPECT_EQ(rects[1].name, L"设备JR()");
    EXPECT_TRUE(printed(L"\n设备\"设备MJ-MJ\"没有组合设备属性, 无法绘制."));
}

} // namespace
