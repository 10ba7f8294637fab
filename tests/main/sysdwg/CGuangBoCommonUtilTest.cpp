/*
 * Checks the generator of broadcast system drawings, from the plan's devices to the posted
 * entities. A test places loops, rooms and linked devices, then makes a generator on a station
 * model read at that moment, so what it is to see must be stored first. ReadLoops sorts the
 * controller's links into direct ones and loops; the room-group drawing gathers equal devices of a
 * room, while the rows drawing places them a given count to a row. The results are posted into the
 * same drawing and read back by kind, position, quantity and source identity.
 */
#include "main/sysdwg/CGuangBoCommonUtil.h"
#include "main/sysdwg/CGuangBoDeviceGroup.h"
#include "main/sysdwg/CGuangBoDeviceRoom.h"
#include "main/sysdwg/CGuangBoLoop.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/sysdwg/CTemplateDrawing.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CGcslItem.h"
#include "appcommon/CGcslXDataUtil.h"
#include "appcommon/DeviceDrawingTestSupport.h"
#include "main/topology/LinkDialogTestSupport.h"

#include "common/drawing/CDatabasePen.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "entities/device/OstrelDeviceRect.h"
#include "entities/device/OstrelRDRoom.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Hatch.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class GuangBoTest : public DeviceDrawingTest {
protected:
    void SetUp() override
    {
        DeviceDrawingTest::SetUp();
        // The rectangle class has to be registered and the hierarchy rebuilt before such an entity
        // can be opened as its own type.
        OstrelDeviceRect::rxInit();
        cad::RxClass::buildClassHierarchy();
        controller_ = AddDevice(L"输出控制器", 4, 1501);
        // Held gives a record to work on; the number reaches the project when it is stored again.
        // Messages then name the controller GB1.
        CDevice numbered = Held(controller_);
        numbered.number = CDeviceNumber(L"GB", 1, 1, L"");
        Store(numbered);
    }

    // A square block, its base point in the middle.
    cad::ObjectId squareBlock(const wchar_t* name, double side)
    {
        auto* outline = new cad::Polyline();
        const double s = side / 2.0;
        const cad::Point2d corners[] = {{-s, -s}, {s, -s}, {s, s}, {-s, s}};
        for (unsigned i = 0; i < 4; ++i)
            outline->addVertexAt(i, corners[i]);
        outline->setClosed(true);
        return CBlockUtil::AddBlockDef(name, {outline}, db());
    }

    // A broadcast device drawing the block at the point, numbered, with its
    // power when one is given, linked to the controller's loop (a direct
    // link for an empty loop name) with the cables.
    CDeviceIdentity speaker(const wchar_t* name, int type, const wchar_t* power, const cad::Point3d& at,
                            const std::wstring& loop, const wchar_t* cables = L"广播线,RVS-2x1.5,1")
    {
        const CDeviceIdentity identity = AddDevice(name, 4, type, at);
        {
            // The block scope closes the entity, opened for write, before the device's record is
            // fetched and stored.
            cad::ObjectGuard<OstrelRDDevice> entity(identity.GetObjectId(), cad::OpenMode::forWrite);
            entity->Set(block_, at, cad::Scale3d(1.0), 0.0);
        }
        CDevice device = Held(identity);
        // Numbers follow the order of the calls within a test, so the third device made is S3 in
        // the expected messages.
        device.number = CDeviceNumber(L"S", ++numbers_, 1, L"");
        // A null power leaves the property out altogether, which is not the same as a power of 0.
        if (power)
            device.properties.push_back(CDeviceProperty(L"功率", 0, power));
        CDeviceLink link = MakeLink(identity, controller_, loop, numbers_);
        link.cables = cables;
        device.deviceLinks.push_back(link);
        Store(device);
        return identity;
    }

    cad::ObjectId room(const wchar_t* name, const cad::Point2d& low, const cad::Point2d& high)
    {
        auto* entity = new OstrelRDRoom();
        // Corners run anticlockwise from the lower left, and four zero bulges keep the sides
        // straight.
        entity->SetVerts({low, {high.x, low.y}, high, {low.x, high.y}});
        entity->SetBulges({0, 0, 0, 0});
        entity->SetName(name);
        return add(entity);
    }

    // A generator set up on the station as the drawing holds it now.
    template <class... Args>
    std::unique_ptr<CGuangBoCommonUtil> generator(Args... args)
    {
        // The generator works on the model, so the model is kept in the fixture. Holding it by
        // pointer keeps its address when the vector grows. One argument makes a room-group
        // generator; a second one is the count of devices in a row.
        models_.push_back(std::make_unique<CStationModel>(CStationModel::ReadWorkingDrawing()));
        auto made = std::make_unique<CGuangBoCommonUtil>(*models_.back(), args...);
        made->SetUpDrawing(models_.back()->GetDevices());
        return made;
    }
    // A broadcast device on no loop, which still sizes the drawing.
    void unlinked()
    {
        // Needed where a test places no other device, since the unit is taken from the symbols
        // found.
        const CDeviceIdentity identity = AddDevice(L"广播其他", 4, 1507);
        cad::ObjectGuard<OstrelRDDevice> entity(identity.GetObjectId(), cad::OpenMode::forWrite);
        entity->Set(block_, {}, cad::Scale3d(1.0), 0.0);
    }

    bool readLoops(const CGuangBoCommonUtil& made, std::vector<CGuangBoLoop>& direct, std::vector<CGuangBoLoop>& loops)
    {
        // Emptied on each call so that a test may read several times and see just the last call's
        // lines; direct and loops are left to the caller.
        mismatch_.clear();
        missing_.clear();
        return made.ReadLoops(Held(controller_), CTopologyMap(), direct, loops, mismatch_, missing_);
    }

    // What the drawing step draws, posted into the test's drawing.
    template <class Draw>
    static void posted(Draw draw)
    {
        CDatabasePen pen;
        draw(pen);
        pen.Post();
    }
    template <class T>
    std::vector<cad::ObjectId> entitiesOf() const
    {
        std::vector<cad::ObjectId> found;
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db())) {
            cad::ObjectGuard<T> entity(id, cad::OpenMode::forRead);
            // The plan's devices lie in the same model space and are passed over, so that they do
            // not count as drawn symbols.
            if (entity && !entity->isKindOf(OstrelRDDevice::desc()))
                found.push_back(id);
        }
        return found;
    }
    std::vector<std::wstring> texts() const
    {
        std::vector<std::wstring> found;
        for (const cad::ObjectId& id : entitiesOf<cad::Text>())
            found.push_back(cad::ObjectGuard<cad::Text>(id, cad::OpenMode::forRead)->textString());
        return found;
    }
    static double quantityOf(const cad::ObjectId& id)
    {
        std::vector<CGcslItem> items;
        // No item and an empty list both read as 0, which no expected quantity equals.
        return CGcslXDataUtil::GetGcslItems(id, items) && !items.empty() ? items.front().m_dQuantity : 0.0;
    }
    static std::vector<CDeviceIdentity> sourcesOf(const cad::ObjectId& id)
    {
        std::vector<CDeviceIdentity> sources;
        CSystemDrawingUtil::GetSourceIdentities(id, sources);
        return sources;
    }

    // The models of the generators made, which outlive them.
    std::vector<std::unique_ptr<CStationModel>> models_;
    CDeviceIdentity controller_;
    // Set it before calling speaker() or unlinked(): both insert it.
    cad::ObjectId block_;
    int numbers_ = 0;
    std::vector<std::wstring> mismatch_, missing_;
};

