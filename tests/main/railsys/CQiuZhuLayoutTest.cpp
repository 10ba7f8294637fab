#include "main/railsys/CQiuZhuLayout.h"

#include "main/railsys/RailwayDrawingTestSupport.h"
#include "main/railsys/SwitchTreeTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A frame over the help buttons of the drawing, as the command narrows
// them, drawing the help-point layout.
struct HelpPointsDrawn {
    HelpPointsDrawn(std::vector<CDevice> devices, const CTopologyMap& topology)
        : drawn(CQiuZhuLayout::ChildCandidates(devices), topology,
                SwitchTreeSetting(L"求助系统图", L"求助", false, CSwitchTreeLayout::LabelForm::kLeftShifted)),
          layout(drawn.frame)
    {
    }
    SwitchTreePenFrame drawn;
    CQiuZhuLayout layout;
};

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
    HelpPointsDrawn help(devices(), topology_);
    help.layout.DrawPanelTree(deviceOf(panel), {0, -100000, 0});

    // Symbols hang 400 below their row line, rows at least 4000 apart.
    std::map<double, std::size_t, std::greater<>> rows;
    for (const cad::Point3d& pt : help.drawn.symbolPlaces())
        ++rows[pt.y];
    std::vector<std::size_t> sizes;
    for (const auto& [y, count] : rows)
        sizes.push_back(count);
    EXPECT_EQ(sizes, GetParam().rowSizes);
    EXPECT_EQ(rows.begin()->first, -100000 - 400 - 250);
    if (rows.size() > 1) {
        EXPECT_EQ(std::next(rows.begin())->first, -100000 - 4000 - 400 - 250);
    }
    // The panel spans its rows.
    EXPECT_EQ(help.drawn.boxes().back().height, 4000.0 * (sizes.size() - 1) + 900);
}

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
    // Only help buttons stand under a panel.
    link(place(5001, L"NotAButton", false), panel, L"", 3);
    HelpPointsDrawn help(devices(), topology_);
    // Panel width 300, gap 3000; symbols 600 high, centred 400 below the line.
    EXPECT_EQ(help.layout.DrawPanelTree(deviceOf(panel), {0, 0, 0}), 1000);
    EXPECT_EQ(help.drawn.symbolPlaces(), (std::vector<cad::Point3d>{{3300, -700, 0}, {3300 + 2400, -700, 0}}));
    EXPECT_EQ(help.drawn.labelTexts(), (std::vector<std::wstring>{L"1*CAT6-12m", L""}));
    EXPECT_EQ(help.drawn.boxes().size(), 1u);
}

} // namespace
