/*
 * Checks the switch tree layout by drawing into a recording pen and comparing what it captured
 * with coordinates worked out by hand. A typical fixture test registers numbered devices, builds a
 * frame from candidate devices, a topology map and a setting, calls one drawing or query method,
 * and reads the result through the returned pointer or the pen. Tests that do not look up children
 * pass an empty candidate list, and those that do not measure cables pass a map without routes.
 * The stacking of whole trees is tested on its own, with a callback that only reports heights.
 */
#include "main/railsys/SwitchTreeTestSupport.h"

#include "main/topology/CTopologyMap.h"
#include "main/topology/TopologyTestGraphs.h"

#include "appcommon/CDimensionItem.h"
#include "common/drawing/CWorldDrawUtil.h"
#include "entities/device/OstrelDeviceRect.h"
#include "entities/device/OstrelWcDimension.h"

#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Text.h"

#include <gtest/gtest.h>

namespace {

using SwitchTreeForm = CSwitchTreeLayout::LabelForm;
using SwitchTreeAnchor = CSwitchTreeLayout::SymbolAnchor;

class CSwitchTreeLayoutTest : public SwitchTreeTest {
protected:
    // The defaults keep source identities, shift labels left and insert blocks at full size, so a
    // test names only what it varies. The first string is also the layer expected on strokes, the
    // second the subsystem expected on quantities, cable items and labels.
    static CSwitchTreeLayout::Setting afc(bool sourceIdentity = true, SwitchTreeForm form = SwitchTreeForm::kLeftShifted,
                                          int drawingScale = 1)
    {
        return SwitchTreeSetting(L"AFC网络系统图", L"地铁AFC", sourceIdentity, form, drawingScale);
    }

