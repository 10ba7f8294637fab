/*
 * Exercises the switch column layout directly, without a command around it. Each test places and
 * links devices in the fixture's drawing, asks layoutOf for a layout of one of two shapes and
 * calls DrawSwitchBox for a single tree or DrawTrees for several. What was drawn is read back
 * through the pen frame held in drawn_, while cycles are collected in the layout and fetched with
 * GetCycles.
 */
#include "main/railsys/CRailwaySwitchColumnLayout.h"

#include "main/railsys/RailwayDrawingTestSupport.h"
#include "main/railsys/SwitchTreeTestSupport.h"

#include "appcommon/CGcslItem.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using ColumnLayout = CRailwaySwitchColumnLayout;

// The enquiry drawing's shape and the integrated display's.
const ColumnLayout::Shape kEnquiryShape{4.0, 1.5, true, 0};
// The last value is the type of the optical switch placed in the final test, which gets a fibre
// terminal box in front of it; the enquiry shape has 0 there.
const ColumnLayout::Shape kIntegratedDisplayShape{1.5, 2.0, false, 2504};

class CRailwaySwitchColumnLayoutTest : public RailwayDrawingTest {
protected:
    // A frame over every device of the drawing with the layout of the shape.
    ColumnLayout& layoutOf(const ColumnLayout::Shape& shape)
    {
        // The device list is taken here, so place the devices before asking for a layout. A second
        // call replaces both the frame and the layout, and a reference returned earlier is then no
        // longer valid.
        drawn_ = std::make_unique<SwitchTreePenFrame>(
            devices(), topology_,
            SwitchTreeSetting(L"查询系统图", L"查询", false, CSwitchTreeLayout::LabelForm::kCentred));
        layout_ = std::make_unique<ColumnLayout>(drawn_->frame, shape);
        return *layout_;
    }

    // Owns the frame that layout_ is built on. Members are destroyed in reverse order, so keeping
    // this one first lets the frame outlive the layout.
    std::unique_ptr<SwitchTreePenFrame> drawn_;
    std::unique_ptr<ColumnLayout> layout_;
};

struct BoxCase {
    const char* name;
    std::wstring number;
    double boxWidth;
    double symbolX; // the terminal's centre: box width + gap + half its width
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class EnquiryBoxTest : public CRailwaySwitchColumnLayoutTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(EnquiryBoxTest, TheBoxIsAsWideAsItsNumberAndItsChildrenStandAGapToTheRight)
{
    const Placed root = place(4501, GetParam().number, false);
    link(place(4503, L"T", true, {0, 0, 0}, 100), root, L"", 1);
    // The terminal is only 100 high but takes a 500-high slot, and that slot sets both the
    // returned height and the height of the root's box.
    EXPECT_EQ(layoutOf(kEnquiryShape).DrawSwitchBox(deviceOf(root), {0, 0, 0}), 500);
    const std::vector<SwitchTreePenFrame::Box> boxes = drawn_->boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].width, GetParam().boxWidth);
    EXPECT_EQ(boxes[0].centre, cad::Point3d(GetParam().boxWidth / 2, -250, 0));
    // Corner-anchored in a 500-high slot at the top of the column.
    EXPECT_EQ(drawn_->symbolPlaces(), (std::vector<cad::Point3d>{{GetParam().symbolX, -250, 0}}));
}

