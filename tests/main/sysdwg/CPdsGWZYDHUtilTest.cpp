/*
 * Checks the generator of PDS system drawings from both ends: its small rules (cable totals,
 * number order, drop order) on values built by hand, and its loading and two layouts on a drawing
 * built for the test. A layout test stores devices, links and rooms, saves the drawing beside a
 * topology, then reads a station model from it, loads the frames and draws them through a pen. The
 * checks look for exact coordinates in the resulting database or in the pen's record. That order
 * matters, because the model is read when the generator is made and loading needs the saved
 * topology.
 */
#include "main/sysdwg/CPdsGWZYDHUtil.h"

#include "main/railsys/CPdsDrawingSetup.h"
#include "main/sysdwg/CPdsLinkLine.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/sysdwg/CZhsbXDataUtil.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CDimensionItem.h"
#include "appcommon/CGcslItem.h"
#include "appcommon/CGcslXDataUtil.h"
#include "appcommon/projectdb/CCableDbUtil.h"
#include "appcommon/DeviceDrawingTestSupport.h"
#include "main/topology/LinkDialogTestSupport.h"
#include "main/topology/TopologyTestGraphs.h"

#include "common/drawing/CDatabasePen.h"
#include "common/drawing/CDrawingCopy.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CRecordingPen.h"
#include "common/drawing/CXDataUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "entities/device/OstrelRDRoom.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/Path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Sets length and cables and leaves both end identities at their defaults, which is enough for the
// cable rules. A test that checks the wording of a message fills in the two ends itself.
CPdsLinkInfo PdsLink(double length, const std::vector<CLinkCable>& cables)
{
    CPdsLinkInfo link;
    link.m_dLength = length;
    link.m_cables = cables;
    return link;
}

// A drawing at scale 1 with a file in a folder of the test's own, the layer
// of the drawing, and helpers for frames, outlets and rooms.
class CPdsGWZYDHUtilTest : public DeviceDrawingTest {
protected:
    void SetUp() override
    {
        // The base class goes first, since the layer below is made in the database that db()
        // returns.
        DeviceDrawingTest::SetUp();
        folder_ = LinkDialogSupport::ScratchFolder();
        // The topology map is one instance for the whole process, so a graph left by an earlier
        // test would let loading succeed without a saved file. It is cleared here and again in
        // TearDown.
        CTopologyMap::GetInstance().ClearGraph();
        CTopologyMap::GetInstance().SetLoaded(false);
        CLayerUtil::CreateIfNotExist(L"PDS系统图", 7, db());
        // The catalogue knows one twisted pair, so labels read its material.
        LinkDialogSupport::UseDatabase(folder_, "INSERT INTO Cable (Name, MaterialName, Spec, Unit, Enabled) VALUES "
                                                "('超五类', '超五类非屏蔽对绞电缆', 'UTP-5E', 'm', 'Y');");
        // The cable cache is filled again after the database has been switched, otherwise labels
        // could still be looked up in the catalogue of an earlier test.
        CCableDbUtil::RefreshCableCache();
    }
    void TearDown() override
    {
        // The model was read from the working drawing, so it is released before the base class
        // takes that drawing down.
        model_.reset();
        CTopologyMap::GetInstance().ClearGraph();
        CTopologyMap::GetInstance().SetLoaded(false);
        // The path is emptied before the folder is removed, so later code is not pointed at a
        // database that has gone with it.
        g_strDatabasePath.clear();
        std::filesystem::remove_all(folder_);
        DeviceDrawingTest::TearDown();
    }

    // The drawing saved beside a topology holding the routes (key, length).
    void saveWithTopology(const std::vector<std::pair<std::wstring, double>>& routes)
    {
        // The routes go into a local map and not into the shared instance, so a test sees them
        // only after load() has read the file back.
        CTopologyMap map;
        PrepareTopologyGrid(map, 1000, 1000);
        for (const auto& [key, length] : routes) {
            // Each route gets two nodes of its own joined by one straight edge, so the routed
            // length equals the distance between them: a length of 42 gives nodes at x = 0 and x =
            // 42.
            const int a = AddTopologyNode(map, 0, 0);
            const int b = AddTopologyNode(map, length, 0);
            map.AddEdgeBetween(a, b);
            std::wstring error;
            double routed = 0;
            // A failed ASSERT leaves this helper but not the test that called it, and it compiles
            // here only because the function returns void. cabinetFile returns a string and
            // therefore uses EXPECT.
            ASSERT_TRUE(map.CalculateNodeRoute(key, a, b, {}, false, error, routed)) << error;
        }
        // The file is written even for an empty list of routes. Tests that don't care about
        // lengths pass {} to get past the topology check, and their links then load with length 0.
        ASSERT_TRUE(map.SaveToFile(cad::fromFsPath(folder_ / "plan.tpg")));
        // The drawing takes the same folder and base name as the topology file, plan, which is how
        // the two belong together.
        doc_->setFileName(cad::fromFsPath(folder_ / "plan.dxf"), true);
    }

