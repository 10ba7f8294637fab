// The page of the preview pickers (devices, user blocks): sixteen places in
// four rows of four, laid out for a 546 x 381 window and scaled to the one
// the dialog has, and the paging over the item list.
#include "appcommon/CPreviewPickerPage.h"

#include "host/ui/ScriptedDriver.h"
#include "host/ui/UiDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>

namespace {

class PickerPageScreen : public testing::Test {
protected:
    void SetUp() override { cad::UiDriver::install(nullptr); }
    void TearDown() override { cad::UiDriver::install(nullptr); }
};

// A driver presenting dialogs on a screen of 192 pixels per inch: the gaps
// are twice as wide.
class DoubleDensityDriver : public cad::ScriptedDriver {
public:
    int logicalPixelsPerInchX() const override { return 192; }
};

// On the window it is drawn for, a place is 80 x 60 with 4 pixels of gap
// above and left of it, the first row 40 pixels down and the first column
// 194 pixels across.
TEST_F(PickerPageScreen, LaysThePlacesOutOnTheWindowItIsDrawnFor)
{
    CPreviewPickerPage page;
    page.Layout({0, 0, 546, 381});

    EXPECT_EQ(page.PlaceRect(0), (cad::UiRect{198, 44, 278, 104}));
    EXPECT_EQ(page.PlaceRect(5), (cad::UiRect{282, 108, 362, 168}));  // row 1, column 1
    EXPECT_EQ(page.PlaceRect(15), (cad::UiRect{450, 236, 530, 296}));
}

// Twice the window doubles the places and the margins; a denser screen
// doubles the gaps.
TEST_F(PickerPageScreen, ScalesThePlacesWithTheWindowAndTheGapsWithTheScreen)
{
    cad::UiDriver::install(std::make_unique<DoubleDensityDriver>());
    CPreviewPickerPage page;
    page.Layout({0, 0, 1092, 762});

    EXPECT_EQ(page.PlaceRect(0), (cad::UiRect{396, 88, 556, 208}));
    EXPECT_EQ(page.PlaceRect(6), (cad::UiRect{732, 216, 892, 336}));  // row 1, column 2
}

// The area of the places runs from the first place's top-left corner,
// gap excluded, to the last place's bottom-right corner.
TEST_F(PickerPageScreen, TakesThePointsOfThePlacesAndTheirGaps)
{
    CPreviewPickerPage page;
    page.Layout({0, 0, 546, 381});

    EXPECT_TRUE(page.Contains({194, 40}));
    EXPECT_TRUE(page.Contains({280, 106}));  // between four places
    EXPECT_TRUE(page.Contains({526, 292}));
    EXPECT_FALSE(page.Contains({193, 100}));
    EXPECT_FALSE(page.Contains({300, 293}));
    EXPECT_FALSE(page.Contains({527, 100}));
}

// The page after some turns, over a list of items.
struct PagingCase {
    const char* name;
    int turns;
    std::size_t items;
    bool hasPrevious;
    bool hasNext;
    std::optional<std::size_t> firstPlaceItem;
    std::optional<std::size_t> lastPlaceItem;
};

void PrintTo(const PagingCase& c, std::ostream* os) { *os << c.name; }

class PickerPaging : public testing::TestWithParam<PagingCase> {};

TEST_P(PickerPaging, ShowsTheItemsOfThePage)
{
    const PagingCase& c = GetParam();
    CPreviewPickerPage page;
    for (int turn = 0; turn < c.turns; ++turn)
        page.Turn(1);

    EXPECT_EQ(page.Start(), 16 * c.turns);
    EXPECT_EQ(page.HasPrevious(), c.hasPrevious);
    EXPECT_EQ(page.HasNext(c.items), c.hasNext);
    EXPECT_EQ(page.ItemAt(0, c.items), c.firstPlaceItem);
    EXPECT_EQ(page.ItemAt(15, c.items), c.lastPlaceItem);
    EXPECT_EQ(page.ItemAt(-1, c.items), std::nullopt);
    EXPECT_EQ(page.ItemAt(16, c.items), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PickerPaging,
    testing::Values(PagingCase{"no_items", 0, 0, false, false, std::nullopt, std::nullopt},
                    PagingCase{"one_page_part_filled", 0, 5, false, false, 0, std::nullopt},
                    PagingCase{"exactly_one_page", 0, 16, false, false, 0, 15},
                    PagingCase{"one_item_more_than_a_page", 0, 17, false, true, 0, 15},
                    PagingCase{"second_page_of_seventeen", 1, 17, true, false, 16, std::nullopt},
                    PagingCase{"second_of_three_pages", 1, 40, true, true, 16, 31}),
    [](const testing::TestParamInfo<PagingCase>& info) { return info.param.name; });

TEST(PickerPagingBack, TurningBackAndShowingTheFirstPageReturnToTheStart)
{
    CPreviewPickerPage page;
    page.Turn(1);
    page.Turn(1);
    page.Turn(-1);
    EXPECT_EQ(page.Start(), 16);
    page.ShowFirst();
    EXPECT_EQ(page.Start(), 0);
    EXPECT_FALSE(page.HasPrevious());
}

} // namespace
