/*
 * Draws small station plans through the ticketing and railway video tree layouts and checks what
 * comes out, first layout by layout, then through the two commands run whole. A test places
 * devices, links them to their heads and power devices, builds the station model from the result
 * and hands both to a layout. Most tests draw into a recording pen and read the symbols, texts and
 * labels back from it; the posted and command tests read the drawing itself. Symbols are traced to
 * their plan devices by the source identities they carry. The topology and the cable cache are
 * shared by the process, so the command tests clear them at the end.
 */
#include "main/railsys/CPiaoWuLayout.h"
#include "main/railsys/CPiaoWuSystemDrawingCmd.h"
#include "main/railsys/CShiPinJianKongLayout.h"
#include "main/railsys/CShiPinJianKongSystemDrawingCmd.h"

#include "main/railsys/RailwayDrawingTestSupport.h"
#include "main/sysdwg/CGcslCatalogRun.h"
#include "main/sysdwg/CSysDwgLineLabel.h"
#include "main/sysdwg/CSysDwgTreeNode.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/topology/CStationModel.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/CGcslXDataUtil.h"
#include "appcommon/projectdb/CCableDbUtil.h"
#include "appcommon/CGcslItem.h"
#include "common/drawing/CExtentUtil.h"
#include "common/drawing/CDatabasePen.h"
#include "common/drawing/CRecordingPen.h"
#include "host/database/Dictionary.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/CodePage.h"
#include "host/platform/Path.h"
#include "host/ui/UiDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

namespace {

// Common ground of the tests below: one pen, one report and one catalogue run per test. Drawing
// twice in a test adds to the same pen, so a test that wants the second tree alone must note the
// count in between.
class StationTreeTest : public RailwayDrawingTest {
protected:
    // A top-level device of the type.
    Placed head(int type, const std::wstring& number)
    {
        const Placed placed = place(type, number, false, {0, 0, 0}, 600);
        // The empty parent and order 0 are what make the device top-level; a power device needs
        // this link as much as a head does.
        link(placed, {}, L"", 0);
        return placed;
    }

    // The plan devices a drawn entity stands for.
    static std::vector<CDeviceIdentity> sources(const cad::Entity* entity)
    {
        std::vector<CDeviceIdentity> found;
        CSystemDrawingUtil::GetSourceIdentityXData(entity, found);
        return found;
    }
    // The block references drawn into the pen standing for the device.
    std::vector<const cad::BlockReference*> drawnFor(const Placed& device) const
    {
        std::vector<const cad::BlockReference*> found;
        for (const cad::BlockReference* reference : pen_.OfType<cad::BlockReference>()) {
            const auto src = sources(reference);
            // A reference standing for several devices, or for none, is passed over. Matches keep
            // the pen's order, so the front one was drawn first.
            if (src.size() == 1 && src.front() == device.identity)
                found.push_back(reference);
        }
        return found;
    }
    static bool hasQuantity(const cad::Entity* entity)
    {
        std::vector<CGcslItem> items;
        // Both parts are needed: a readable but empty list also counts as no quantity.
        return CGcslXDataUtil::GetGcslItems(entity, items) && !items.empty();
    }
    static cad::Extents3d extentsOf(const cad::Entity* entity)
    {
        cad::Extents3d extents;
        entity->getGeomExtents(extents);
        return extents;
    }
    std::vector<double> textHeights() const
    {
        // The set drops repeats and sorts, so callers compare against distinct heights in
        // ascending order.
        std::set<double> heights;
        for (const cad::Text* text : pen_.OfType<cad::Text>())
            heights.insert(text->height());
        return {heights.begin(), heights.end()};
    }
    // The ticketing drawing's texts as a run starts.
    static CStationDrawingFrame::Style ticketStyle()
    {
        // A new style at each call, because drawing a ticketing tree writes its own text height
        // into the style it is given.
        return CStationDrawingFrame::WorkingStyle(CPiaoWuLayout::kLayer, CPiaoWuLayout::kTextHeight);
    }