TEST_F(GuangBoTest, LoopsSumTheirSpeakersPowerAndListMismatchesAndMissingPower)
{
    block_ = squareBlock(L"扬声器", 300);
    AddLoop(controller_, L"L1");
    AddLoop(controller_, L"L2");
    AddLoop(controller_, L"空回路");
    // S1 sets the cable model the rest of L1 is measured against. S2 differs in type and in letter
    // case alone and passes; S3 has 2x2.5 and is reported.
    speaker(L"吸顶式扬声器", 1502, L"10", {0, 0, 0}, L"L1");
    speaker(L"壁挂式扬声器", 1503, L"5", {0, 0, 0}, L"L1", L"电缆,rvs-2X1.5,1");
    speaker(L"噪声探测器", 1504, nullptr, {0, 0, 0}, L"L1", L"广播线,RVS-2x2.5,1");
    speaker(L"筒式扬声器", 1506, L"7.5", {0, 0, 0}, L"L2");
    speaker(L"筒式扬声器", 1506, nullptr, {0, 0, 0}, L"L2");
    speaker(L"无线呼叫站", 1505, nullptr, {0, 0, 0}, L"", L"广播线,RVS-2x1.5,2");

    struct Case {
        const char* what;
        bool roomGroup;
        std::vector<double> powers;
        std::size_t missingLines;
    };
    // L1 gives 10 + 5 = 15, the detector adding nothing. L2 gives 7: the fraction of 7.5 is
    // dropped, and S5 without a power adds 0. S5 is also the one missing line, as the devices of
    // types 1504 and 1505 need no power. The generator for rows skips powers, so it has neither
    // sums nor missing lines.
    const std::vector<Case> cases{{"room groups sum the power", true, {15.0, 7.0}, 1},
                                  {"rows read no power", false, {0.0, 0.0}, 0}};
    for (const Case& c : cases) {
        const auto made = c.roomGroup ? generator(1) : generator(1, 15);
        std::vector<CGuangBoLoop> direct, loops;
        ASSERT_TRUE(readLoops(*made, direct, loops)) << c.what;
        ASSERT_EQ(loops.size(), 2u) << c.what << ": a loop without devices is left out";
        EXPECT_EQ((std::vector<double>{loops[0].m_dPower, loops[1].m_dPower}), c.powers) << c.what;
        EXPECT_EQ(loops[0].m_links.size(), 3u);
        ASSERT_EQ(direct.size(), 1u);
        EXPECT_EQ(direct[0].m_cables.front().count, 2);
        EXPECT_EQ(direct[0].m_dPower, 0.0);
        // Another cable type or the case of the model is no mismatch.
        EXPECT_EQ(mismatch_, std::vector<std::wstring>{
                                 L"\"输出控制器(GB1)\"到\"噪声探测器(S3)\"之间的连接的线缆类型\"广播线,RVS-2x2.5,1\"与回路"
                                 L"\"L1\"首段连接的线缆类型\"广播线,RVS-2x1.5,1\"不一致."})
            << c.what;
        ASSERT_EQ(missing_.size(), c.missingLines) << c.what << ": only speakers need a power";
        if (!missing_.empty()) {
            EXPECT_EQ(missing_.front(), L"编号为 S5 的设备无功率属性，请检查");
        }
    }
}