    // Stays without routes because it is const and nothing is added to it; a cable length taken
    // from it is therefore expected to be 0.
    const CTopologyMap noRoutes_;
};

TEST_F(CSwitchTreeLayoutTest, BoxesAndSymbolsKeepTheirPlanDeviceOnlyWhereTheDrawingLeadsBack)
{
    const CDevice device = addNumbered(L"SW01", 14, 6501, false);
    // Both settings run on the same device, so the flag may change only the source identities. The
    // quantity of one installed device is expected either way.
    for (const bool leadsBack : {true, false}) {
        SwitchTreePenFrame drawn({}, noRoutes_, afc(leadsBack));
        // Height comes before width in this call: 1000 and 1200 are read back below as height 1000
        // and width 1200.
        const OstrelDeviceRect* box = drawn.frame.DrawDeviceBox({1000, -500, 0}, device, 1000, 1200);
        double h = 0, w = 0;
        const cad::BlockReference* symbol = drawn.frame.DrawDeviceSymbol({0, 0, 0}, device, 500, SwitchTreeAnchor::kCorner, h, w);
        ASSERT_NE(symbol, nullptr);
        // The casts give the box and the block reference one common pointer type, which the braced
        // list needs to deduce its element type.
        for (const cad::Entity* entity : {static_cast<const cad::Entity*>(box), static_cast<const cad::Entity*>(symbol)}) {
            EXPECT_EQ(SwitchTreePenFrame::sourceIdentities(entity),
                      leadsBack ? std::vector<CDeviceIdentity>{device.identity} : std::vector<CDeviceIdentity>{});
            const std::vector<CGcslItem> items = SwitchTreePenFrame::quantities(entity);
            ASSERT_EQ(items.size(), 1u);
            EXPECT_EQ(items[0].m_strName, L"安装设备SW01");
            EXPECT_EQ(items[0].m_dQuantity, 1.0);
            EXPECT_EQ(items[0].m_strMaterialType, L"设备");
            EXPECT_EQ(items[0].m_strSubSystemName, L"地铁AFC");
        }
        EXPECT_EQ(box->GetName(), L"SW01");
        EXPECT_EQ(box->GetBasePoint(), cad::Point3d(1000, -500, 0));
        EXPECT_EQ(box->GetWidth(), 1200);
        EXPECT_EQ(box->GetHeight(), 1000);
        EXPECT_EQ(box->GetTextHeight(), 300);
        EXPECT_DOUBLE_EQ(box->GetWidthFactor(), 0.7);
        for (const CRecordingPen::Stroke& stroke : drawn.pen.Strokes())
            EXPECT_EQ(stroke.layer, L"AFC网络系统图");
    }
}

// One row of the symbol test. The block size is the size before scaling, centre is an offset from
// the anchor point with negative y pointing down, and height and width are the values the call
// must hand back.
struct FrameSymbolCase {
    const char* what;
    double blockWidth, blockHeight;
    int drawingScale;
    SwitchTreeAnchor anchor;
    cad::Point3d centre;
    double height, width;
};

TEST_F(CSwitchTreeLayoutTest, SymbolsSitInASlotAtLeastTheMinimumHighBelowOrBesideTheirAnchor)
{
    // The slot height is the larger of 500 and the scaled block height, and the symbol sits in its
    // middle. A 300 high block gets a 500 slot and a centre 250 down; an 800 high one sets the
    // slot to 800 and sits 400 down. At scale 2 an 800 by 1600 block shrinks to 400 by 800. The
    // corner anchor also moves the centre right by half the width, the top centre anchor does not.
    const FrameSymbolCase cases[] = {
        {"a low symbol right of the corner, centred in the 500 slot", 400, 300, 1, SwitchTreeAnchor::kCorner,
         {200, -250, 0}, 500, 400},
        {"a low symbol hanging from the top centre", 400, 300, 1, SwitchTreeAnchor::kTopCentre, {0, -250, 0}, 500, 400},
        {"a tall symbol sets its own height", 200, 800, 1, SwitchTreeAnchor::kCorner, {100, -400, 0}, 800, 200},
        {"inserted at 1 / drawing scale", 800, 1600, 2, SwitchTreeAnchor::kTopCentre, {0, -400, 0}, 800, 400},
        {"a stored scale of 0 inserts at full size", 400, 300, 0, SwitchTreeAnchor::kCorner, {200, -250, 0}, 500, 400},
    };
    // An anchor away from the origin shows that the offsets are relative to it: the first row puts
    // the centre at (5200, 1750).
    const cad::Point3d anchorPoint(5000, 2000, 0);
    for (const FrameSymbolCase& c : cases) {
        SCOPED_TRACE(c.what);
        const CDevice device = addNumbered(L"T1", 14, 6503, true, c.blockWidth, c.blockHeight);
        // A new frame and pen for each row keep the strokes of earlier rows out, which is why
        // exactly one text can be demanded below.
        SwitchTreePenFrame drawn({}, noRoutes_, afc(true, SwitchTreeForm::kLeftShifted, c.drawingScale));
        double h = 0, w = 0;
        const cad::BlockReference* symbol = drawn.frame.DrawDeviceSymbol(anchorPoint, device, 500, c.anchor, h, w);
        ASSERT_NE(symbol, nullptr);
        EXPECT_DOUBLE_EQ(h, c.height);
        EXPECT_DOUBLE_EQ(w, c.width);
        const cad::Point3d centre = anchorPoint + c.centre.asVector();
        const cad::Point3d drawnCentre = SwitchTreePenFrame::centreOf(symbol);
        EXPECT_TRUE(drawnCentre.isEqualTo(centre)) << drawnCentre.x << "," << drawnCentre.y;
        // The number stands left-aligned right of the symbol, half a text
        // height below its middle.
        const std::vector<const cad::Text*> texts = drawn.pen.OfType<cad::Text>();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->textString(), L"T1");
        // In the first row the centre (5200, 1750) plus half the width 200 and a gap of 100 gives
        // x 5500, and 1750 - 150 gives y 1600.
        EXPECT_TRUE(texts[0]->position().isEqualTo(centre + cad::Vector3d(c.width / 2 + 100, -150, 0)));
    }
}

TEST_F(CSwitchTreeLayoutTest, ADeviceWhoseEntityHasNoBlockDrawsNoSymbol)
{
    CDevice roomDevice = addNumbered(L"R1", 14, 6503, true);
    // Points the device at an identity other than that of the entity just created, while its
    // number stays. The null result thus depends on the identity and not on a missing number.
    roomDevice.identity = CDeviceIdentity(L"FFFFF", 1);
    SwitchTreePenFrame drawn({}, noRoutes_, afc());
    double h = 0, w = 0;
    EXPECT_EQ(drawn.frame.DrawDeviceSymbol({0, 0, 0}, roomDevice, 500, SwitchTreeAnchor::kCorner, h, w), nullptr);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(w, 0);
    // The number text must be left out together with the symbol, so not even one stroke may be
    // recorded.
    EXPECT_TRUE(drawn.pen.Strokes().empty());
}

