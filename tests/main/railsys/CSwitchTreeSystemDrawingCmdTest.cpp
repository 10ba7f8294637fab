/*
 * Checks the drawing primitives of the switch tree command by letting them create real entities in
 * the working database and reading those back by object id. A probe class derived from the command
 * opens its protected members and fills in the names, so no test goes through Execute. The tests
 * hand over devices directly, except the child lookup, which must index them first. Cable lengths
 * come from a topology map passed with each call, and the drawing scale is a member set before
 * drawing.
 */
#include "main/railsys/SwitchTreeTestSupport.h"

#include "main/topology/TopologyTestGraphs.h"

#include "appcommon/CDimensionItem.h"
#include "common/drawing/CLayerUtil.h"
#include "host/database/Database.h"
#include "common/drawing/CWorldDrawUtil.h"
#include "entities/device/OstrelDeviceRect.h"
#include "entities/device/OstrelWcDimension.h"

#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Text.h"

#include <gtest/gtest.h>

namespace {

// The frame with its primitives reachable and the settings PrepareDrawing
// would give, without asking for a point.
class FrameProbe : public CSwitchTreeSystemDrawingCmd {
public:
    // The names must be set here, since the primitives take their layer and subsystem from these
    // members. The layer is created before anything is drawn, and only if it is absent, because
    // several probes are built one after another within a single test.
    FrameProbe(bool bSourceIdentity, LabelForm form) : CSwitchTreeSystemDrawingCmd(bSourceIdentity, form)
    {
        m_strDrawingName = L"AFC网络系统图";
        m_strSubSystemName = L"地铁AFC";
        CLayerUtil::CreateIfNotExist(m_strDrawingName, 7, cad::workingDatabase());
    }
    // Overridden to do nothing: the tests call the primitives one by one and never run the command
    // as a whole.
    void Execute() override {}