    // A rectangle block of the size, centred on its base point, or with its
    // base point at the lower left.
    cad::ObjectId rectangle(const std::wstring& name, double width, double height, bool centred = true)
    {
        // With a width of 600 and a height of 400, a centred block spans -300 to 300 and -200 to
        // 200. Otherwise it spans 0 to 600 and 0 to 400, so its centre lies (300, 200) from the
        // insertion point.
        const double x0 = centred ? -width / 2 : 0, y0 = centred ? -height / 2 : 0;
        auto* outline = new cad::Polyline();
        const cad::Point2d corners[] = {{x0, y0}, {x0 + width, y0}, {x0 + width, y0 + height}, {x0, y0 + height}};
        for (unsigned i = 0; i < 4; ++i)
            outline->addVertexAt(i, corners[i]);
        outline->setClosed(true);
        return CBlockUtil::AddBlockDef(name, {outline}, db());
    }

    // A device of the type and number at the point, drawn with the block.
    CDeviceIdentity device(int type, const std::wstring& prefix, int number, const cad::Point3d& at = {},
                           const cad::ObjectId& block = {})
    {
        // The type decides the role: generator() passes 1001 as the frame type and 1002 as the
        // outlet type, and other types are neither.
        const CDeviceIdentity identity = AddDevice(prefix + std::to_wstring(number), 3, type, at);
        if (!block.isNull()) {
            cad::ObjectGuard<OstrelRDDevice> entity(identity.GetObjectId(), cad::OpenMode::forWrite);
            entity->Set(block, at, cad::Scale3d(1.0), 0.0);
        }
        // Held gives the device's data to edit and Store writes it back. Without the Store the new
        // number would not reach the drawing, and the model reads the drawing.
        CDevice held = Held(identity);
        held.number = CDeviceNumber(prefix, number, 1, L"");
        Store(held);
        return identity;
    }
    // The link is kept on the child and names its parent; order is the number the links of a frame
    // are sorted by. Cables are written as name,spec,count, with a semicolon between cables.
    static void LinkWith(const CDeviceIdentity& child, const CDeviceIdentity& parent, int order,
                         const wchar_t* cables = L"双绞线,UTP-5E,1")
    {
        CDevice held = Held(child);
        CDeviceLink link = MakeLink(child, parent, L"", order);
        link.cables = cables;
        held.deviceLinks.push_back(link);
        Store(held);
    }
    void room(const wchar_t* name, const cad::Point2d& low, const cad::Point2d& high)
    {
        auto* entity = new OstrelRDRoom();
        entity->SetVerts({low, {high.x, low.y}, high, {low.x, high.y}});
        // Four zero bulges, one for each vertex, make all sides straight.
        entity->SetBulges({0, 0, 0, 0});
        entity->SetName(name);
        add(entity);
    }

    // The cabinet drawing: its quantity entity at the origin, then trunk
    // markers at the points, in this order.
    std::wstring cabinetFile(const std::vector<cad::Point3d>& markers) const
    {
        const std::wstring path = cad::fromFsPath(folder_ / "cabinet.dxf");
        cad::Database cabinet(true, false);
        // The order of creation is part of the fixture: the tests find the quantity entity at
        // index 0 of a copy and the markers from index 1 on.
        const cad::ObjectId quantity = addToModelSpace(&cabinet, new cad::Circle({0, 0, 0}, cad::Vector3d::kZAxis, 50));
        // Extended data needs its application name registered in the database that holds it, and
        // this is a new database, so both names are registered before any value is written.
        CXDataUtil::RegApp(&cabinet, CZhsbXDataUtil::GetAppName());
        CXDataUtil::RegApp(&cabinet, L"Gcsl_App");
        CGcslItem item;
        item.m_strName = L"机柜";
        item.m_dQuantity = 1;
        CGcslXDataUtil::SetGcslItem(quantity, item);
        for (const cad::Point3d& at : markers) {
            const cad::ObjectId marker = addToModelSpace(&cabinet, new cad::Circle(at, cad::Vector3d::kZAxis, 100));
            // A circle counts as a marker through this value in its extended data, not through its
            // shape or size.
            EXPECT_TRUE(CZhsbXDataUtil::SetValue(marker, L"连接点"));
        }
        EXPECT_EQ(cabinet.saveAs(path), cad::Status::ok);
        return path;
    }