TEST_F(CSwitchTreeLayoutTest, CableItemsAreOnePerModelInModelOrderWithTheRouteLength)
{
    const CDevice parent = addNumbered(L"P", 14, 6501, false), child = addNumbered(L"C", 14, 6503, true);
    CDeviceLink link;
    // Both ends are set before GetKey() is called, because the route is stored under that key and
    // looked up again for the same link.
    link.parentDeviceIdentity = parent.identity;
    link.childDeviceIdentity = child.identity;
    CTopologyMap routed;
    PrepareTopologyGrid(routed, 100, 100);
    // The offsets 30 and 40 make a 3-4-5 triangle, so the single edge is 50 long and the routed
    // rows expect "50m".
    routed.AddEdgeBetween(AddTopologyNode(routed, 0, 0), AddTopologyNode(routed, 30, 40));
    std::wstring error;
    double length = 0;
    ASSERT_TRUE(routed.CalculateNodeRoute(link.GetKey(), 0, 1, {}, false, error, length));

    struct Case {
        const char* what;
        std::wstring cables;
        const CTopologyMap* topology;
        std::vector<std::wstring> lines;
    };
    // Each cable entry reads type, model, count, and entries are parted by semicolons. Two CAT6
    // entries with 2 and 3 merge into one line of 5 although their types differ. The second row
    // lists RVV3x2.5 first, so an implementation that kept input order would fail it.
    const Case cases[] = {
        {"one model twice adds its counts", L"网线,CAT6,2;光纤,CAT6,3", &routed, {L"5*CAT6-50m"}},
        {"models in ascending order of their text", L"电源线,RVV3x2.5,1;网线,CAT6,2", &routed,
         {L"2*CAT6-50m", L"1*RVV3x2.5-50m"}},
        {"no route gives length 0", L"网线,CAT6,2", &noRoutes_, {L"2*CAT6-0m"}},
        {"no cables, no items", L"", &routed, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the cable text changes between rows. The route stored earlier must still be found,
        // so the link's key may not depend on this field.
        link.cables = c.cables;
        SwitchTreePenFrame drawn({}, *c.topology, afc());
        std::vector<std::wstring> lines;
        for (const CDimensionItem& item : drawn.frame.GetLinkCableItems(link)) {
            lines.push_back(item.GetText());
            EXPECT_EQ(item.m_strKind, L"线缆");
            EXPECT_EQ(item.m_strSubSystemName, L"地铁AFC");
        }
        EXPECT_EQ(lines, c.lines);
    }
    link.cables = L"网线,CAT6,2;光纤,CAT6,3";
    SwitchTreePenFrame drawn({}, routed, afc());
    const std::vector<CDimensionItem> items = drawn.frame.GetLinkCableItems(link);
    ASSERT_EQ(items.size(), 1u);
    // The merged item covers two types, so one has to win: the entry that stands first in the
    // cable text.
    EXPECT_EQ(items[0].m_strText, L"网线") << "the first cable of a model gives the type";
}

TEST_F(CSwitchTreeLayoutTest, ALeftShiftedLabelEndsItsWidestLineAtThePointACentredOneStandsOnIt)
{
    CDimensionItem shortItem, longItem;
    for (CDimensionItem* item : {&shortItem, &longItem}) {
        item->m_strKind = L"线缆";
        item->m_strUnit = L"m";
        item->m_nCount = 2;
        item->m_dLength = 35.4;
    }
    shortItem.m_strSpec = L"X";
    longItem.m_strSpec = L"RVV3x2.5";
    // Measured from the longer line with the text height 300 and width factor 0.7 that the boxes
    // use as well. The shift has to follow the widest line, not the first one, which is the short
    // item here.
    const double widest = CWorldDrawUtil::GetTextMinWidth(longItem.GetText(), cad::ObjectId(), 300, 0.7, 0.25);
    // With a width of 0 the shifted and the centred rows would expect the same point and could not
    // tell the two forms apart.
    ASSERT_GT(widest, 0);
    struct Case {
        const char* what;
        SwitchTreeForm form;
        std::vector<CDimensionItem> items;
        double shift;
    };
    const Case cases[] = {
        {"left-shifted by the widest line", SwitchTreeForm::kLeftShifted, {shortItem, longItem}, widest},
        {"an empty left-shifted label stays on the point", SwitchTreeForm::kLeftShifted, {}, 0},
        {"centred", SwitchTreeForm::kCentred, {shortItem, longItem}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SwitchTreePenFrame drawn({}, noRoutes_, afc(true, c.form));
        drawn.frame.DrawCableLabel({1000, 500, 0}, c.items);
        const std::vector<const OstrelWcDimension*> labels = drawn.pen.OfType<OstrelWcDimension>();
        ASSERT_EQ(labels.size(), 1u);
        // A left-shifted label starts one widest line to the left of x 1000, so that line ends at
        // 1000. An empty label has no line to measure and keeps its start at 1000.
        EXPECT_TRUE(labels[0]->GetSatrtPoint().isEqualTo({1000 - c.shift, 500, 0}));
        std::vector<CDimensionItem> top, bottom;
        labels[0]->GetAllDimensionItems(top, bottom);
        EXPECT_EQ(top.size(), c.items.size());
        EXPECT_TRUE(bottom.empty());
        EXPECT_EQ(labels[0]->GetSubSystemName(), L"地铁AFC");
        EXPECT_EQ(drawn.pen.Strokes()[0].layer, L"AFC网络系统图");
    }
    // The length 35.4 is shown without decimals, as 35.
    EXPECT_EQ(shortItem.GetText(), L"2*X-35m");
}

TEST_F(CSwitchTreeLayoutTest, ChildrenAreFoundByLoopInOrderAmongTheCandidatesOnly)
{
    CDevice root = addNumbered(L"R", 14, 6501, false);
    std::vector<CDevice> devices{root};
    // B is listed before A but has the higher sequence, so returning children in insertion order
    // would fail. D has an empty loop name, which must match as a group of its own and not as a
    // wildcard for all loops.
    const struct {
        const wchar_t* number;
        const wchar_t* loop;
        int order;
    } children[] = {{L"B", L"环1", 2}, {L"A", L"环1", 1}, {L"D", L"", 1}, {L"C", L"环2", 1}};
    for (const auto& c : children) {
        CDevice child = addNumbered(c.number, 14, 6501, false);
        CDeviceLink link;
        link.parentDeviceIdentity = root.identity;
        link.childDeviceIdentity = child.identity;
        link.parentSubDeviceName = c.loop;
        link.sequence = static_cast<std::int16_t>(c.order);
        // The link to the parent is kept on the child. It is set before the child is stored and
        // copied into the candidate list, so both carry it.
        child.deviceLinks = {link};
        ASSERT_TRUE(OstrelDeviceCollection::SetDevice(child));
        devices.push_back(child);
    }
    SwitchTreePenFrame drawn(devices, noRoutes_, afc());
    const auto numbersOn = [&](const wchar_t* loop) {
        std::vector<std::wstring> numbers;
        // The result of FindChild is used without a null check, which relies on GetChildLinks
        // returning only links whose child is a candidate.
        for (const CDeviceLink& link : drawn.frame.GetChildLinks(root.identity, loop))
            numbers.push_back(drawn.frame.FindChild(link)->GetNumber());
        return numbers;
    };
    EXPECT_EQ(numbersOn(L"环1"), (std::vector<std::wstring>{L"A", L"B"}));
    EXPECT_EQ(numbersOn(L"环2"), (std::vector<std::wstring>{L"C"}));
    EXPECT_EQ(numbersOn(L""), (std::vector<std::wstring>{L"D"}));
    CDeviceLink elsewhere;
    elsewhere.childDeviceIdentity = CDeviceIdentity(L"FFFFF", 1);
    EXPECT_EQ(drawn.frame.FindChild(elsewhere), nullptr);
    // A device that is no candidate is no child, though linked.
    SwitchTreePenFrame narrowed({root, devices[2]}, noRoutes_, afc());
    // devices holds the root, B and A in that order, so index 2 is A. B is still stored and linked
    // on the same loop, yet must not appear.
    const std::vector<CDeviceLink> links = narrowed.frame.GetChildLinks(root.identity, L"环1");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(narrowed.frame.FindChild(links[0])->GetNumber(), L"A");
}

TEST(SwitchTreeStack, TreesStandOneBelowTheOtherTwoThousandApart)
{
    // Default devices are enough, since the callback ignores them and takes each height from the
    // table by call order.
    std::vector<CDevice> roots(3);
    const double heights[] = {1000, 500, 3000};
    std::vector<double> tops;
    cad::Point3d pt(10, 0, 0);
    std::size_t i = 0;
    CSwitchTreeLayout::StackTrees(roots, pt, [&](const CDevice&, const cad::Point3d& topLeft) {
        EXPECT_EQ(topLeft.x, 10);
        tops.push_back(topLeft.y);
        return heights[i++];
    });
    // Each top lies below the previous one by that tree's height plus 2000: 0 - 1000 - 2000 =
    // -3000, then -3000 - 500 - 2000 = -5500.
    EXPECT_EQ(tops, (std::vector<double>{0, -3000, -5500}));
    // The caller's point is moved on past the last tree, gap included: -5500 - 3000 - 2000 =
    // -10500. Whatever is drawn next can start there.
    EXPECT_EQ(pt.y, -10500);
}

} // namespace