TEST_F(GuangBoTest, LinksWithoutCablesStopTheLoading)
{
    block_ = squareBlock(L"扬声器", 300);
    AddLoop(controller_, L"L1");
    struct Case {
        const char* what;
        const wchar_t* loop;
    };
    for (const Case& c : {Case{"direct link", L""}, Case{"loop link", L"L1"}}) {
        SCOPED_TRACE(c.what);
        const CDeviceIdentity bare = speaker(L"吸顶式扬声器", 1502, L"3", {0, 0, 0}, c.loop, L"");
        // Without this the second pass would also see the first pass's box.
        cad::UiDriver::current().clearTranscript();
        std::vector<CGuangBoLoop> direct, loops;
        EXPECT_FALSE(readLoops(*generator(1), direct, loops));
        EXPECT_EQ(LinkDialogSupport::MessagesShown(), std::vector<std::wstring>{L"请先完成所有连接关系中线缆的定义."});
        // Erased so that the second case, and the reads after the loop, meet no link without
        // cables.
        Erase(bare);
    }
    cad::CommandLine::instance().clearTranscript();
    std::vector<CGuangBoLoop> direct, loops;
    EXPECT_TRUE(readLoops(*generator(1), direct, loops)) << "a loop without devices needs no cables";
    EXPECT_TRUE(loops.empty());
    EXPECT_FALSE(printed(L"输出控制器下没有设备关联")) << "the controller has a loop";
    // Emptying subDevices takes L1 away, so the controller now has neither loops nor links. That
    // brings a printed note but no failure.
    CDevice bareController = Held(controller_);
    bareController.subDevices.clear();
    Store(bareController);
    EXPECT_TRUE(readLoops(*generator(1), direct, loops));
    EXPECT_TRUE(printed(L"注意, 标识为\"" + controller_.ToString() + L"\",编号为\"GB1\"的输出控制器下没有设备关联!"));
}