    // A generator over the station as the drawing holds it now.
    CPdsGWZYDHUtil generator(int roomsPerRow = 4, double spacing = 1000.0)
    {
        // The fixture owns the model so that it outlives this call. Devices, links and rooms must
        // be stored before it, as later ones are not in the model, and a second call replaces the
        // model used by the first generator.
        model_ = std::make_unique<CStationModel>(CStationModel::ReadWorkingDrawing());
        return CPdsGWZYDHUtil(*model_, {}, 1, L"PDS系统图", roomsPerRow, 900, 450, {1001}, {1002}, spacing);
    }
    // The frames loaded as the commands load them: the topology first.
    bool load(CPdsGWZYDHUtil& util, std::vector<CPdsFrameInfo>& frames) const
    {
        // Without a topology the && stops here and LoadFrames is not run. generator() must have
        // been called before, because model_ is dereferenced below.
        return CSystemDrawingPreamble::LoadTopology() &&
               util.LoadFrames(CPdsDrawingSetup::GetFrames(*model_, {1001}), CTopologyMap::GetInstance(), frames);
    }

    // Collects the entities of kind T that the generator put on its layer. Devices are skipped, so
    // the ones a test placed as input are not taken for output.
    template <class T>
    std::vector<cad::ObjectId> drawn() const
    {
        std::vector<cad::ObjectId> found;
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db())) {
            cad::ObjectGuard<T> entity(id, cad::OpenMode::forRead);
            if (entity && !entity->isKindOf(OstrelRDDevice::desc()) && entity->layer() == L"PDS系统图")
                found.push_back(id);
        }
        return found;
    }
    std::vector<cad::Point3dArray> polylines() const
    {
        std::vector<cad::Point3dArray> found;
        for (const cad::ObjectId& id : drawn<cad::Polyline>()) {
            cad::ObjectGuard<cad::Polyline> polyline(id, cad::OpenMode::forRead);
            cad::Point3dArray points;
            CPolylineUtil::GetVerts(polyline.object(), points);
            found.push_back(points);
        }
        return found;
    }
    // Looks for one polyline with the same number of vertices in the same order. A line drawn the
    // other way round, or split in two, does not match.
    bool hasPolyline(const cad::Point3dArray& expected) const
    {
        const auto all = polylines();
        return std::any_of(all.begin(), all.end(), [&](const cad::Point3dArray& points) {
            return points.size() == expected.size() &&
                   std::equal(points.begin(), points.end(), expected.begin(),
                              [](const cad::Point3d& a, const cad::Point3d& b) { return a.isEqualTo(b); });
        });
    }
    // Takes the middle of the extents, which does not depend on where the block has its base point
    // or whether it was turned.
    static cad::Point3d centreOf(const cad::ObjectId& id)
    {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        cad::Extents3d extents;
        entity->getGeomExtents(extents);
        return extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2.0;
    }
    // The centres of the drawn references of the block.
    std::vector<cad::Point3d> placed(const cad::ObjectId& block) const
    {
        std::vector<cad::Point3d> found;
        for (const cad::ObjectId& id : drawn<cad::BlockReference>()) {
            cad::ObjectGuard<cad::BlockReference> reference(id, cad::OpenMode::forRead);
            // References are told apart by their block definition, so a test that wants to count
            // devices separately gives them different blocks.
            if (reference->blockTableRecord() == block)
                found.push_back(centreOf(id));
        }
        return found;
    }
    // Compares two sets of points regardless of drawing order. The copies taken by value are
    // sorted by x, then y, and the sizes are compared first because std::equal reads as many
    // points from b as a has.
    static bool samePoints(std::vector<cad::Point3d> a, std::vector<cad::Point3d> b)
    {
        const auto less = [](const cad::Point3d& p, const cad::Point3d& q) { return p.x != q.x ? p.x < q.x : p.y < q.y; };
        std::sort(a.begin(), a.end(), less);
        std::sort(b.begin(), b.end(), less);
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& p, const auto& q) {
                   return p.isEqualTo(q, cad::Tol(1e-6, 1e-6));
               });
    }

    // Scratch folder of the running test, holding the catalogue database, plan.tpg and the cabinet
    // drawing. TearDown deletes it with all its content.
    std::filesystem::path folder_;
    // Set by generator() and empty until then; load() reads it as well.
    std::unique_ptr<CStationModel> model_;
};

