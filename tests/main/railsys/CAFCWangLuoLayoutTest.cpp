/*
 * Checks the geometry of the AFC network layout: sub-switches chained into rings, terminals
 * stacked in a column beside their switch, and button modules with a row of terminals per loop. A
 * test stores devices, loops and links on entities with addNumbered, withLoops and linked, and
 * only then calls afcLayout, which reads the devices back from the drawing and builds the layout
 * on a recording frame. The Draw calls fill that frame, and the accessors compare its lines,
 * boxes, symbols and labels with worked coordinates. Tests with several cases renew the whole
 * drawing between them.
 */
#include "main/railsys/CAFCWangLuoLayout.h"
#include "main/railsys/SwitchTreeTestSupport.h"

#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

#include "common/drawing/CWorldDrawUtil.h"

#include "host/database/entities/BlockReference.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CAFCWangLuoLayoutTest : public SwitchTreeTest {
protected:
    // Also called by the tests themselves between cases, each time followed by SetUp, so that the
    // framework's own closing call still finds a fixture that is set up.
    void TearDown() override
    {
        // The layout was built on the frame, so it goes first, and both go before the base class
        // takes the drawing down.
        layout_.reset();
        drawn_.reset();
        SwitchTreeTest::TearDown();
    }
    // The device with its loops stored on its entity.
    static CDevice withLoops(CDevice device, const std::vector<std::wstring>& names)
    {
        for (const std::wstring& name : names) {
            CDeviceLoop loop;
            loop.name = name;
            device.subDevices.push_back(loop);
        }
        // The device came in by value, so the caller's own copy has no loops; the tests go on with
        // the returned one.
        EXPECT_TRUE(OstrelDeviceCollection::SetDevice(device));
        return device;
    }
    // A child of the number linked to the parent's loop at the order, with
    // the cables.
    CDevice linked(const std::wstring& number, int type, bool terminal, const CDevice& parent,
                   const std::wstring& loop, int order, double symbolWidth = 300, double symbolHeight = 300)
    {
        // Sub-system 14 is the one afcLayout asks for; a child of another sub-system would not
        // reach the layout.
        CDevice child = addNumbered(number, 14, type, terminal, symbolWidth, symbolHeight);
        CDeviceLink link;
        link.parentDeviceIdentity = parent.identity;
        link.childDeviceIdentity = child.identity;
        link.parentSubDeviceName = loop;
        link.sequence = static_cast<std::int16_t>(order);
        // Gives the 2*CAT6 of the labels. No length is set on the link, and the layout gets no
        // routes, so the labels end in 0m.
        link.cables = L"网线,CAT6,2";
        // Replaces whatever links the record had, so each child hangs from exactly one parent.
        child.deviceLinks = {link};
        EXPECT_TRUE(OstrelDeviceCollection::SetDevice(child));
        return child;
    }
    // The layout over the AFC devices of the drawing as the command reads
    // them, without routes.
    CAFCWangLuoLayout& afcLayout()
    {
        // The old layout stands on the old frame, so it is dropped before that frame is replaced.
        // A reference returned by an earlier call ends here too.
        layout_.reset();
        drawn_ = std::make_unique<SwitchTreePenFrame>(
            CStationModel::ReadWorkingDrawing().GetDevicesOfSubSystem(CAFCWangLuoLayout::kAfcSubSystem), noRoutes_,
            SwitchTreeSetting(L"AFC网络系统图", L"地铁AFC", true, CSwitchTreeLayout::LabelForm::kLeftShifted));
        layout_ = std::make_unique<CAFCWangLuoLayout>(drawn_->frame);
        return *layout_;
    }
    std::vector<SwitchTreePenFrame::Segment> lines() const { return drawn_->lines(); }
    bool hasLine(const cad::Point3d& a, const cad::Point3d& b) const { return drawn_->hasLine(a, b); }
    std::map<std::wstring, SwitchTreePenFrame::Box> boxes() const { return drawn_->boxesByName(); }
    std::vector<const cad::BlockReference*> symbols() const { return drawn_->pen.OfType<cad::BlockReference>(); }
    static double labelWidth(const std::wstring& text)
    {
        // The text is measured instead of its width being written down as a number, as label
        // starts depend on it: a label ends at a known point and begins one width to its left.
        return CWorldDrawUtil::GetTextMinWidth(text, cad::ObjectId(), 300, 0.7, 0.25);
    }

    // Declared before the frame that is given it, so it is destroyed after it.
    const CTopologyMap noRoutes_;
    std::unique_ptr<SwitchTreePenFrame> drawn_;
    std::unique_ptr<CAFCWangLuoLayout> layout_;
};

