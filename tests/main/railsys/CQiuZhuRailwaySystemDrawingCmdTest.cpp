/*
 * Draws the help buttons linked to a panel through the command class and checks where they land.
 * The tests place devices in the fixture's drawing, link them to the panel, hand a device list to
 * the command with prepare and only then call DrawPanelTree. Symbol places, label texts and boxes
 * are then read back from the drawing.
 */
#include "main/railsys/CQiuZhuRailwaySystemDrawingCmd.h"

#include "main/railsys/RailwayDrawingTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Rooms given as name and outline (x0, y0, x1, y1), in drawing order;
// buttons 1000 apart along y 0 from x 0.
struct HelpRowsCase {
    const char* name;
    std::vector<std::tuple<const wchar_t*, double, double, double, double>> rooms;
    int buttons;
    std::vector<std::size_t> rowSizes;
};

void PrintTo(const HelpRowsCase& c, std::ostream* os) { *os << c.name; }

class HelpRowsTest : public RailwayDrawingTest, public ::testing::WithParamInterface<HelpRowsCase> {};

TEST_P(HelpRowsTest, ButtonsStandInARowPerNamedRoomThenInRowsOfEight)
{
    for (const auto& [name, x0, y0, x1, y1] : GetParam().rooms)
        addRoom(name, x0, y0, x1, y1);
    const Placed panel = place(5001, L"QPD1", false);
    std::vector<Placed> buttons;
    for (int i = 0; i < GetParam().buttons; ++i) {
        buttons.push_back(place(5002, L"QZ" + std::to_wstring(i + 1), true, {1000.0 * i, 0, 0}));
        link(buttons.back(), panel, L"", i + 1);
    }
    RailwayProbe<CQiuZhuRailwaySystemDrawingCmd> command;
    prepare(command, L"求助系统图", 11, devices(), L"0,-100000");
    command.DrawPanelTree(deviceOf(panel), {0, -100000, 0}, topology_);

    // Symbols hang 400 below their row line, rows at least 4000 apart.
    std::map<double, std::size_t, std::greater<>> rows;
    // Rows sort by descending y, so the sizes are compared from the top row down.
    for (const cad::Point3d& pt : symbolPlaces())
        ++rows[pt.y];
    std::vector<std::size_t> sizes;
    for (const auto& [y, count] : rows)
        sizes.push_back(count);
    EXPECT_EQ(sizes, GetParam().rowSizes);
    // The 400 drop and half of a 500 height below the line at -100000 give -100650; the second row
    // lands at -104650.
    EXPECT_EQ(rows.begin()->first, -100000 - 400 - 250);
    if (rows.size() > 1) {
        EXPECT_EQ(std::next(rows.begin())->first, -100000 - 4000 - 400 - 250);
    }
    // The panel spans its rows.
    EXPECT_EQ(boxes().back().height, 4000.0 * (sizes.size() - 1) + 900);
}

// In the second case the room holds the buttons at x 8000, 9000 and 10000, hence 3 and then 8. In
// the last case 甲 takes the button at 1000, which leaves 乙 those at 0 and 2000.
INSTANTIATE_TEST_SUITE_P(
    Rooms, HelpRowsTest,
    ::testing::Values(
        HelpRowsCase{"eleven_in_no_room_by_eight", {}, 11, {8, 3}},
        HelpRowsCase{"three_in_a_room_then_eight", {{L"候车室", 7500, -500, 10500, 500}}, 11, {3, 8}},
        HelpRowsCase{"a_room_without_name_forms_no_row", {{L"", -500, -500, 2500, 500}}, 11, {8, 3}},
        HelpRowsCase{"the_first_of_two_rooms_holding_a_button_takes_it",
                     {{L"甲", 500, -500, 1500, 500}, {L"乙", -500, -500, 2500, 500}},
                     3,
                     {1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RailwayDrawingTest, HelpButtonsStepByFourSymbolWidthsWithALeftShiftedLabelAboveEachDrop)
{
    const Placed panel = place(5001, L"P", false);
    link(place(5002, L"B1", true, {}, 600), panel, L"", 1, L"UTP,CAT6,1", 12.4);
    link(place(5002, L"B2", true, {}, 600), panel, L"", 2);
    link(place(5001, L"NotAButton", false), panel, L"", 3);
    // Only help buttons stand under a panel.
    std::vector<CDevice> buttons = devices();
    // NotAButton stays linked in the topology; the test keeps it undrawn by taking it out of the
    // list passed to prepare.
    buttons.erase(std::remove_if(buttons.begin(), buttons.end(), [](const CDevice& d) { return d.DeviceTypeID != 5002; }),
                  buttons.end());
    RailwayProbe<CQiuZhuRailwaySystemDrawingCmd> command;
    prepare(command, L"求助系统图", 11, buttons);
    // Panel width 300, gap 3000; symbols 600 high, centred 400 below the line.
    EXPECT_EQ(command.DrawPanelTree(deviceOf(panel), {0, 0, 0}, topology_), 1000);
    // The centres are 2400 apart, four widths of 600, and the returned 1000 is the 400 drop plus
    // the full symbol height.
    EXPECT_EQ(symbolPlaces(), (std::vector<cad::Point3d>{{3300, -700, 0}, {3300 + 2400, -700, 0}}));
    // The length 12.4 is shown as 12, and the link without cable data still gets a label, an empty
    // one.
    EXPECT_EQ(labelTexts(), (std::vector<std::wstring>{L"1*CAT6-12m", L""}));
}

} // namespace