TEST_F(GuangBoTest, HeadersCaptionLoopsWithTheirPowerAndCountOnlyLoops)
{
    const auto made = generator(1);
    struct Case {
        double power;
        bool caption;
        const wchar_t* text; // nullptr: no caption
        int counterAfter;
    };
    // The caption is made of counter, loop name and power. A power of 0 is left out, 12.5 keeps
    // its fraction, and without a caption the counter stays at 1.
    const std::vector<Case> cases{
        {15.0, true, L"1 广播1 15W", 2}, {0.0, true, L"1 广播1", 2}, {12.5, true, L"1 广播1 12.5W", 2},
        {15.0, false, nullptr, 1}};
    for (const Case& c : cases) {
        // Clears what the last case drew but spares the devices. The read guard lives only as long
        // as the condition, so the entity is closed again before it is opened for write and
        // erased.
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()))
            if (!cad::ObjectGuard<OstrelRDDevice>(id, cad::OpenMode::forRead))
                cad::ObjectGuard<cad::Entity>(id, cad::OpenMode::forWrite)->erase();
        CGuangBoLoop loop;
        loop.m_links.push_back(MakeLink(CDeviceIdentity(L"1A", 1), controller_, L"广播1", 1));
        loop.m_cables = {CLinkCable{L"广播线", L"RVS-2x1.5", 1}};
        // Must not turn up in the drawing's texts, which are compared whole below.
        loop.m_dCableLength = 42.0;
        loop.m_dPower = c.power;
        int counter = 1;
        // Both are results: y comes out as 10000 - 2000 = 8000, and xe is where the header line
        // ends.
        double y = 0.0, xe = 0.0;
        posted([&](CDrawingPen& pen) {
            made->DrawLoopHeader(10000.0, 2000.0, 100.0, 800.0, loop, 300.0, 1, c.caption, counter, y, xe, pen);
        });
        EXPECT_EQ(counter, c.counterAfter);
        EXPECT_DOUBLE_EQ(y, 8000.0);
        EXPECT_DOUBLE_EQ(xe, 700.0);
        EXPECT_EQ(texts(), c.text ? std::vector<std::wstring>{c.text} : std::vector<std::wstring>{});
        ASSERT_EQ(entitiesOf<cad::Line>().size(), 1u);
        cad::ObjectGuard<cad::Line> line(entitiesOf<cad::Line>().front(), cad::OpenMode::forRead);
        EXPECT_EQ(line->startPoint(), cad::Point3d(100, 8000, 0));
        EXPECT_EQ(line->endPoint(), cad::Point3d(700, 8000, 0));
        EXPECT_EQ(line->layer(), L"广播系统图");
    }
}