TEST_F(CAFCWangLuoLayoutTest, SubSwitchesOfARowAreChainedIntoARingByTheirTwoDrops)
{
    // Root "R": box 500 wide, rows 2000 right of its left edge, step 3000.
    // Sub-switches: boxes 2000 wide; without terminals a group is 10000 wide.
    const CDevice root = withLoops(addNumbered(L"R", 14, 6501, false), {L"环1"});
    linked(L"S1", 6501, false, root, L"环1", 1);
    linked(L"S2", 6501, false, root, L"环1", 2);
    CAFCWangLuoLayout& layout = afcLayout();
    EXPECT_EQ(layout.DrawSwitchTree(root, {0, 0, 0}), 2000);

    struct Expected {
        const char* what;
        cad::Point3d a, b;
    };
    // S1's box starts one step after the row start, at 5000, with its drops 100 and 400 in from
    // that edge: 5100 and 5400. Its group of 10000 ends at 15000, where S2's row starts, so S2's
    // box begins at 18000 and its drops are at 18100 and 18400.
    const Expected expected[] = {
        {"row line into S1's first drop", {2000, 0, 0}, {5100, 0, 0}},
        {"S1's first drop", {5100, 0, 0}, {5100, -500, 0}},
        {"S1's second drop leads on to the next switch's row start", {5400, 0, 0}, {15000, 0, 0}},
        {"S1's second drop", {5400, 0, 0}, {5400, -500, 0}},
        {"row line into S2's first drop", {15000, 0, 0}, {18100, 0, 0}},
        {"S2's first drop", {18100, 0, 0}, {18100, -500, 0}},
        {"the last switch's second drop rises to the ring's closing point", {18400, 450, 0}, {18400, -500, 0}},
    };
    for (const Expected& e : expected)
        EXPECT_TRUE(hasLine(e.a, e.b)) << e.what;
    // The count makes the list complete: nothing leads on to the right of the last switch.
    EXPECT_EQ(lines().size(), std::size(expected));
    const std::map<std::wstring, SwitchTreePenFrame::Box> drawn = boxes();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_TRUE(drawn.at(L"R").centre.isEqualTo({250, -500, 0}));
    EXPECT_EQ(drawn.at(L"R").width, 500);
    EXPECT_EQ(drawn.at(L"R").height, 1000);
    // The box hangs at the end of the 500 drop and is 500 high, so its centre is at -750; its left
    // edge at 18000 plus half of 2000 gives 19000.
    EXPECT_TRUE(drawn.at(L"S2").centre.isEqualTo({19000, -750, 0}));
    // Each link's label ends above the row point it starts from.
    const double width = labelWidth(L"2*CAT6-0m");
    const std::vector<cad::Point3d> labels = drawn_->labelStarts();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_TRUE(labels[0].isEqualTo({2000 - width, 50, 0}));
    EXPECT_TRUE(labels[1].isEqualTo({15000 - width, 50, 0}));
}

TEST_F(CAFCWangLuoLayoutTest, ARingWhoseLastLinkIsSkippedHasNoClosingPoint)
{
    const CDevice root = withLoops(addNumbered(L"R", 14, 6501, false), {L"环1"});
    linked(L"S1", 6501, false, root, L"环1", 1);
    // The ring's last link by order is a terminal, which this layout skips. S1 is not the last
    // link, so its second drop starts on the row line and not 450 above it.
    linked(L"T9", 6503, true, root, L"环1", 2);
    CAFCWangLuoLayout& layout = afcLayout();
    layout.DrawSwitchTree(root, {0, 0, 0});
    EXPECT_TRUE(hasLine({5400, 0, 0}, {15000, 0, 0})) << "the drop leads on to where a next switch would start";
    EXPECT_FALSE(hasLine({5400, 450, 0}, {5400, -500, 0}));
    EXPECT_EQ(lines().size(), 4u);
    EXPECT_EQ(boxes().count(L"T9"), 0u);
}