    using CSwitchTreeSystemDrawingCmd::DrawCableLabel;
    using CSwitchTreeSystemDrawingCmd::DrawDeviceBox;
    using CSwitchTreeSystemDrawingCmd::DrawDeviceSymbol;
    using CSwitchTreeSystemDrawingCmd::FindDevice;
    using CSwitchTreeSystemDrawingCmd::GetChildLinks;
    using CSwitchTreeSystemDrawingCmd::GetLinkCableItems;
    using CSwitchTreeSystemDrawingCmd::IndexDevices;
    using CSwitchTreeSystemDrawingCmd::m_nDrawingScale;
};

class CSwitchTreeSystemDrawingCmdTest : public SwitchTreeTest {};

TEST_F(CSwitchTreeSystemDrawingCmdTest, BoxesAndSymbolsKeepTheirPlanDeviceOnlyWhereTheDrawingLeadsBack)
{
    const CDevice device = addNumbered(L"SW01", 14, 6501, false);
    // A probe is built for each value because the flag is a constructor argument. Switching it off
    // may remove the source identity but not the quantity of one installed device.
    for (const bool leadsBack : {true, false}) {
        FrameProbe frame(leadsBack, FrameProbe::LabelForm::kLeftShifted);
        // The arguments are height, then width, as the values read back further down show: width
        // 1200 and height 1000.
        const cad::ObjectId boxId = frame.DrawDeviceBox({1000, -500, 0}, device, 1000, 1200);
        double h = 0, w = 0;
        const cad::ObjectId symbolId = frame.DrawDeviceSymbol(
            {0, 0, 0}, device, 500, FrameProbe::SymbolAnchor::kCorner, h, w);
        for (const cad::ObjectId& id : {boxId, symbolId}) {
            // A null id would make the checks after it meaningless, so the test stops here and
            // does not go on to read an entity that was not created.
            ASSERT_FALSE(id.isNull());
            EXPECT_EQ(hasSourceIdentity(id), leadsBack);
            const std::vector<CGcslItem> items = quantities(id);
            ASSERT_EQ(items.size(), 1u);
            EXPECT_EQ(items[0].m_strName, L"安装设备SW01");
            EXPECT_EQ(items[0].m_dQuantity, 1.0);
            EXPECT_EQ(items[0].m_strMaterialType, L"设备");
            EXPECT_EQ(items[0].m_strSubSystemName, L"地铁AFC");
        }
        // The identities are read only where they are expected to exist; the opposite case is
        // covered by the hasSourceIdentity check above. The list must hold exactly the one device
        // the box stands for.
        if (leadsBack) {
            std::vector<CDeviceIdentity> identities;
            ASSERT_TRUE(CSystemDrawingUtil::GetSourceIdentities(boxId, identities));
            EXPECT_EQ(identities, std::vector<CDeviceIdentity>{device.identity});
        }
        // The id alone gives no access to the geometry, so the box is opened for reading and then
        // compared field by field.
        cad::ObjectGuard<OstrelDeviceRect> box(boxId, cad::OpenMode::forRead);
        EXPECT_EQ(box->GetName(), L"SW01");
        EXPECT_EQ(box->GetBasePoint(), cad::Point3d(1000, -500, 0));
        EXPECT_EQ(box->GetWidth(), 1200);
        EXPECT_EQ(box->GetHeight(), 1000);
        EXPECT_EQ(box->GetTextHeight(), 300);
        EXPECT_DOUBLE_EQ(box->GetWidthFactor(), 0.7);
        EXPECT_EQ(box->layer(), L"AFC网络系统图");
    }
}

// Describes one symbol to draw and its expected place: the block's size before scaling, the centre
// as an offset from the anchor with y falling downwards, and the height and width returned through
// the output arguments.
struct FrameSymbolCase {
    const char* what;
    double blockWidth, blockHeight;
    int drawingScale;
    CSwitchTreeSystemDrawingCmd::SymbolAnchor anchor;
    cad::Point3d centre;
    double height, width;
};

TEST_F(CSwitchTreeSystemDrawingCmdTest, SymbolsSitInASlotAtLeastTheMinimumHighBelowOrBesideTheirAnchor)
{
    using Anchor = CSwitchTreeSystemDrawingCmd::SymbolAnchor;
    // Height returned is max(500, block height / scale), and the centre lies half of it below the
    // anchor. For the row at scale 2, 1600 / 2 = 800 gives a centre 400 down, and 800 / 2 = 400 is
    // the width. A scale of 0 cannot be divided by and counts as 1. With the corner anchor the
    // centre also lies half the width to the right, for example 200 for a 400 wide block.
    const FrameSymbolCase cases[] = {
        {"a low symbol right of the corner, centred in the 500 slot", 400, 300, 1, Anchor::kCorner,
         {200, -250, 0}, 500, 400},
        {"a low symbol hanging from the top centre", 400, 300, 1, Anchor::kTopCentre, {0, -250, 0}, 500, 400},
        {"a tall symbol sets its own height", 200, 800, 1, Anchor::kCorner, {100, -400, 0}, 800, 200},
        {"inserted at 1 / drawing scale", 800, 1600, 2, Anchor::kTopCentre, {0, -400, 0}, 800, 400},
        {"a stored scale of 0 inserts at full size", 400, 300, 0, Anchor::kCorner, {200, -250, 0}, 500, 400},
    };
    // Lies off the origin so that a symbol placed at absolute coordinates would fail. The tall
    // row, for instance, must be centred at (5100, 1600).
    const cad::Point3d anchorPoint(5000, 2000, 0);
    for (const FrameSymbolCase& c : cases) {
        SCOPED_TRACE(c.what);
        const CDevice device = addNumbered(L"T1", 14, 6503, true, c.blockWidth, c.blockHeight);
        FrameProbe frame(true, FrameProbe::LabelForm::kLeftShifted);
        // Must be set before DrawDeviceSymbol, which works the insertion scale out of it. The
        // probe's constructor leaves this member alone.
        frame.m_nDrawingScale = c.drawingScale;
        double h = 0, w = 0;
        const cad::ObjectId id = frame.DrawDeviceSymbol(anchorPoint, device, 500, c.anchor, h, w);
        ASSERT_FALSE(id.isNull());
        EXPECT_DOUBLE_EQ(h, c.height);
        EXPECT_DOUBLE_EQ(w, c.width);
        const cad::Point3d centre = anchorPoint + c.centre.asVector();
        EXPECT_TRUE(centreOf(id).isEqualTo(centre)) << centreOf(id).x << "," << centreOf(id).y;
        // The number stands left-aligned right of the symbol, half a text
        // height below its middle.
        const cad::ObjectIdArray texts = entitiesOf<cad::Text>();
        ASSERT_FALSE(texts.empty());
        // The rows draw into the same fixture, so the last text is taken as the one of the current
        // row and the number of texts is not checked.
        cad::ObjectGuard<cad::Text> text(texts.back(), cad::OpenMode::forRead);
        EXPECT_EQ(text->textString(), L"T1");
        // For the tall row the centre is (5100, 1600) and the width 200, so the text starts at x
        // 5100 + 100 + 100 = 5300 and y 1600 - 150 = 1450.
        EXPECT_TRUE(text->position().isEqualTo(centre + cad::Vector3d(c.width / 2 + 100, -150, 0)));
    }
}

TEST_F(CSwitchTreeSystemDrawingCmdTest, ADeviceWhoseEntityHasNoBlockDrawsNoSymbol)
{
    CDevice roomDevice = addNumbered(L"R1", 14, 6503, true);
    // The number R1 remains, but the identity no longer names the entity that was created for it,
    // so there is no block to insert.
    roomDevice.identity = CDeviceIdentity(L"FFFFF", 1);
    FrameProbe frame(true, FrameProbe::LabelForm::kLeftShifted);
    double h = 0, w = 0;
    // Failure is reported as a null id, with height and width at 0, so a caller that adds them to
    // a position moves by nothing.
    EXPECT_TRUE(frame.DrawDeviceSymbol({0, 0, 0}, roomDevice, 500, FrameProbe::SymbolAnchor::kCorner, h, w).isNull());
    EXPECT_EQ(h, 0);
    EXPECT_EQ(w, 0);
    // Also rules out a number standing alone where its symbol was not drawn.
    EXPECT_TRUE(entitiesOf<cad::Text>().empty());
}

TEST_F(CSwitchTreeSystemDrawingCmdTest, CableItemsAreOnePerModelInModelOrderWithTheRouteLength)
{
    const CDevice parent = addNumbered(L"P", 14, 6501, false), child = addNumbered(L"C", 14, 6503, true);
    CDeviceLink link;
    link.parentDeviceIdentity = parent.identity;
    link.childDeviceIdentity = child.identity;
    CTopologyMap routed;
    PrepareTopologyGrid(routed, 100, 100);
    // The edge runs 30 across and 40 up, which makes it sqrt(900 + 1600) = 50 long; the rows with
    // a route show this as "50m".
    routed.AddEdgeBetween(AddTopologyNode(routed, 0, 0), AddTopologyNode(routed, 30, 40));
    std::wstring error;
    double length = 0;
    // Stores the route between nodes 0 and 1 under the link's key, so the link needs both of its
    // identities before this call.
    ASSERT_TRUE(routed.CalculateNodeRoute(link.GetKey(), 0, 1, {}, false, error, length));
    const CTopologyMap unrouted;

    struct Case {
        const char* what;
        std::wstring cables;
        // A pointer lets each row choose its map; the one without routes leads to length 0 while
        // the item itself is still produced.
        const CTopologyMap* topology;
        std::vector<std::wstring> lines;
    };
    // Items are grouped by model, the middle part of each entry: 2 and 3 of CAT6 become "5*CAT6".
    // The RVV3x2.5 entry comes first in its text but last in the result, because the order is by
    // model.
    const Case cases[] = {
        {"one model twice adds its counts", L"网线,CAT6,2;光纤,CAT6,3", &routed, {L"5*CAT6-50m"}},
        {"models in ascending order of their text", L"电源线,RVV3x2.5,1;网线,CAT6,2", &routed,
         {L"2*CAT6-50m", L"1*RVV3x2.5-50m"}},
        {"no route gives length 0", L"网线,CAT6,2", &unrouted, {L"2*CAT6-0m"}},
        {"no cables, no items", L"", &routed, {}},
    };
    FrameProbe frame(true, FrameProbe::LabelForm::kLeftShifted);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        link.cables = c.cables;
        // Starts with a leftover item to show that the call replaces the contents of the list.
        // This matters most in the row without cables, where the result must be empty.
        std::vector<CDimensionItem> items{CDimensionItem()};
        frame.GetLinkCableItems(link, items, *c.topology);
        std::vector<std::wstring> lines;
        for (const CDimensionItem& item : items) {
            lines.push_back(item.GetText());
            EXPECT_EQ(item.m_strKind, L"线缆");
            EXPECT_EQ(item.m_strSubSystemName, L"地铁AFC");
        }
        EXPECT_EQ(lines, c.lines);
    }
    link.cables = L"网线,CAT6,2;光纤,CAT6,3";
    std::vector<CDimensionItem> items;
    frame.GetLinkCableItems(link, items, routed);
    ASSERT_EQ(items.size(), 1u);
    // The types of both entries cannot survive the merge; the earlier entry decides, so the fibre
    // type of the second is dropped.
    EXPECT_EQ(items[0].m_strText, L"网线") << "the first cable of a model gives the type";
}