TEST_F(GuangBoTest, EqualDevicesOfOneNamedRoomShareAGroup)
{
    block_ = squareBlock(L"扬声器", 300);
    AddLoop(controller_, L"L1");
    room(L"站厅", {0, 0}, {10000, 10000});
    room(L"", {20000, 0}, {30000, 10000});
    // Nested in 站厅 but later in the drawing: 站厅 comes first.
    room(L"小间", {1000, 1000}, {2000, 2000});
    const cad::Point3d hall(500, 500, 0), nested(1500, 1500, 0), unnamed(25000, 500, 0), outside(-500, -500, 0);
    // ids[1] lies in both named rooms and counts for 站厅, so it joins ids[0] and ids[3]; ids[2]
    // differs in power, ids[8] in type, and ids[9] has no power. Devices with an empty room name
    // are not joined, though ids[4] and ids[5] are alike and lie in the same room.
    const std::vector<CDeviceIdentity> ids{
        speaker(L"吸顶式扬声器", 1502, L"3", hall, L"L1"),  speaker(L"吸顶式扬声器", 1502, L"3", nested, L"L1"),
        speaker(L"吸顶式扬声器", 1502, L"6", hall, L"L1"),  speaker(L"吸顶式扬声器", 1502, L"3", hall, L"L1"),
        speaker(L"吸顶式扬声器", 1502, L"3", unnamed, L"L1"), speaker(L"吸顶式扬声器", 1502, L"3", unnamed, L"L1"),
        speaker(L"吸顶式扬声器", 1502, L"3", outside, L"L1"), speaker(L"吸顶式扬声器", 1502, L"3", outside, L"L1"),
        speaker(L"壁挂式扬声器", 1503, L"3", hall, L"L1"),  speaker(L"吸顶式扬声器", 1502, nullptr, hall, L"L1"),
    };
    const auto made = generator(1);
    // Has to run before FindDeviceRooms, which looks the devices up among the rooms collected.
    made->CollectRooms();
    std::vector<CGuangBoLoop> direct, loops;
    ASSERT_TRUE(readLoops(*made, direct, loops));
    std::vector<CGuangBoDeviceRoom> rooms;
    ASSERT_TRUE(made->FindDeviceRooms(loops.front().m_links, rooms));
    std::vector<std::wstring> names;
    for (const CGuangBoDeviceRoom& r : rooms)
        names.push_back(r.m_strRoomName);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"站厅", L"站厅", L"站厅", L"站厅", L"", L"", L"", L"", L"站厅", L"站厅"}));

    // The note about S10, the tenth device made, has to come from the grouping and not from an
    // earlier step.
    cad::CommandLine::instance().clearTranscript();
    std::vector<CGuangBoDeviceGroup> groups;
    made->GroupDevicesByRoom(rooms, groups);
    std::vector<std::vector<CDeviceIdentity>> members;
    for (const CGuangBoDeviceGroup& g : groups)
        members.push_back(g.m_members);
    const std::vector<std::vector<CDeviceIdentity>> expected{
        {ids[0], ids[1], ids[3]}, {ids[2]}, {ids[4]}, {ids[5]}, {ids[6]}, {ids[7]}, {ids[8]}, {ids[9]}};
    EXPECT_EQ(members, expected);
    EXPECT_EQ(groups.front().m_strRoomName, L"站厅");
    EXPECT_TRUE(printed(L"编号\"S10\"的设备没有功率属性"));
}

// The room-group drawing of one loop of two groups and one direct device,
// unit h = w = 300 (the block), rows 2000 apart.
TEST_F(GuangBoTest, RoomGroupDrawingHangsGroupsOffTheTrunkBesideTheController)
{
    block_ = squareBlock(L"扬声器", 300);
    AddLoop(controller_, L"L1");
    room(L"站厅", {0, 0}, {10000, 10000});
    // a and b agree in type, power and room and become one symbol; c has another power.
    const CDeviceIdentity a = speaker(L"吸顶式扬声器", 1502, L"3", {500, 500, 0}, L"L1");
    const CDeviceIdentity b = speaker(L"吸顶式扬声器", 1502, L"3", {600, 500, 0}, L"L1");
    const CDeviceIdentity c = speaker(L"吸顶式扬声器", 1502, L"6", {700, 500, 0}, L"L1");
    const CDeviceIdentity d = speaker(L"无线呼叫站", 1505, nullptr, {800, 500, 0}, L"");
    const auto made = generator(1);
    made->CollectRooms();
    std::vector<CGuangBoLoop> direct, loops;
    ASSERT_TRUE(readLoops(*made, direct, loops));
    const cad::Point3d P(100000, 0, 0);
    posted([&](CDrawingPen& pen) { made->DrawSystemDrawing(P, Held(controller_), direct, loops, pen); });

    // Trunk at x0 = P.x + 600, top y0 = 4500; header end 600 + 2250.
    const double xe = P.x + 600 + 2250, y = 4500;
    std::vector<cad::Point3d> positions;
    std::vector<double> quantities;
    std::vector<std::vector<CDeviceIdentity>> sources;
    for (const cad::ObjectId& id : entitiesOf<cad::BlockReference>()) {
        cad::ObjectGuard<cad::BlockReference> reference(id, cad::OpenMode::forRead);
        if (reference->blockTableRecord() != block_)
            continue;
        positions.push_back(reference->position());
        quantities.push_back(quantityOf(id));
        sources.push_back(sourcesOf(id));
    }
    EXPECT_EQ(positions, (std::vector<cad::Point3d>{{xe + 1200, y - 180, 0},
                                                    {xe + 2400, y - 180, 0},
                                                    {P.x + 600 + 2250 + 1590, y - 2000, 0}}));
    EXPECT_EQ(quantities, (std::vector<double>{2.0, 1.0, 1.0}));
    EXPECT_EQ(sources, (std::vector<std::vector<CDeviceIdentity>>{{a, b}, {c}, {}}))
        << "direct devices carry no source identity";
    const std::vector<std::wstring> shown = texts();
    // Two members of 3 W and one of 6 W make 3 + 3 + 6 = 12 in the loop's caption. The direct
    // device is labelled with its number.
    EXPECT_NE(std::find(shown.begin(), shown.end(), L"3W×2 站厅"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), L"6W×1 站厅"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), L"1 L1 12W"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), L"S4"), shown.end());
    // One fan link per group: drawn once, when the loop is done.
    EXPECT_EQ(entitiesOf<cad::Hatch>().size(), 2u);

    const std::vector<cad::ObjectId> rects = entitiesOf<OstrelDeviceRect>();
    ASSERT_EQ(rects.size(), 1u);
    cad::ObjectGuard<OstrelDeviceRect> rect(rects.front(), cad::OpenMode::forRead);
    EXPECT_EQ(rect->GetName(), L"广播输出控制器");
    // The headers lie at 4500 and 2500, between the bottom at 0 and the top at 4500; the base
    // point is half way up, at 2250.
    EXPECT_DOUBLE_EQ(rect->GetHeight(), 4500.0) << "two header lines end inside the rectangle";
    EXPECT_EQ(rect->GetBasePoint(), cad::Point3d(P.x + 150, 2250, 0));
    EXPECT_EQ(sourcesOf(rects.front()), std::vector<CDeviceIdentity>{controller_});
    EXPECT_DOUBLE_EQ(quantityOf(rects.front()), 1.0);
}