TEST_F(CAFCWangLuoLayoutTest, RowsAndBoxesScaleWithTheNumbers)
{
    struct Case {
        const char* what;
        std::wstring rootNumber;
        std::vector<std::wstring> loops;
        double rootWidth, firstDropX, secondRowY, height;
    };
    // The rows start four root box widths from the left edge, and the first drop a step and 100
    // further: 4 x 500 + 3100 = 5100, 4 x 3000 + 3100 = 15100. The heights agree with 1000 being
    // added to each row: an empty one takes 500 + 1000, one with a switch 500 + 500 + 1000,
    // together 3500.
    const Case cases[] = {
        {"1 character: root box 500, step 3000", L"R", {L"环1"}, 500, 5100, 0, 2000},
        {"10 characters: root box 3000, rows 12000 right, step 3000", L"AFC-SW-001", {L"环1"}, 3000, 15100, 0, 2000},
        {"a loop without switches is a row 500 high; the next row lies 1500 lower", L"R", {L"空环", L"环1"}, 500,
         5100, -1500, 3500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new drawing for each case; otherwise the S1 and the root of the case before would be
        // read along with the new ones.
        TearDown();
        SetUp();
        const CDevice root = withLoops(addNumbered(c.rootNumber, 14, 6501, false), c.loops);
        linked(L"S1", 6501, false, root, L"环1", 1);
        CAFCWangLuoLayout& layout = afcLayout();
        EXPECT_EQ(layout.DrawSwitchTree(root, {0, 0, 0}), c.height);
        EXPECT_EQ(boxes().at(c.rootNumber).width, c.rootWidth);
        EXPECT_TRUE(hasLine({c.firstDropX, c.secondRowY, 0}, {c.firstDropX, c.secondRowY - 500, 0}));
    }
}

TEST_F(CAFCWangLuoLayoutTest, TerminalColumnsStackBelowTheSubSwitchInSlotsOfAtLeast500)
{
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> symbols; // width, height
        double height, width;
        std::vector<double> leadYs;
    };
    // The second symbol starts at 750, which is the first slot of 500 plus a gap of 250. Half its
    // height of 800 further down is the lead at -1150, and its lower end gives the height 1550.
    // The width is 5 x 2000 plus the widest symbol, 400.
    const Case cases[] = {
        {"no terminals: box 500 high, width 5w", {}, 500, 10000, {}},
        {"a low symbol centred in a 500 slot, a tall one 750 lower", {{300, 300}, {400, 800}}, 1550, 10400,
         {-250, -1150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const CDevice group = addNumbered(L"S1", 14, 6501, false);
        int order = 0;
        for (const auto& [w, h] : c.symbols) {
            ++order;
            linked(L"T" + std::to_wstring(order), 6503, true, group, L"", order, w, h);
        }
        linked(L"X", 6501, false, group, L"", 9); // no terminal: skipped
        CAFCWangLuoLayout& layout = afcLayout();
        double height = 0, width = 0;
        // Height comes before width in this call, the reverse of the symbol pairs above.
        layout.DrawSwitchGroup(group, {0, 0, 0}, height, width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(width, c.width);
        // The column starts 3w right of the group, its symbols a gap of 2w
        // further; each lead runs the gap from the column start.
        std::vector<double> leadYs;
        for (const SwitchTreePenFrame::Segment& s : lines()) {
            EXPECT_EQ(s.first.x, 6000);
            EXPECT_EQ(s.second.x, 10000);
            leadYs.push_back(s.first.y);
        }
        // Compares order as well as values: leads are drawn from the top of the column down, and
        // without terminals there are none.
        EXPECT_EQ(leadYs, c.leadYs);
        EXPECT_EQ(symbols().size(), c.symbols.size());
        // The group box hangs from the top-left corner, 500 high.
        EXPECT_TRUE(boxes().at(L"S1").centre.isEqualTo({1000, -250, 0}));
    }
}

TEST_F(CAFCWangLuoLayoutTest, ButtonModulesHaveARowOfTerminalsPerLoop)
{
    // Module "M": box 300 wide, rows 900 right of it, terminals from 3000
    // further on, 4 symbol widths apart, hanging 400 below the row line.
    const CDevice module = withLoops(addNumbered(L"M", 14, 6502, false), {L"环1", L"空环", L"环3"});
    for (int i = 1; i <= 3; ++i)
        linked(L"B" + std::to_wstring(i), 6504, true, module, L"环1", i);
    // Its height of 1000 under the drop of 400 makes the last row 1400 high: 6000 + 1400 = 7400.
    linked(L"C1", 6504, true, module, L"环3", 1, 300, 1000);
    CAFCWangLuoLayout& layout = afcLayout();
    // Rows at 0, -3000 (max(1.5 x 900, 3000)), -6000; the last 1400 high.
    EXPECT_EQ(layout.DrawModuleTree(module, {0, 0, 0}), 7400);

    struct Expected {
        const char* what;
        cad::Point3d a, b;
    };
    // Terminals stand 4 x 300 = 1200 apart, at 3900, 5100 and 6300. The list is a selection, with
    // the drop at 5100 left out, so the number of lines is not checked.
    const Expected expected[] = {
        {"first row line ends above its last terminal", {900, 0, 0}, {6300, 0, 0}},
        {"drop to the first terminal", {3900, 0, 0}, {3900, -400, 0}},
        {"drop to the third terminal", {6300, 0, 0}, {6300, -400, 0}},
        {"an empty row is a stub of one step", {900, -3000, 0}, {3900, -3000, 0}},
        {"third row", {900, -6000, 0}, {3900, -6000, 0}},
    };
    for (const Expected& e : expected)
        EXPECT_TRUE(hasLine(e.a, e.b)) << e.what;
    const std::vector<const cad::BlockReference*> drawnSymbols = symbols();
    ASSERT_EQ(drawnSymbols.size(), 4u);
    EXPECT_TRUE(SwitchTreePenFrame::centreOf(drawnSymbols[0]).isEqualTo({3900, -650, 0})) << "centred in a 500 slot below the drop";
    // The fourth symbol is the one of the third row: 6000 down, 400 for the drop and half of its
    // height of 1000.
    EXPECT_TRUE(SwitchTreePenFrame::centreOf(drawnSymbols[3]).isEqualTo({3900, -6900, 0}));
    EXPECT_TRUE(boxes().at(L"M").centre.isEqualTo({150, -500, 0}));
    for (const cad::BlockReference* symbol : drawnSymbols)
        EXPECT_FALSE(SwitchTreePenFrame::sourceIdentities(symbol).empty());
}

} // namespace