TEST_F(CSwitchTreeSystemDrawingCmdTest, ALeftShiftedLabelEndsItsWidestLineAtThePointACentredOneStandsOnIt)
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
    // Taken from the longer of the two items, though it is the second in the list, so a label that
    // measured only its first line would miss the expected start point.
    const double widest = CWorldDrawUtil::GetTextMinWidth(longItem.GetText(), cad::ObjectId(), 300, 0.7, 0.25);
    // Guards the comparison below: a zero width would make the left-shifted row pass even if no
    // shift were applied.
    ASSERT_GT(widest, 0);
    struct Case {
        const char* what;
        FrameProbe::LabelForm form;
        std::vector<CDimensionItem> items;
        double shift;
    };
    const Case cases[] = {
        {"left-shifted by the widest line", FrameProbe::LabelForm::kLeftShifted, {shortItem, longItem}, widest},
        {"an empty left-shifted label stays on the point", FrameProbe::LabelForm::kLeftShifted, {}, 0},
        {"centred", FrameProbe::LabelForm::kCentred, {shortItem, longItem}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameProbe frame(true, c.form);
        const cad::ObjectId id = frame.DrawCableLabel({1000, 500, 0}, c.items);
        ASSERT_FALSE(id.isNull());
        cad::ObjectGuard<OstrelWcDimension> label(id, cad::OpenMode::forRead);
        // The start point moves left by the full widest line, so that line ends at x 1000. The
        // centred label starts on the point itself, and so does the empty one, whose shift is 0.
        // The y stays at 500 in each row.
        EXPECT_TRUE(label->GetSatrtPoint().isEqualTo({1000 - c.shift, 500, 0}));
        std::vector<CDimensionItem> top, bottom;
        label->GetAllDimensionItems(top, bottom);
        // All lines go to the top list, so the bottom one has to stay empty for each form.
        EXPECT_EQ(top.size(), c.items.size());
        EXPECT_TRUE(bottom.empty());
        EXPECT_EQ(label->GetSubSystemName(), L"地铁AFC");
        EXPECT_EQ(label->layer(), L"AFC网络系统图");
    }
    // Fixes the text the width is measured from: count, model and length with its unit, with 35.4
    // shown as 35.
    EXPECT_EQ(shortItem.GetText(), L"2*X-35m");
}