    // Gathers a line for each cable without a route; it is not emptied between draws of one test.
    std::vector<std::wstring> report_;
    CRecordingPen pen_;
    CGcslCatalogRun catalog_;
};

// The power device is not a child of the drawn head. It comes in through the leaves' second links,
// and its three links fall into two loops, which gives two copies of its symbol.
TEST_F(StationTreeTest, ATicketingPowerDeviceIsDrawnOncePerLoopEachBranchWithItsOwnLinkAndOnlyTheFirstCounted)
{
    // The power device's catalogue row, for its quantity.
    UseProjectDatabase("INSERT INTO DeviceCatalog(DeviceCatalogID, Number, Name, SubSystemID) VALUES "
                       "(7, '007', '票务', 7);"
                       "INSERT INTO Device(DeviceID, Name, DeviceCatalogID, Spec, Unit, Remark, DeviceTypeID, "
                       "MaterialName) VALUES (1, '设备PP1', 7, '8回路', '台', '', 3005, '票务电源箱');");
    const Placed sw = head(3001, L"PGK1");
    const Placed power = head(3005, L"PP1");
    const Placed a = place(3002, L"ZJ1", true), b = place(3002, L"ZJ2", true), c = place(3003, L"TVM1", true);
    // Child, parent, loop, order, cable and route length. Cable and length come back in the label:
    // "UTP,CAT6,1" over 11 is written 1*CAT6-11m.
    link(a, sw, L"", 1, L"UTP,CAT6,1", 11);
    link(b, sw, L"", 2, L"UTP,CAT6,1", 12);
    link(c, sw, L"", 3, L"UTP,CAT6,1", 13);
    // The three power links differ in both cable and length, so a branch labelled from a
    // neighbour's link would show. L1 and l1 differ in case alone and must still make one loop.
    link(a, power, L"L1", 1, L"RVV,3x1.5,1", 5);
    link(b, power, L"l1", 2, L"RVV,3x2.5,1", 8);
    link(c, power, L"L2", 1, L"RVV,3x6,1", 3);

    // Built after the last link, so that the model is made from devices that already carry both
    // their signal and their power links.
    const CStationModel model(devices());
    CStationDrawingFrame::Style style = ticketStyle();
    CPiaoWuLayout(model, catalog_).DrawHeadTree(deviceOf(sw), {0, 0, 0}, style, topology_, report_, pen_);

    // Two copies of the power symbol: the first with the quantity, both
    // leading back to the power device.
    const std::vector<const cad::BlockReference*> copies = drawnFor(power);
    // Stops the test here on a wrong count, since the lines below index both copies.
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_TRUE(hasQuantity(copies[0]));
    // A quantity on the second copy as well would count the one power device twice.
    EXPECT_FALSE(hasQuantity(copies[1]));
    // Each beside its loop's devices: L1 (ignoring case) beside ZJ1 and ZJ2,
    // L2 beside TVM1, further down.
    EXPECT_GT(extentsOf(copies[0]).minPoint().y, extentsOf(copies[1]).maxPoint().y);
    // Every branch carries its own device's link and route.
    const std::vector<std::wstring> labels = labelTexts(pen_);
    for (const wchar_t* text : {L"1*3x1.5-5m", L"1*3x2.5-8m", L"1*3x6-3m"})
        EXPECT_EQ(std::count(labels.begin(), labels.end(), text), 1) << cad::toUtf8(text);
    EXPECT_TRUE(report_.empty());
}

struct LeafHeightCase {
    const char* name;
    std::vector<double> leafSizes;
    // The expected height, a fifth of the largest leaf size: 1500 / 5 = 300.
    double textHeight;
};

// GoogleTest finds this by its name and prints the case's name in a failure message instead of the
// raw bytes of the struct.
void PrintTo(const LeafHeightCase& c, std::ostream* os) { *os << c.name; }

class TicketTextTest : public StationTreeTest, public ::testing::WithParamInterface<LeafHeightCase> {};

// The first case puts the 1500 leaf before the 500 one. A layout going by the last leaf would
// write 100 instead of 300.
TEST_P(TicketTextTest, TicketingTextsAreAFifthOfTheTallestLeafSymbol)
{
    const Placed sw = head(3001, L"PGK1");
    int n = 0;
    for (double size : GetParam().leafSizes) {
        ++n;
        // The leaf's number and its order both come from n, so the leaves stand in the tree as
        // listed in the case.
        link(place(3002, L"ZJ" + std::to_wstring(n), true, {0, 0, 0}, size), sw, L"", n, L"UTP,CAT6,1", 10);
    }
    const CStationModel model(devices());
    CStationDrawingFrame::Style style = ticketStyle();
    CPiaoWuLayout(model, catalog_).DrawHeadTree(deviceOf(sw), {0, 0, 0}, style, topology_, report_, pen_);
    // The height is handed back through the style, which goes in by reference, so whoever draws
    // next with the same style starts from the changed height.
    EXPECT_EQ(style.dTextHeight, GetParam().textHeight);
    // The head's box and the leaves' numbers are written that high; the
    // head's number in the default label.
    EXPECT_EQ(textHeights(), (std::vector<double>{GetParam().textHeight, 350.0}));
}

// The case name becomes part of the test's name, so it must be unique here and hold letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Leaves, TicketTextTest,
                         ::testing::Values(LeafHeightCase{"tallest_1500_writes_300", {1500, 500}, 300},
                                           LeafHeightCase{"tallest_1000_writes_200", {1000}, 200}),
                         [](const auto& info) { return std::string(info.param.name); });