TEST_F(CPdsGWZYDHUtilTest, CableStatisticsGiveEachSpecItsCountAndItsLongestLink)
{
    struct Case {
        const char* what;
        // Input links, then the expected labels in the order of their spec text, whether the
        // over-length warning is returned, and how many message boxes appear.
        std::vector<CPdsLinkInfo> links;
        std::vector<std::wstring> labels;
        bool warning;
        std::size_t messages;
    };
    const CLinkCable utp{L"双绞线", L"UTP-5E", 2}, fibre{L"光纤", L"4芯", 1}, phone{L"电话线", L"HYV", 1};
    // In the second case UTP-5E occurs in links of 40 m and 90 m with 2 cables each, giving
    // 4*UTP-5E-90m, while the fibre keeps its own 40 m. The 100 m limit is tested on the unrounded
    // length, so 100.01 m warns although its label reads 100m. In the last but one case both
    // spellings are over length and each brings its own message.
    const std::vector<Case> cases{
        {"one link", {PdsLink(85, {utp})}, {L"2*UTP-5E-85m"}, false, 0},
        {"counts added, each spec its own longest link",
         {PdsLink(40, {utp, fibre}), PdsLink(90, {utp}), PdsLink(120, {phone})},
         {L"1*4芯-40m", L"1*HYV-120m", L"4*UTP-5E-90m"}, false, 0},
        {"a long link of another spec leaves the twisted pair black",
         {PdsLink(90, {utp}), PdsLink(140, {phone})}, {L"1*HYV-140m", L"2*UTP-5E-90m"}, false, 0},
        {"exactly 100 m is within reach", {PdsLink(100.0, {utp})}, {L"2*UTP-5E-100m"}, false, 0},
        {"100.01 m is not", {PdsLink(100.01, {utp})}, {L"2*UTP-5E-100m"}, true, 1},
        {"lower case counts as the twisted pair but stays its own entry",
         {PdsLink(30, {utp}), PdsLink(150, {{L"双绞线", L"utp-5e", 1}, utp})},
         {L"4*UTP-5E-150m", L"1*utp-5e-150m"}, true, 2},
        {"no cables", {PdsLink(10, {})}, {}, false, 0},
    };
    CPdsGWZYDHUtil util = generator();
    for (const Case& c : cases) {
        // The messages are counted from the transcript, so those of the previous case are cleared
        // first.
        cad::UiDriver::current().clearTranscript();
        std::vector<CDimensionItem> items;
        EXPECT_EQ(util.GetCableStatItems(c.links, items), c.warning) << c.what;
        std::vector<std::wstring> labels;
        for (const CDimensionItem& item : items)
            labels.push_back(item.GetText());
        EXPECT_EQ(labels, c.labels) << c.what;
        // The count is taken before GetCableStatText is called below, so it covers the messages of
        // GetCableStatItems alone.
        EXPECT_EQ(LinkDialogSupport::MessagesShown().size(), c.messages) << c.what;
        // Starts as the opposite of the expected value, so the check fails if the call leaves the
        // argument untouched.
        bool overLength = !c.warning;
        util.GetCableStatText(c.links, overLength);
        EXPECT_EQ(overLength, c.warning) << c.what;
    }

    std::vector<CDimensionItem> items;
    // Both cables have the spec UTP-5E and merge into one item. The catalogue row is named 超五类, so
    // the first cable's name 双绞线 is not found there.
    util.GetLinkCableItems(PdsLink(12, {utp, {L"超五类", L"UTP-5E", 1}}), items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].m_strText, L"双绞线") << "the first cable of a spec names it";
    EXPECT_EQ(items[0].m_strMaterialName, L"双绞线") << "a cable the catalogue lacks keeps its name";
    EXPECT_EQ(items[0].m_strKind, L"线缆");
    EXPECT_EQ(items[0].m_strUnit, L"m");
    EXPECT_EQ(items[0].m_strSubSystemName, L"PDS");
    // The same vector is passed again, and a size of 1 afterwards shows that the call replaces the
    // old items and doesn't append to them.
    util.GetLinkCableItems(PdsLink(12, {{L"超五类", L"UTP-5E", 1}}), items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].m_strMaterialName, L"超五类非屏蔽对绞电缆");
    bool overLength = true;
    // 12.4 m is shown as 12m. The \P between the two labels is the paragraph break of multiline
    // drawing text.
    EXPECT_EQ(util.GetLinkCableText(PdsLink(12.4, {fibre, utp}), overLength), L"1*4芯-12m\\P2*UTP-5E-12m");
    EXPECT_FALSE(overLength);
}

TEST_F(CPdsGWZYDHUtilTest, TheOverLengthMessageNamesBothEnds)
{
    // Both devices are stored before generator() reads the model further down, so their numbers
    // can be found for the message.
    const CDeviceIdentity frame = device(1001, L"PX", 1), socket = device(1002, L"XX", 7);
    CPdsLinkInfo link = PdsLink(180, {{L"双绞线", L"UTP-5E", 1}});
    link.parentDeviceIdentity = frame;
    link.childDeviceIdentity = socket;
    std::vector<CDimensionItem> items;
    EXPECT_TRUE(generator().GetLinkCableItems(link, items));
    // The parent comes first and the child second. The whole list is compared, so a second message
    // would fail the test too.
    EXPECT_EQ(LinkDialogSupport::MessagesShown(),
              std::vector<std::wstring>{L"从编号为\"PX1\"到编号为\"XX7\"的连接线缆UTP-5E超过100米"});
}