// The expected gap is four box widths but no less than 3000: 4 x 900 gives 3600 for CJ1, while 4 x
// 300 gives only 1200 for C, which therefore gets 3000.
INSTANTIATE_TEST_SUITE_P(Widths, EnquiryBoxTest,
                         ::testing::Values(BoxCase{"three_characters_gap_four_widths", L"CJ1", 900, 900 + 3600 + 50},
                                           BoxCase{"one_character_gap_3000", L"C", 300, 300 + 3000 + 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CRailwaySwitchColumnLayoutTest, AChildSwitchIsAsTallAsItsColumnAndPushesItsNextSiblingDown)
{
    const Placed root = place(4501, L"A", false), child = place(4501, L"B", false);
    link(child, root, L"", 1);
    link(place(4503, L"T1", true, {}, 600), child, L"", 1, L"UTP,CAT6,1", 20);
    link(place(4503, L"T2", true, {}, 600), child, L"", 2);
    link(place(4503, L"T3", true, {}, 100), root, L"", 2);
    // B's column: 3000 + 600; the root's: B, then T3 5400 lower.
    EXPECT_EQ(layoutOf(kEnquiryShape).DrawSwitchBox(deviceOf(root), {0, 0, 0}), 5400 + 500);
    const std::vector<SwitchTreePenFrame::Box> boxes = drawn_->boxes();
    ASSERT_EQ(boxes.size(), 2u);
    // A child's box is drawn before its parent's, so index 0 is B and index 1 the root.
    EXPECT_EQ(boxes[0].name, L"B");
    // T2 starts 3000 below T1 and is 600 high, so B's box has to be 3600 high to span its column.
    EXPECT_EQ(boxes[0].height, 3600);
    EXPECT_EQ(boxes[0].centre, cad::Point3d(3300 + 150, -1800, 0));
    EXPECT_EQ(boxes[1].height, 5900);
    // T3 is a child of the root, so it stands in the first column at 300 + 3000 + 50, while B's
    // children stand one box and one gap further right. Its y is the 5400 offset plus half of a
    // 500-high slot.
    EXPECT_EQ(drawn_->symbolPlaces(), (std::vector<cad::Point3d>{{6900, -300, 0}, {6900, -3300, 0}, {3350, -5650, 0}}));
    // Each lead line carries its label at its middle.
    EXPECT_EQ(drawn_->labelTexts(), (std::vector<std::wstring>{L"1*CAT6-20m", L"", L"", L""}));
}

TEST_F(CRailwaySwitchColumnLayoutTest, ACycleOfLinksIsReportedAndNotDescendedInto)
{
    const Placed a = place(4501, L"A", false), b = place(4501, L"B", false);
    link(b, a, L"", 1);
    link(a, b, L"", 1);
    ColumnLayout& layout = layoutOf(kEnquiryShape);
    layout.DrawSwitchBox(deviceOf(a), {0, 0, 0});
    // Stop here on a wrong count, because the next lines index the list. Only the link from B back
    // to A is reported, since the link from A to B was followed normally.
    ASSERT_EQ(layout.GetCycles().size(), 1u);
    EXPECT_EQ(layout.GetCycles()[0].strParentNumber, L"B");
    EXPECT_EQ(layout.GetCycles()[0].strChildNumber, L"A");
    // Each switch is drawn once: meeting A again under B adds no third box.
    EXPECT_EQ(drawn_->boxes().size(), 2u);
}

TEST_F(CRailwaySwitchColumnLayoutTest, TreesOfTheTopDevicesStandTwoThousandApartFromTheInsertionPoint)
{
    // Only the first switch has a child. The second has none and still takes the 500 minimum, so
    // both trees are equally high.
    const Placed first = place(4501, L"A", false), second = place(4501, L"B", false);
    link(place(4503, L"T1", true, {}, 100), first, L"", 1);
    ColumnLayout& layout = layoutOf(kEnquiryShape);
    layout.DrawTrees({deviceOf(first), deviceOf(second)});
    const std::vector<SwitchTreePenFrame::Box> boxes = drawn_->boxes();
    ASSERT_EQ(boxes.size(), 2u);
    // Both boxes 500 high; the second tree's top 500 + 2000 lower.
    EXPECT_EQ(boxes[0].centre, cad::Point3d(150, -250, 0));
    // The second top is at -2500, the first tree's 500 plus the space of 2000, and the box centre
    // is 250 below it.
    EXPECT_EQ(boxes[1].centre, cad::Point3d(150, -2500 - 250, 0));
}

TEST_F(CRailwaySwitchColumnLayoutTest, AnOpticalSwitchStandsBehindAFibreTerminalBoxCountedByThePiece)
{
    const Placed root = place(2501, L"J", false), optical = place(2504, L"GK", false);
    link(optical, root, L"", 1);
    // A childless optical switch takes 1000 here, against 500 for the childless switch in the
    // enquiry shape above.
    EXPECT_EQ(layoutOf(kIntegratedDisplayShape).DrawSwitchBox(deviceOf(root), {0, 0, 0}), 1000);
    const std::vector<SwitchTreePenFrame::Box> boxes = drawn_->boxes();
    ASSERT_EQ(boxes.size(), 3u);
    // Without children: the switch 1000 high, the terminal box half of it,
    // 800 left of the switch, whose box starts a gap of 3000 right of the root.
    EXPECT_EQ(boxes[0].name, L"GK");
    // The switch centre adds up to 5900: root 300, gap 3000, terminal box 1500, space 800 and half
    // of the switch's own 600 width.
    EXPECT_EQ(boxes[0].centre, cad::Point3d(300 + 3000 + 1500 + 800 + 300, -500, 0));
    EXPECT_EQ(boxes[1].name, L"光缆终端盒");
    EXPECT_EQ(boxes[1].centre, cad::Point3d(300 + 3000 + 750, -500, 0));
    EXPECT_EQ(boxes[1].width, 1500);
    EXPECT_EQ(boxes[1].height, 500);

    // The quantity is read from the terminal box, not from the switch: the box has no device in
    // the plan, so it must carry its own item of one piece to be counted.
    const std::vector<CGcslItem> items = SwitchTreePenFrame::quantities(boxes[1].entity);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].m_strName, L"光缆终端盒");
    EXPECT_EQ(items[0].m_strUnit, L"个");
    EXPECT_EQ(items[0].m_strSpec, L"");
    EXPECT_EQ(items[0].m_strRemark, L"");
    EXPECT_EQ(items[0].m_dQuantity, 1.0);
    EXPECT_EQ(items[0].m_strMaterialType, L"设备");
    EXPECT_TRUE(SwitchTreePenFrame::sourceIdentities(boxes[0].entity).empty()) << "railway drawings do not lead back";
}

} // namespace