// DrawHeadTree returns the point where its tree ends, without any gap. The caller takes off the
// 200 itself, as done here for the second head.
TEST_F(StationTreeTest, TheNextHeadStartsTwoHundredBelowTheLowestPointOfThePreviousTreeAndItsPower)
{
    const Placed first = head(3001, L"PGK1"), second = head(3001, L"PGK2");
    // Placed by hand and not through head(), whose symbols are 600: it must be far taller than the
    // device it feeds to reach below the tree.
    const Placed power = place(3005, L"PP1", false, {0, 0, 0}, 3000);
    link(power, {}, L"", 0);
    link(place(3002, L"ZJ1", true), first, L"", 1);
    link(place(3002, L"ZJ2", true), first, L"", 2);
    // The tall power symbol beside the lower device reaches below the tree.
    const Placed fed = place(3002, L"ZJ3", true);
    // Third in order, so this is the lowest device of the first tree, and the power symbol beside
    // it has nothing below to hide its lower end.
    link(fed, first, L"", 3);
    link(fed, power, L"L1", 1);
    link(place(3002, L"ZJ4", true), second, L"", 1);

    const CStationModel model(devices());
    const CPiaoWuLayout layout(model, catalog_);
    CStationDrawingFrame::Style style = ticketStyle();
    const cad::Point3d next = layout.DrawHeadTree(deviceOf(first), {0, 0, 0}, style, topology_, report_, pen_);
    // The tree starts at 0 and grows downwards, so the lowest point is the smallest Y.
    double lowest = 0;
    for (const cad::BlockReference* reference : pen_.OfType<cad::BlockReference>())
        lowest = std::min(lowest, extentsOf(reference).minPoint().y);
    // The power symbol reaches below the tree's devices, and the next head
    // goes below it.
    EXPECT_LT(extentsOf(drawnFor(power).front()).minPoint().y, extentsOf(drawnFor(fed).front()).minPoint().y);
    // Not an equality: symbols alone are measured here, while a text such as the head's number may
    // reach lower still.
    EXPECT_LE(next.y, lowest);

    // Both trees go into one pen, so this count is the index of the first block reference of the
    // second tree.
    const std::size_t before = pen_.OfType<cad::BlockReference>().size();
    layout.DrawHeadTree(deviceOf(second), next - cad::Vector3d(0, 200, 0), style, topology_, report_, pen_);
    // The second head's box is the first block drawn for it.
    EXPECT_DOUBLE_EQ(extentsOf(pen_.OfType<cad::BlockReference>()[before]).maxPoint().y, next.y - 200);
}

// Both tree drawings, drawn whole from two heads of their head type, each
// with a leaf below it.
struct TreeLayoutCase {
    const char* name;
    int headType;
    int leafType;
    // Takes the pen as an argument, so the same case can draw into a recording pen or into one
    // that posts to the drawing.
    std::function<void(const CStationModel&, const std::vector<CDevice>&, CDrawingPen&,
                       std::vector<std::wstring>&, const CTopologyMap&)>
        draw;
};

void PrintTo(const TreeLayoutCase& c, std::ostream* os) { *os << c.name; }