TEST(CPdsGWZYDHUtilCompareTest, TextsCompareByTheNumberTheyEndIn)
{
    struct Case {
        const wchar_t *a, *b;
        int result;
    };
    // Only the digits at the end count: A-007 and B7 are both 7 and so equal. A text without a
    // number comes before one that has it. The hyphen is not a minus sign: 3F-2 against 3F-10
    // compares 2 with 10 and gives -1, where -2 with -10 would give 1.
    const Case cases[] = {
        {L"S12", L"S3", 1}, {L"A-007", L"B7", 0}, {L"X", L"Y1", -1}, {L"", L"", 0}, {L"3F-2", L"3F-10", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPdsGWZYDHUtil::CompareTrailingNumbers(c.a, c.b), c.result)
            << cad::toUtf8(c.a) << " / " << cad::toUtf8(c.b);
}

TEST_F(CPdsGWZYDHUtilTest, LoadingRefusesWhatCannotBeDrawn)
{
    struct Case {
        const char* what;
        bool saved;
        int centralFrames;
        const wchar_t* cables;
        const wchar_t* box;  // nullptr: the topology message on the command line
    };
    // Each row breaks one condition and keeps the others valid, so the message expected can come
    // from that condition alone.
    const Case cases[] = {
        {"no topology", false, 1, L"双绞线,UTP-5E,1", nullptr},
        {"a link without cables", true, 1, L"", L"请先完成所有连接关系中线缆的定义."},
        {"no central frame", true, 0, L"双绞线,UTP-5E,1", L"中心配线架数目有且只有一个"},
        {"two central frames", true, 2, L"双绞线,UTP-5E,1", L"中心配线架数目有且只有一个"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a new folder and an empty topology, so the fixture is taken down and set
        // up by hand. The calls stay paired: the first TearDown closes the framework's SetUp, and
        // the framework's TearDown closes the last SetUp here.
        TearDown();
        SetUp();
        const CDeviceIdentity first = device(1001, L"PX", 1), second = device(1001, L"PX", 2);
        if (c.centralFrames > 0)
            Link(first, {});
        if (c.centralFrames > 1)
            Link(second, {});
        LinkWith(device(1002, L"S", 1), first, 1, c.cables);
        // The first case skips the save and so has neither a topology file nor a drawing name
        // beside one.
        if (c.saved)
            saveWithTopology({});
        CPdsGWZYDHUtil util = generator();
        std::vector<CPdsFrameInfo> frames;
        EXPECT_FALSE(load(util, frames));
        if (c.box)
            EXPECT_EQ(LinkDialogSupport::MessagesShown(), std::vector<std::wstring>{c.box});
        else
            EXPECT_TRUE(printed(L"加载拓扑关系失败, 必须首先在连接关系属性中计算所有线缆路径和长度."));
    }
}

TEST_F(CPdsGWZYDHUtilTest, LoadingSortsTheLinksOfEachFrameAndFindsTheirRooms)
{
    room(L"办公室", {0, 0}, {1000, 1000});
    room(L"机房", {2000, 0}, {3000, 1000});
    // A room without a name holds no outlet: loading erases it first.
    room(L"", {4500, 0}, {5500, 1000});
    const CDeviceIdentity central = device(1001, L"ZX", 1), frame = device(1001, L"QY", 1),
                          idle = device(1001, L"QY", 2);
    Link(central, {});
    LinkWith(frame, central, 1, L"光纤,4芯,1");
    // Type 3 is neither a frame nor an outlet type here, so this link must vanish from the central
    // frame's lists.
    LinkWith(device(3, L"其他", 1), central, 2, L"电源线,RVV,1");
    // In order number: machine room, nowhere, office, machine room.
    const CDeviceIdentity s1 = device(1002, L"S", 1, {2500, 500, 0}), s2 = device(1002, L"S", 2, {5000, 500, 0}),
                          s3 = device(1002, L"S", 3, {500, 500, 0}), s4 = device(1002, L"S", 4, {2600, 500, 0});
    // The links are stored as 3, 1, 4, 2, so the room list expected below comes out right only if
    // loading sorts by the order number.
    LinkWith(s3, frame, 3);
    LinkWith(s1, frame, 1, L"双绞线,UTP-5E,2;光纤,4芯,1");
    LinkWith(s4, frame, 4);
    LinkWith(s2, frame, 2);
    // A route is found by a key made of the parent's handle, a hyphen and the child's handle. Only
    // S1 gets one, so S1 loads with 42 and S2 with 0.
    saveWithTopology({{frame.GetEntityHandle() + L"-" + s1.GetEntityHandle(), 42}});

    CPdsGWZYDHUtil util = generator();
    std::vector<CPdsFrameInfo> frames;
    ASSERT_TRUE(load(util, frames));
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_TRUE(frames[0].m_bCentral);
    EXPECT_FALSE(frames[1].m_bCentral);
    ASSERT_EQ(frames[0].m_subFrameLinks.size(), 1u) << "a child of another type is dropped";
    EXPECT_TRUE(frames[0].m_socketLinks.empty());
    EXPECT_EQ(frames[0].m_subFrameLinks[0].childDeviceIdentity, frame);

    const std::vector<CPdsLinkInfo>& sockets = frames[1].m_socketLinks;
    ASSERT_EQ(sockets.size(), 4u);
    std::vector<std::wstring> rooms;
    for (const CPdsLinkInfo& link : sockets)
        rooms.push_back(link.m_strRoomName);
    EXPECT_EQ(rooms, (std::vector<std::wstring>{L"机房", L"", L"办公室", L"机房"}));
    // Room names appear once each, in the order the sorted links first reach them, and the outlet
    // without a room adds none.
    EXPECT_EQ(frames[1].m_roomNames, (std::vector<std::wstring>{L"机房", L"办公室"}));
    EXPECT_NEAR(sockets[0].m_dLength, 42, 1e-9);
    EXPECT_EQ(sockets[0].m_cables.size(), 2u);
    EXPECT_EQ(sockets[1].m_dLength, 0);
    EXPECT_TRUE(frames[2].m_socketLinks.empty() && frames[2].m_subFrameLinks.empty());
    const std::wstring idleFrame = L"注意:标识为\"" + idle.ToString() + L"\"编号为\"QY2\"的配线架没有设备连接关系定义!";
    // This must stop the test on failure: for a text that is missing, find returns npos, the
    // greatest value, and the comparison below would then pass.
    ASSERT_TRUE(printed(idleFrame));
    EXPECT_LT(transcript().find(L"删除无几何信息的错误房间"), transcript().find(idleFrame))
        << "the rooms are collected before anything is said of the frames";
}

TEST(CPdsGWZYDHUtilDropTest, EqualDropsKeepTheirLinkOrder)
{
    std::vector<CPdsLinkLine> lines(4);
    // The links have drops 300, 100, 300, 100 and are numbered 0 to 3. Sorting by drop puts 1 and
    // 3 before 0 and 2, and within each pair the earlier link must stay first, which needs a
    // comparison that calls equal drops equal.
    const double drops[] = {300, 100, 300, 100};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i].m_attachPoint = {0, drops[i]};
        lines[i].m_link.sequence = static_cast<std::int16_t>(i);
    }
    std::stable_sort(lines.begin(), lines.end(), &CPdsGWZYDHUtil::CompareLinkLineDrop);
    std::vector<int> order;
    for (const CPdsLinkLine& line : lines)
        order.push_back(line.m_link.sequence);
    EXPECT_EQ(order, (std::vector<int>{1, 3, 0, 2}));
}