TEST_F(GuangBoTest, ControllerRectangleFollowsTheTrunksLowerEnd)
{
    block_ = squareBlock(L"扬声器", 300);
    struct Case {
        int directDevices;
        double height, centreY;
    };
    // No branch: the trunk runs 2000 up from 4500; four: down to -1500.
    for (const Case& c : {Case{0, 6500.0, 3250.0}, Case{4, 6000.0, 1500.0}}) {
        unlinked();
        for (int i = 0; i < c.directDevices; ++i)
            speaker(L"无线呼叫站", 1505, nullptr, {0, 0, 0}, L"");
        const auto made = generator(1);
        std::vector<CGuangBoLoop> direct, loops;
        ASSERT_TRUE(readLoops(*made, direct, loops));
        posted([&](CDrawingPen& pen) { made->DrawSystemDrawing({0, 0, 0}, Held(controller_), direct, loops, pen); });
        const std::vector<cad::ObjectId> rects = entitiesOf<OstrelDeviceRect>();
        ASSERT_EQ(rects.size(), 1u);
        // Opened for write because it is erased at the end, so that the next case finds one
        // rectangle again.
        cad::ObjectGuard<OstrelDeviceRect> rect(rects.front(), cad::OpenMode::forWrite);
        EXPECT_DOUBLE_EQ(rect->GetHeight(), c.height) << c.directDevices;
        EXPECT_DOUBLE_EQ(rect->GetBasePoint().y, c.centreY) << c.directDevices;
        rect->erase();
    }
}