TEST_F(CSwitchTreeSystemDrawingCmdTest, ChildrenAreFoundByLoopInOrderThroughTheIndex)
{
    CDevice root = addNumbered(L"R", 14, 6501, false);
    std::vector<CDevice> devices{root};
    // The sequence numbers run against the listed order for B and A, so sorting is really tested.
    // D belongs to the empty loop name and must not turn up under the named loops, nor they under
    // the empty one.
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
        child.deviceLinks = {link};
        // The child is stored only after its link is set, and the same state goes into the list
        // that is indexed later.
        ASSERT_TRUE(OstrelDeviceCollection::SetDevice(child));
        devices.push_back(child);
    }
    FrameProbe frame(true, FrameProbe::LabelForm::kLeftShifted);
    // Has to come before GetChildLinks and FindDevice, which answer from the devices indexed here.
    frame.IndexDevices(devices);
    const auto numbersOn = [&](const wchar_t* loop) {
        std::vector<std::wstring> numbers;
        for (const CDeviceLink& link : frame.GetChildLinks(root.identity, loop))
            numbers.push_back(frame.FindDevice(link.childDeviceIdentity)->GetNumber());
        return numbers;
    };
    EXPECT_EQ(numbersOn(L"环1"), (std::vector<std::wstring>{L"A", L"B"}));
    EXPECT_EQ(numbersOn(L"环2"), (std::vector<std::wstring>{L"C"}));
    EXPECT_EQ(numbersOn(L""), (std::vector<std::wstring>{L"D"}));
    EXPECT_EQ(frame.FindDevice(CDeviceIdentity(L"FFFFF", 1)), nullptr);
}

} // namespace