class StationTreeLayoutTest : public StationTreeTest, public ::testing::WithParamInterface<TreeLayoutCase> {
protected:
    // Places two heads, H1 and H2, with one leaf each, H1-1 and H2-1, and returns the heads as the
    // layouts take them. Call it once per test, as the placed devices are also appended to the
    // fields below.
    std::vector<CDevice> twoHeads()
    {
        std::vector<CDevice> heads;
        for (const wchar_t* number : {L"H1", L"H2"}) {
            const Placed top = head(GetParam().headType, number);
            const Placed leaf = place(GetParam().leafType, std::wstring(number) + L"-1", true, {0, 0, 0}, 400);
            link(leaf, top, L"", 1, L"UTP,CAT6,1", 10);
            heads.push_back(deviceOf(top));
            heads_.push_back(top);
            leaves_.push_back(leaf);
        }
        return heads;
    }
    // Filled in step: leaves_[i] hangs under heads_[i]. Tests use them to tell which tree a drawn
    // entity belongs to.
    std::vector<Placed> heads_, leaves_;
};

TEST_P(StationTreeLayoutTest, TheLayoutDrawsIntoThePenAndNothingIntoTheDrawing)
{
    const std::vector<CDevice> heads = twoHeads();
    // Counted after the devices are placed, since those are entities of the drawing too.
    const std::size_t before = CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size();
    GetParam().draw(CStationModel(devices()), heads, pen_, report_, topology_);
    EXPECT_EQ(CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size(), before);
    // Per head: its box and its leaf's symbol, its number and the leaf's.
    EXPECT_EQ(pen_.OfType<cad::BlockReference>().size(), 4u);
    EXPECT_EQ(pen_.OfType<cad::Text>().size(), 4u);
    // Both leaves have the same cable and route, so the two labels read alike.
    EXPECT_EQ(labelTexts(pen_), (std::vector<std::wstring>(2, L"1*CAT6-10m")));
}

