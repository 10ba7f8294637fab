/*
 * Draws switch trees through two railway commands and checks the geometry, labels, messages and
 * quantities that end up in the drawing. A test places and links devices, prepares a command with
 * the device list and calls DrawSwitchBox, which draws a box with its children in a column to the
 * right, descends into child switches and returns the height used. The enquiry command serves the
 * common cases, the integrated display command the optical switch.
 */
#include "main/railsys/CChaXunRailwaySystemDrawingCmd.h"
#include "main/railsys/CZongHeXianShiSystemDrawingCmd.h"

#include "main/railsys/RailwayDrawingTestSupport.h"

#include "appcommon/CGcslItem.h"
#include "appcommon/CGcslXDataUtil.h"

#include <gtest/gtest.h>

namespace {

class CRailwaySwitchColumnCmdTest : public RailwayDrawingTest {
protected:
    // Call this after placing the devices: devices() is evaluated here, so one placed later is not
    // in the command's list.
    void prepareEnquiry() { prepare(enquiry_, L"查询系统图", 10, devices()); }

    RailwayProbe<CChaXunRailwaySystemDrawingCmd> enquiry_;
};

struct BoxCase {
    const char* name;
    std::wstring number;
    double boxWidth;
    double symbolX; // the terminal's centre: box width + gap + half its width
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class EnquiryBoxTest : public CRailwaySwitchColumnCmdTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(EnquiryBoxTest, TheBoxIsAsWideAsItsNumberAndItsChildrenStandAGapToTheRight)
{
    const Placed root = place(4501, GetParam().number, false);
    link(place(4503, L"T", true, {0, 0, 0}, 100), root, L"", 1);
    prepareEnquiry();
    EXPECT_EQ(enquiry_.DrawSwitchBox(deviceOf(root), {0, 0, 0}, topology_), 500);
    const std::vector<Box> drawn = boxes();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].width, GetParam().boxWidth);
    EXPECT_EQ(drawn[0].centre, cad::Point3d(GetParam().boxWidth / 2, -250, 0));
    // Corner-anchored in a 500-high slot at the top of the column.
    EXPECT_EQ(symbolPlaces(), (std::vector<cad::Point3d>{{GetParam().symbolX, -250, 0}}));
}

// Each character of the number adds 300 to the box. Four widths of the 900 box make a 3600 gap,
// while four widths of the 300 box would be only 1200, so the gap there is 3000.
INSTANTIATE_TEST_SUITE_P(Widths, EnquiryBoxTest,
                         ::testing::Values(BoxCase{"three_characters_gap_four_widths", L"CJ1", 900, 900 + 3600 + 50},
                                           BoxCase{"one_character_gap_3000", L"C", 300, 300 + 3000 + 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CRailwaySwitchColumnCmdTest, AChildSwitchIsAsTallAsItsColumnAndPushesItsNextSiblingDown)
{
    const Placed root = place(4501, L"A", false), child = place(4501, L"B", false);
    link(child, root, L"", 1);
    link(place(4503, L"T1", true, {}, 600), child, L"", 1, L"UTP,CAT6,1", 20);
    link(place(4503, L"T2", true, {}, 600), child, L"", 2);
    link(place(4503, L"T3", true, {}, 100), root, L"", 2);
    prepareEnquiry();
    // B's column: 3000 + 600; the root's: B, then T3 5400 lower.
    EXPECT_EQ(enquiry_.DrawSwitchBox(deviceOf(root), {0, 0, 0}, topology_), 5400 + 500);
    const std::vector<Box> drawn = boxes();
    ASSERT_EQ(drawn.size(), 2u);
    // Boxes of children are drawn before their parent's, so B comes first and the root last.
    EXPECT_EQ(drawn[0].name, L"B");
    EXPECT_EQ(drawn[0].height, 3600);
    EXPECT_EQ(drawn[0].centre, cad::Point3d(3300 + 150, -1800, 0));
    EXPECT_EQ(drawn[1].height, 5900);
    // T1 and T2 are at x 6900: root 300, gap 3000, B 300, gap 3000 and half of 600. T3 starts at
    // -5400, 1.5 times B's height of 3600, and its centre is 250 lower in a 500-high slot.
    EXPECT_EQ(symbolPlaces(), (std::vector<cad::Point3d>{{6900, -300, 0}, {6900, -3300, 0}, {3350, -5650, 0}}));
    // Each lead line carries its label at its middle.
    EXPECT_EQ(labelTexts(), (std::vector<std::wstring>{L"1*CAT6-20m", L"", L"", L""}));
}

TEST_F(CRailwaySwitchColumnCmdTest, ACycleOfLinksIsNamedAndNotDescendedInto)
{
    const Placed a = place(4501, L"A", false), b = place(4501, L"B", false);
    link(b, a, L"", 1);
    link(a, b, L"", 1);
    prepareEnquiry();
    enquiry_.DrawSwitchBox(deviceOf(a), {0, 0, 0}, topology_);
    // The link that closes the loop is the one named, parent first: A leads to B, and B's child A
    // is already being drawn.
    EXPECT_TRUE(printed(L"\n连接关系存在循环:\"B\"到\"A\",已忽略."));
    EXPECT_EQ(boxes().size(), 2u);
}

TEST_F(CRailwaySwitchColumnCmdTest, AnOpticalSwitchStandsBehindAFibreTerminalBoxCountedByThePiece)
{
    const Placed root = place(2501, L"J", false), optical = place(2504, L"GK", false);
    link(optical, root, L"", 1);
    RailwayProbe<CZongHeXianShiSystemDrawingCmd> command;
    prepare(command, L"综合显示系统图", 6, devices());
    EXPECT_EQ(command.DrawSwitchBox(deviceOf(root), {0, 0, 0}, topology_), 1000);
    const std::vector<Box> drawn = boxes();
    ASSERT_EQ(drawn.size(), 3u);
    // Without children: the switch 1000 high, the terminal box half of it,
    // 800 left of the switch, whose box starts a gap of 3000 right of the root.
    EXPECT_EQ(drawn[0].name, L"GK");
    EXPECT_EQ(drawn[0].centre, cad::Point3d(300 + 3000 + 1500 + 800 + 300, -500, 0));
    EXPECT_EQ(drawn[1].name, L"光缆终端盒");
    // The terminal box is 1500 wide, 300 for each of the five characters of its name, so its
    // centre is 750 beyond the gap.
    EXPECT_EQ(drawn[1].centre, cad::Point3d(300 + 3000 + 750, -500, 0));
    EXPECT_EQ(drawn[1].width, 1500);
    EXPECT_EQ(drawn[1].height, 500);

    std::vector<CGcslItem> items;
    // Index 1 is the terminal box, in the same drawing order as the boxes above: the switch comes
    // first and its terminal box second.
    ASSERT_TRUE(CGcslXDataUtil::GetGcslItems(entitiesOf<OstrelDeviceRect>()[1], items));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].m_strName, L"光缆终端盒");
    EXPECT_EQ(items[0].m_strUnit, L"个");
    EXPECT_EQ(items[0].m_strSpec, L"");
    EXPECT_EQ(items[0].m_strRemark, L"");
    EXPECT_EQ(items[0].m_dQuantity, 1.0);
    EXPECT_EQ(items[0].m_strMaterialType, L"设备");
}

} // namespace