TEST_F(CPdsGWZYDHUtilTest, MetroLayoutHangsRoomRowsAndFramesFromTheCabinet)
{
    const std::wstring background = cabinetFile({{1000, 2000, 0}});
    // The outlet block is centred on its base point, the regional one has it at the lower left, so
    // a centre of (11300, 200) means an insertion at (11000, 0).
    const cad::ObjectId socketBlock = rectangle(L"插座", 300, 300), regional = rectangle(L"区域", 600, 400, false);
    room(L"A", {0, 0}, {1000, 1000});
    room(L"B", {2000, 0}, {3000, 1000});
    const CDeviceIdentity central = device(1001, L"ZX", 1), frame = device(1001, L"QY", 1),
                          stray = device(1001, L"QY", 9);
    Link(central, {});
    LinkWith(frame, central, 1, L"光纤,4芯,1");
    LinkWith(stray, frame, 1, L"光纤,4芯,1");
    // One outlet stands in each room and the third lies outside both, so with one room a row the
    // layout has two rows and one outlet below them.
    const CDeviceIdentity inA = device(1002, L"S", 1, {500, 500, 0}, socketBlock),
                          inB = device(1002, L"S", 2, {2500, 500, 0}, socketBlock),
                          nowhere = device(1002, L"S", 3, {9000, 500, 0}, socketBlock);
    LinkWith(inA, central, 2);
    LinkWith(inB, central, 3);
    LinkWith(nowhere, central, 4);
    saveWithTopology({});
    CPdsGWZYDHUtil util = generator(1);
    std::vector<CPdsFrameInfo> frames;
    ASSERT_TRUE(load(util, frames));
    // Only frames directly below the central one are drawn: QY9 hangs below QY1.
    CDatabasePen pen;
    util.DrawSubwayFrames({0, 0, 0}, background, regional, frames, pen);
    // The checks read the database, so the pen has to post its entities before them.
    pen.Post();

    // W 900, U 450, one room a row: box tops 4.5 box heights (1350) below
    // each row's top, outlets U below the box top.
    EXPECT_TRUE(samePoints(placed(socketBlock), {{3700, -4525, 0}, {3700, -12625, 0}, {6550, -15200, 0}}));
    EXPECT_TRUE(samePoints(placed(regional), {{11300, 200, 0}}));
    struct Line {
        const char* what;
        cad::Point3dArray points;
    };
    // The feed runs 2 W to the right of the marker, from 1000 to 2800, and the trunk falls from
    // there by 8100 a row. The line to the last outlet ends at 6400, the left edge of a block 300
    // wide centred on 6550.
    const Line lines[] = {
        {"the central frame's feed", {{1000, 2000, 0}, {2800, 2000, 0}}},
        {"the second row's drop", {{2800, 2000, 0}, {2800, -6100, 0}}},
        {"the trunk down to the rows' bottom", {{1000, 2000, 0}, {2800, 2000, 0}, {2800, -14200, 0}}},
        {"the link to the regional frame", {{2800, -14200, 0}, {9700, -14200, 0}, {9700, 200, 0}, {10700, 200, 0}}},
        {"the outlet in no room hangs below", {{2800, -14200, 0}, {2800, -15200, 0}, {6400, -15200, 0}}},
    };
    for (const Line& line : lines)
        EXPECT_TRUE(hasPolyline(line.points)) << line.what;

    // The cabinet's quantity entity leads back to the central frame; the
    // marker is gone.
    std::size_t markers = 0, sources = 0;
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db())) {
        std::wstring text;
        markers += CZhsbXDataUtil::GetValue(id, text) ? 1 : 0;
        std::vector<CDeviceIdentity> identities;
        // The entity must lead back to the central frame and to nothing else, so one with further
        // identities is not counted.
        if (CSystemDrawingUtil::GetSourceIdentities(id, identities) && identities == std::vector{central})
            ++sources;
    }
    EXPECT_EQ(markers, 0u);
    EXPECT_EQ(sources, 1u);
}