// Here Draw places both heads itself, so the 200 between the trees is the layout's own and not the
// test's as above.
TEST_P(StationTreeLayoutTest, PostedTheNextHeadStartsTwoHundredBelowTheLowestSymbolOrTextOfTheTreeBefore)
{
    const std::vector<CDevice> heads = twoHeads();
    // Whatever stands from this index on in the later list is taken as drawn by the layout, in the
    // order it was drawn.
    const std::size_t before = CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size();
    CDatabasePen pen;
    GetParam().draw(CStationModel(devices()), heads, pen, report_, topology_);
    // The pen holds its entities until this call, so the drawing is listed after it.
    pen.Post();
    const cad::ObjectIdArray all = CDwgDatabaseUtil::GetAllEntityIds(nullptr, db());
    // The first tree is what was drawn before the second head's box; its
    // symbols and texts (the head's number below its box reaching lowest).
    // The second tree's top is the top of its band, where its leaf symbol,
    // as tall as the band, reaches (the head's upright name may stand out
    // of its box).
    double lowest = 0;
    bool firstTree = true;
    // Stays empty when the second leaf's symbol is never met, which the assertion below tells
    // apart from a top at 0.
    std::optional<double> secondTop;
    for (std::size_t i = before; i < all.size(); ++i) {
        cad::ObjectGuard<cad::Entity> entity(all[i], cad::OpenMode::forRead);
        // Cable lines and labels are left out, as the gap is measured from symbols and texts.
        if (!entity->isKindOf(cad::BlockReference::desc()) && !entity->isKindOf(cad::Text::desc()))
            continue;
        const std::vector<CDeviceIdentity> src = sources(entity.object());
        // Once the second head's box is met this stays false, so later entities cannot fall back
        // into the first tree.
        firstTree = firstTree && src != std::vector{heads_[1].identity};
        if (firstTree)
            lowest = std::min(lowest, extentsOf(entity.object()).minPoint().y);
        else if (src == std::vector{leaves_[1].identity})
            secondTop = extentsOf(entity.object()).maxPoint().y;
    }
    ASSERT_TRUE(secondTop);
    // With a first tree reaching down to -900, for example, the second would have to start at
    // -1100.
    EXPECT_NEAR(*secondTop, lowest - 200, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, StationTreeLayoutTest,
    ::testing::Values(
        TreeLayoutCase{"ticketing", CPiaoWuLayout::kHeadType, 3002,
                       [](const CStationModel& model, const std::vector<CDevice>& heads, CDrawingPen& pen,
                          std::vector<std::wstring>& report, const CTopologyMap& topology) {
                           // A named style, because the ticketing layout changes its text height
                           // while drawing. The video layout below does with a temporary one.
                           CStationDrawingFrame::Style style = CStationDrawingFrame::WorkingStyle(
                               CPiaoWuLayout::kLayer, CPiaoWuLayout::kTextHeight);
                           // Its own catalogue run for each draw, as the fixture's cannot be
                           // reached from a function built outside any test.
                           CGcslCatalogRun catalog;
                           CPiaoWuLayout(model, catalog).Draw(heads, {0, 0, 0}, style, topology, report, pen);
                       }},
        TreeLayoutCase{"railway_video", CShiPinJianKongLayout::kHeadType, 2002,
                       [](const CStationModel& model, const std::vector<CDevice>& heads, CDrawingPen& pen,
                          std::vector<std::wstring>& report, const CTopologyMap& topology) {
                           CGcslCatalogRun catalog;
                           CShiPinJianKongLayout(model, catalog).Draw(
                               heads, {0, 0, 0},
                               CStationDrawingFrame::WorkingStyle(CShiPinJianKongLayout::kLayer,
                                                                  CShiPinJianKongLayout::kTextHeight),
                               topology, report, pen);
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// Railway video: the order of the children under an integrated video
// device, numbers given as (type, number, power device number or "").
struct VideoOrderCase {
    const char* name;
    std::vector<std::tuple<int, const wchar_t*, const wchar_t*>> children;
    // The numbers expected after sorting, from the first child down.
    std::vector<std::wstring> order;
};

void PrintTo(const VideoOrderCase& c, std::ostream* os) { *os << c.name; }

class RailwayVideoOrderTest : public StationTreeTest, public ::testing::WithParamInterface<VideoOrderCase> {};

// Works on the sorted tree alone; nothing is drawn. Powered devices are ordered by the number of
// their power device, not by their own.
TEST_P(RailwayVideoOrderTest, TransceiversFirstThenPoweredDevicesByPowerThenTheRestEachDescending)
{
    const Placed sp = head(2001, L"SP1");
    std::map<std::wstring, Placed> powers;
    int n = 0;
    for (const auto& [type, number, powerNumber] : GetParam().children) {
        const Placed child = place(type, number, type != 2005);
        // The order counts up along the list, so the tree before sorting has the children as the
        // case gives them.
        link(child, sp, L"", ++n);
        if (*powerNumber) {
            // One power device per number, placed when its first child comes up and shared by
            // later ones. The lookup heeds case, so P1 and p1 are two devices that the sort must
            // still treat as equal.
            auto it = powers.find(powerNumber);
            if (it == powers.end()) {
                it = powers.emplace(powerNumber, place(2004, powerNumber, false)).first;
                link(it->second, {}, L"", 0);
            }
            link(child, it->second, L"L1", n);
        }
    }
    CSysDwgTreeNode node(sp.identity);
    CSystemDrawingUtil::BuildDeviceTree(devices(), node, 2004);
    const CStationModel model(devices());
    // Reorders the node's children in place; the order is read back from the same node.
    CShiPinJianKongLayout(model, catalog_).SortChildren(node);
    std::vector<std::wstring> order;
    for (const CSysDwgTreeNode& child : node.m_children)
        order.push_back(child.m_identity.GetDevice().GetNumber());
    EXPECT_EQ(order, GetParam().order);
}

// In the first case OT3 and OT1 lead, then C3 on P2 before C2 on P1, then C5 and C1. In the
// second, a comparison heeding case would put c1 before C2, since small letters sort after
// capitals. In the third, A and B have equal power numbers and stay as they were, though
// descending by their own numbers would put B first; C has no power and comes last.
INSTANTIATE_TEST_SUITE_P(
    Children, RailwayVideoOrderTest,
    ::testing::Values(
        VideoOrderCase{"transceivers_powered_rest",
                       {{2002, L"C1", L""}, {2005, L"OT1", L""}, {2002, L"C2", L"P1"}, {2002, L"C3", L"P2"},
                        {2005, L"OT3", L""}, {2002, L"C5", L""}},
                       {L"OT3", L"OT1", L"C3", L"C2", L"C5", L"C1"}},
        VideoOrderCase{"numbers_compared_ignoring_case",
                       {{2002, L"c1", L""}, {2002, L"C2", L""}, {2005, L"ot1", L""}, {2005, L"OT2", L""}},
                       {L"OT2", L"ot1", L"C2", L"c1"}},
        VideoOrderCase{"equal_numbers_keep_the_tree_order",
                       {{2002, L"A", L"P1"}, {2002, L"B", L"p1"}, {2002, L"C", L""}},
                       {L"A", L"B", L"C"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Calls the steps one at a time: build the tree, draw its children, then draw the power boxes from
// what that second step collected.
TEST_F(StationTreeTest, ARailwayVideoPowerBoxSpansTheDevicesItFeedsWithALineAndItsOwnLabelToEach)
{
    const Placed sp = head(2001, L"SP1");
    const Placed power = head(2004, L"VP1");
    std::vector<Placed> fed;
    for (int i = 1; i <= 3; ++i) {
        fed.push_back(place(2002, L"C" + std::to_wstring(i), true, {0, 0, 0}, 400));
        link(fed.back(), sp, L"", i, L"UTP,CAT6,1", 10);
        // Specification and length both follow i, so each branch has a label of its own: device 2
        // gets 1*3x1.2-2m.
        link(fed.back(), power, L"L1", i, L"RVV,3x1." + std::to_wstring(i) + L",1", i);
    }
    CSysDwgTreeNode node(sp.identity);
    CSystemDrawingUtil::BuildDeviceTree(devices(), node, 2004);
    // Symbols of 400 with 1000 between them, so three span 3 * 400 + 2 * 1000 = 3200. The 400 and
    // 1800 are given again to DrawPowerBoxes and have to agree with these.
    node.SetLayoutSizes(400, 400, 1800, 1000);
    node.m_position = {0, 0, 0};
    const CSysDwgLineLabel label(250, 0.7, cad::ObjectId(), L"视频监控系统图", 2);
    // Starts empty and is filled while the children are drawn. DrawPowerBoxes works from it, so it
    // cannot come first.
    std::map<CDeviceIdentity, CSysDwgTreeNode> attached;
    CSystemDrawingUtil::DrawChildNodes(pen_, node, topology_, label, attached, report_, catalog_);
    // The signal labels are in the pen already; this count lets the last check look at the labels
    // added by the power boxes alone.
    const std::size_t labelsOfTree = labelTexts(pen_).size();

    const CStationModel model(devices());
    const std::vector<const cad::Entity*> drawn = CShiPinJianKongLayout(model, catalog_).DrawPowerBoxes(
        attached, 400, 1800,
        CStationDrawingFrame::WorkingStyle(CShiPinJianKongLayout::kLayer, CShiPinJianKongLayout::kTextHeight),
        topology_, report_, pen_);
    // The returned list leaves out the lines and cable labels, which are found in the pen.
    ASSERT_EQ(drawn.size(), 2u); // the box and its number
    const cad::Extents3d box = extentsOf(drawn[0]);
    // As high as the three symbols span: from the top of the first to the
    // bottom of the third (400 each, 1000 apart).
    EXPECT_NEAR(CExtentUtil::GetHeight(box), 3 * 400 + 2 * 1000, 1e-6);
    EXPECT_EQ(sources(drawn[0]), std::vector<CDeviceIdentity>{power.identity});
    const std::vector<std::wstring> labels = labelTexts(pen_);
    EXPECT_EQ(std::vector<std::wstring>(labels.begin() + labelsOfTree, labels.end()),
              (std::vector<std::wstring>{L"1*3x1.1-1m", L"1*3x1.2-2m", L"1*3x1.3-3m"}));
}

// The two runs: scale messages, the topology, the types of a head device
// and of the leaves below it.
struct TreeRunCase {
    const char* name;
    std::function<void()> run;
    // Kept per command, as the two word this message differently.
    const wchar_t* noScale;
    int headType;
    int leafType;
};

void PrintTo(const TreeRunCase& c, std::ostream* os) { *os << c.name; }

class StationTreeRunTest : public StationTreeTest, public ::testing::WithParamInterface<TreeRunCase> {
protected:
    // The topology and the cable cache outlive the fixture. Left filled, they would let a later
    // test pass without loading its own.
    void TearDown() override
    {
        CTopologyMap::GetInstance().ClearGraph();
        emptyCableCache();
        StationTreeTest::TearDown();
    }
    std::size_t drawn() const { return CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size(); }
    // The cache of catalogue cables as a session starts: empty.
    static void emptyCableCache()
    {
        // The path goes first, so that the refresh has no project database to read cables from.
        g_strDatabasePath.clear();
        CCableDbUtil::RefreshCableCache();
    }
    // The topology in the file beside the drawing, where a run reads it.
    void saveTopology()
    {
        ASSERT_TRUE(topology_.SaveToFile(cad::fromFsPath(folder_ / "plan.tpg")));
        // The drawing takes the same folder and base name as the topology file, which is how a run
        // finds it. Call this after the last link and before the run.
        doc_->setFileName(cad::fromFsPath(folder_ / "plan.dxf"), true);
    }
    static int cacheQuestions()
    {
        int count = 0;
        // Adds 1 for each line holding the message that the cable cache is empty, which a run
        // would print on asking about it.
        for (const std::wstring& line : cad::UiDriver::current().transcript())
            count += line.find(L"线缆缓存表内容为空") != std::wstring::npos;
        return count;
    }
    // The material names of every item of every cable label.
    std::vector<std::wstring> labelMaterials() const
    {
        // Read from the drawing and not from the pen, because a command posts its result there.
        std::vector<std::wstring> found;
        for (const cad::ObjectId& id : entitiesOf<OstrelWcDimension>()) {
            cad::ObjectGuard<OstrelWcDimension> label(id, cad::OpenMode::forRead);
            std::vector<CDimensionItem> items;
            label->GetAllDimensionItems(items);
            for (const CDimensionItem& item : items)
                found.push_back(item.m_strMaterialName);
        }
        return found;
    }
};

TEST_P(StationTreeRunTest, AsTheFirstCommandTheLabelsNameTheCatalogueMaterialWithoutAsking)
{
    // Comes before the database is set up, since it clears the database path. The run then starts
    // with a catalogue on disk and nothing in the cache.
    emptyCableCache();
    UseProjectDatabase("INSERT INTO Cable (Name, MaterialName, Spec, Unit, Enabled) VALUES "
                       "('UTP', '超五类非屏蔽双绞线', 'CAT6', 'm', 'Y');");
    const Placed top = head(GetParam().headType, L"H1");
    // The cable's name and specification match the catalogue row above, UTP and CAT6, which is how
    // its material can be found.
    for (int i = 1; i <= 3; ++i)
        link(place(GetParam().leafType, L"D" + std::to_wstring(i), true), top, L"", i, L"UTP,CAT6,1", 10 * i);
    saveTopology();
    // The insertion point, queued beforehand because the run asks for it while executing.
    answers(L"0,0\n");
    GetParam().run();
    EXPECT_EQ(cacheQuestions(), 0);
    // Three labels with one item each. An item without its material, or a label too few, fails the
    // comparison.
    EXPECT_EQ(labelMaterials(), std::vector<std::wstring>(3, L"超五类非屏蔽双绞线"));
}

// Two refusals in turn, the scale before the topology. No device is placed, so both must come
// before the command looks for heads.
TEST_P(StationTreeRunTest, WithoutScaleOrTopologyNothingIsAskedOrDrawn)
{
    const std::size_t before = drawn();
    {
        // The inner block closes the dictionary before the run, which has to read the scale from
        // it.
        cad::ObjectGuard<cad::Dictionary> nod(db()->namedObjectsDictionaryId(), cad::OpenMode::forWrite);
        ASSERT_EQ(nod->remove(L"DWG_SCALE"), cad::Status::ok);
    }
    answers(L"0,0\n");
    GetParam().run();
    EXPECT_TRUE(printed(GetParam().noScale));
    // Shows that the run ended at the missing scale. It must be checked before the second run,
    // which does print this message.
    EXPECT_FALSE(printed(L"加载拓扑关系失败"));

    // With the scale back, the missing topology is the one thing left to stop the run at this
    // stage; no file was saved beside the drawing.
    CDwgScaleUtil::SetScale(1, 100, db());
    answers(L"0,0\n");
    GetParam().run();
    EXPECT_TRUE(printed(L"加载拓扑关系失败, 必须首先在连接关系属性中计算所有线缆路径和长度."));
    // An answer was waiting, so a prompt would have gone through; its absence shows that the run
    // stopped before asking for the point.
    EXPECT_FALSE(printed(L"拾取系统图的插入点"));
    // The count was taken before the first run, so this covers both.
    EXPECT_EQ(drawn(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, StationTreeRunTest,
    ::testing::Values(TreeRunCase{"ticketing", [] { CPiaoWuSystemDrawingCmd().Execute(); },
                                  L"绘图比例未设置,请设置绘图比例后重试.", CPiaoWuLayout::kHeadType, 3002},
                      TreeRunCase{"railway_video", [] { CShiPinJianKongSystemDrawingCmd().Execute(); },
                                  L"绘图比例未设置.\n请设置绘图比例后重试.",
                                  CShiPinJianKongLayout::kHeadType, 2002}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