// Rows drawing without a background: the trunk starts at the origin.
TEST_F(GuangBoTest, RowsWrapAfterTheCountAndTallSymbolsShrink)
{
    block_ = squareBlock(L"扬声器", 300);
    AddLoop(controller_, L"L1");
    AddLoop(controller_, L"L2");
    std::vector<CDeviceIdentity> first;
    for (int i = 0; i < 5; ++i)
        first.push_back(speaker(L"吸顶式扬声器", 1502, L"3", {0, 0, 0}, L"L1"));
    const CDeviceIdentity tall = speaker(L"吸顶式扬声器", 1502, L"3", {0, 0, 0}, L"L2");
    {
        // Replaces the block speaker() has set: a definition 500 high on an entity scaled to 0.6,
        // so it shows 300 high on the plan.
        cad::ObjectGuard<OstrelRDDevice> entity(tall.GetObjectId(), cad::OpenMode::forWrite);
        entity->Set(squareBlock(L"高扬声器", 500), {}, cad::Scale3d(0.6), 0.0);
    }
    const CDeviceIdentity direct0 = speaker(L"无线呼叫站", 1505, nullptr, {0, 0, 0}, L"");
    const auto made = generator(1, 2);
    std::vector<CGuangBoLoop> direct, loops;
    ASSERT_TRUE(readLoops(*made, direct, loops));
    // The unit is the largest definition at the drawing scale, whatever the
    // entities' own scales.
    EXPECT_DOUBLE_EQ(made->GetDeviceHeight(), 500.0);
    CTemplateDrawing background;
    EXPECT_FALSE(background.Read(L"no such background.dwg"));
    posted([&](CDrawingPen& pen) {
        made->DrawCabinetSystemDrawing({0, 0, 0}, background, Held(controller_), direct, loops, pen);
    });

    // With the unit 500 the symbols stand 4 units apart (2000) and 0.6 below their row (300), the
    // same proportions as in the room-group drawing; rows are 2 units apart.
    const double xe = 0.75 * 20 * 500; // 7500
    std::map<CDeviceIdentity, std::pair<cad::Point3d, double>> placed;
    for (const cad::ObjectId& id : entitiesOf<cad::BlockReference>()) {
        cad::ObjectGuard<cad::BlockReference> reference(id, cad::OpenMode::forRead);
        const std::vector<CDeviceIdentity> sources = sourcesOf(id);
        ASSERT_EQ(sources.size(), 1u) << "every block of the rows drawing leads back to the plan";
        // Keyed by source, since the blocks are found by walking model space and not by device; a
        // device drawn twice would overwrite its entry, and one left out would miss the count of
        // 7.
        placed[sources.front()] = {reference->position(), reference->scaleFactors().sx};
    }
    ASSERT_EQ(placed.size(), 7u);
    // Two a row: rows at y 0, -1000, -2000 for the first loop.
    EXPECT_EQ(placed[first[0]].first, cad::Point3d(xe + 2000, -300, 0));
    EXPECT_EQ(placed[first[1]].first, cad::Point3d(xe + 4000, -300, 0));
    EXPECT_EQ(placed[first[2]].first, cad::Point3d(xe + 2000, -1300, 0));
    EXPECT_EQ(placed[first[4]].first, cad::Point3d(xe + 2000, -2300, 0));
    // The second loop's header one row below the first loop's last row.
    EXPECT_EQ(placed[tall].first, cad::Point3d(xe + 2000, -3300, 0));
    // The entity's own 0.6 times one half, as the definition of 500 is above the limit of 400.
    EXPECT_DOUBLE_EQ(placed[tall].second, 0.3) << "a definition taller than 400 is inserted at half scale";
    EXPECT_DOUBLE_EQ(placed[first[0]].second, 1.0);
    // L1 uses the rows 0 to -2000 and L2 the row -3000, so the direct device comes at -4000, again
    // 5.3 units past the header.
    EXPECT_EQ(placed[direct0].first, cad::Point3d(xe + 2650, -4000, 0));
    // Five links of the first loop (rows of 2, 2, 1) and one of the second:
    // each fan link drawn once.
    EXPECT_EQ(entitiesOf<cad::Hatch>().size(), 6u);
    bool trunk = false;
    for (const cad::ObjectId& id : entitiesOf<cad::Line>()) {
        cad::ObjectGuard<cad::Line> line(id, cad::OpenMode::forRead);
        // The last header is the direct device's, at -4000; one row below is -5000, and 2.5 * 500
        // = 1250 above that is -3750.
        trunk = trunk || (line->startPoint() == cad::Point3d(0, 0, 0) && line->endPoint() == cad::Point3d(0, -3750, 0));
    }
    EXPECT_TRUE(trunk) << "the trunk ends 2.5 h above one row below the last header";
    const std::vector<std::wstring> shown = texts();
    EXPECT_NE(std::find(shown.begin(), shown.end(), L"1 L1"), shown.end()) << "rows drawing captions carry no power";
    EXPECT_NE(std::find(shown.begin(), shown.end(), L"2 L2"), shown.end());
}

} // namespace