// Each central frame gets its own copy of the cabinet drawing, all of them
// ahead of every stroke (the copies go first in the drawing order), each
// copy's quantity entity leading back to its frame. The trunk starts at the
// cabinet's first marker, which leaves the drawing; a later one stays.
TEST_F(CPdsGWZYDHUtilTest, MetroLayoutCopiesTheCabinetOncePerCentralFrameBeforeItsStrokes)
{
    const std::wstring background = cabinetFile({{1000, 2000, 0}, {3000, 2000, 0}});
    const cad::ObjectId socketBlock = rectangle(L"插座", 300, 300), regional = rectangle(L"区域", 600, 400, false);
    // The second device has type 1003, so loading does not take it for a frame. It only lends its
    // identity to the second central frame made below.
    const CDeviceIdentity central = device(1001, L"ZX", 1), other = device(1003, L"X", 1);
    Link(central, {});
    LinkWith(device(1002, L"S", 1, {9000, 500, 0}, socketBlock), central, 1);
    saveWithTopology({});
    CPdsGWZYDHUtil util = generator(1);
    std::vector<CPdsFrameInfo> frames;
    ASSERT_TRUE(load(util, frames));
    // A station loads one central frame; the layout draws whatever
    // central frames it is given.
    const auto loaded = std::find_if(frames.begin(), frames.end(), [](const CPdsFrameInfo& f) { return f.m_bCentral; });
    ASSERT_NE(loaded, frames.end());
    // The frame is copied before push_back, which may move the vector's content and leave the
    // iterator dangling.
    CPdsFrameInfo another = *loaded;
    another.identity = other;
    frames.push_back(another);
    const std::vector<CDeviceIdentity> centrals{central, other};

    CRecordingPen pen;
    // Nothing is posted here: the recording pen is asked directly what it was given and in which
    // order.
    util.DrawSubwayFrames({5000, 0, 0}, background, regional, frames, pen);

    ASSERT_EQ(pen.Copies().size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(pen.Copies()[k].strokesBefore, 0u);
        const CDrawingCopy& copy = *pen.Copies()[k].copy;
        // Three entities in the order of the cabinet file: the quantity circle, the first marker
        // and the second marker.
        ASSERT_EQ(copy.Entities().size(), 3u);
        std::vector<CDeviceIdentity> identities;
        ASSERT_TRUE(CSystemDrawingUtil::GetSourceIdentityXData(copy.Entities()[0], identities));
        EXPECT_EQ(identities, std::vector{centrals[k]});
        EXPECT_TRUE(copy.IsDropped(copy.Entities()[1]));
        EXPECT_FALSE(copy.IsDropped(copy.Entities()[2]));
    }
    // The first marker stands at (6000, 2000) once moved to the insertion
    // point; each central frame's feed runs 2 W (1800) right of it.
    const cad::Point3dArray feed{{6000, 2000, 0}, {7800, 2000, 0}};
    std::size_t feeds = 0;
    for (const cad::Polyline* line : pen.OfType<cad::Polyline>()) {
        cad::Point3dArray points;
        CPolylineUtil::GetVerts(line, points);
        feeds += points == feed ? 1 : 0;
    }
    // Both copies are placed at the same insertion point, so the two frames draw the same feed and
    // it must occur twice.
    EXPECT_EQ(feeds, 2u);
}

TEST_F(CPdsGWZYDHUtilTest, RailwayLayoutSplitsOutletsIntoTwoColumnsByNumber)
{
    const cad::ObjectId frameBlock = rectangle(L"配线架", 600, 400, false);
    const cad::ObjectId socketBlock = rectangle(L"插座", 300, 300), tallBlock = rectangle(L"高插座", 300, 800);
    const CDeviceIdentity central = device(1001, L"ZX", 1), regional = device(1001, L"QY", 1);
    Link(central, {});
    LinkWith(regional, central, 1, L"光纤,4芯,1");
    // The link order is S1, S3, S2 and differs from the number order, so a split that followed the
    // links would put the wrong outlet on the right.
    LinkWith(device(1002, L"S", 1, {}, socketBlock), regional, 1);
    LinkWith(device(1002, L"S", 3, {}, tallBlock), regional, 2);
    LinkWith(device(1002, L"S", 2, {}, socketBlock), regional, 3);
    saveWithTopology({});
    // The spacing D is 700, so the height limit of 0.9 D is 630: the block 800 high is halved and
    // the one 300 high keeps its size.
    CPdsGWZYDHUtil util = generator(4, 700.0);
    std::vector<CPdsFrameInfo> frames;
    ASSERT_TRUE(load(util, frames));
    CDatabasePen pen;
    util.DrawRailwayFrames({0, 0, 0}, frameBlock, frameBlock, frames, pen);
    pen.Post();

    // The central frame has no outlets: 8a + 8W wide, so the regional frame
    // stands 1.1 times that plus half its width to the right.
    EXPECT_TRUE(samePoints(placed(frameBlock), {{300, 200, 0}, {13800, 200, 0}}));
    // The link leaves the central frame's base point, runs 100 below the frames and rises to the
    // regional frame's base point at x = 13500, which is the centre 13800 less half the block's
    // width.
    EXPECT_TRUE(hasPolyline({{0, 0, 0}, {0, -100, 0}, {13500, -100, 0}, {13500, 0, 0}}));
    // S3 (the greater half) stands right, turned, its near edge at the
    // column, at half scale for being taller than 0.9 D; S2 and S1 stand
    // left, one D apart.
    EXPECT_TRUE(samePoints(placed(tallBlock), {{23950 + 75, 850, 0}}));
    EXPECT_TRUE(samePoints(placed(socketBlock), {{5950 - 150, 850, 0}, {5950 - 150, 1550, 0}}));
    std::vector<std::wstring> texts;
    for (const cad::ObjectId& id : drawn<cad::Text>()) {
        cad::ObjectGuard<cad::Text> text(id, cad::OpenMode::forRead);
        texts.push_back(text->textString());
    }
    for (const wchar_t* expected : {L"ZX1", L"QY1", L"S1", L"S2", L"S3", L" "})
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << cad::toUtf8(expected);

    // An outlet's number and location stand one text height (300) apart,
    // each as wide as it stands in the drawing, the location after the
    // number: on the right the location is placed after the number, on the
    // left (right-aligned texts) the number before the location.
    struct Shown {
        std::wstring text;
        cad::Point3d at;
        double width = 0.0;
    };
    std::vector<Shown> shown;
    for (const cad::ObjectId& id : drawn<cad::Text>()) {
        cad::ObjectGuard<cad::Text> text(id, cad::OpenMode::forRead);
        cad::Extents3d extents;
        ASSERT_EQ(text->getGeomExtents(extents), cad::Status::ok);
        // The alignment point is where the text is anchored, at its left end in the right column
        // and at its right end in the left column. This is why the two checks below use the width
        // of different texts.
        shown.push_back({text->textString(), text->alignmentPoint(), extents.maxPoint().x - extents.minPoint().x});
    }
    // Finds the blank location text on the same height to the right of the number, taking the
    // first in drawing order. The pointer leads into shown, which must not grow after this.
    const auto locationAfter = [&](const Shown& number) -> const Shown* {
        for (const Shown& other : shown)
            if (other.text == L" " && std::abs(other.at.y - number.at.y) < 1e-6 && other.at.x > number.at.x)
                return &other;
        return nullptr;
    };
    for (const Shown& number : shown) {
        if (number.text != L"S1" && number.text != L"S2" && number.text != L"S3")
            continue;
        SCOPED_TRACE(cad::toUtf8(number.text));
        const Shown* location = locationAfter(number);
        ASSERT_NE(location, nullptr);
        if (number.text == L"S3")
            EXPECT_NEAR(location->at.x, number.at.x + number.width + 300, 1e-6);
        else
            EXPECT_NEAR(number.at.x, location->at.x - location->width - 300, 1e-6);
    }
    // With a width of zero the distances above could agree without the text's width having been
    // counted, so the width itself is checked as well.
    EXPECT_GT(std::find_if(shown.begin(), shown.end(), [](const Shown& s) { return s.text == L"S3"; })->width, 0.0);
}

} // namespace
