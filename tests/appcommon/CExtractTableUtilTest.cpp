/*
 * Checks how loose texts in a drawing are turned back into rows and columns of a table.
 * GetTextIntervals takes the x and y ranges of the entities and derives a tolerance from the text
 * heights, BuildCellGrid sorts entities into cells by those ranges, and GetCellTexts reads the
 * cells. The calls must run in this order, because the tolerance and the ranges of the first are
 * input to the second. The fixture collects the ids it draws and runs the whole chain; separate
 * tests cover merging and sorting without a drawing.
 */
#include "appcommon/CExtractTableUtil.h"

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/drawing/DrawingTestFixture.h"

#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/MText.h"
#include "host/database/entities/Text.h"
#include "host/database/entities/Xline.h"

#include <gtest/gtest.h>

using cad::Interval;
using cad::Point3d;
using Rows = CExtractTableUtil::TextRows;

namespace {

// A drawn table: texts of height 2.5 written into cells 20 wide and 8 high,
// row 0 at the top (y 0 to 8), as the quantity and legend tables are.
class CExtractTableUtilTest : public DrawingTest {
protected:
    static constexpr double kCellWidth = 20.0;
    static constexpr double kCellHeight = 8.0;
    static constexpr double kTextHeight = 2.5;

    // Writes a text into a cell and appends its id to the list that extract reads. The offset dx
    // is measured from the cell's left edge, and the order of calls is the order of the ids.
    cad::ObjectId cellText(int row, int column, const std::wstring& text, double dx = 2.0)
    {
        const cad::ObjectId id = add(new cad::Text(cellCorner(row, column) + cad::Vector3d(dx, 3, 0), text,
                                                   cad::ObjectId(), kTextHeight));
        texts_.push_back(id);
        return id;
    }
    // The lower left corner of a cell. Rows grow downwards, so row 2, column 1 starts at (20,
    // -16).
    static Point3d cellCorner(int row, int column) { return Point3d(column * kCellWidth, -row * kCellHeight, 0); }

    // The whole extraction as the callers run it, tolerance starting at 20.
    Rows extract(bool dropEmptyLastRow, const cad::ObjectIdArray& cellEntities = {})
    {
        // The starting value is replaced as soon as a text with a height is found: all texts here
        // are 2.5 high, which gives 0.5. The grid must be built with that value.
        double tolerance = 20.0;
        std::vector<Interval> columns, rows;
        CExtractTableUtil::GetTextIntervals(texts_, tolerance, columns, rows);
        CExtractTableUtil::CellGrid grid;
        CExtractTableUtil::BuildCellGrid(cellEntities.empty() ? texts_ : cellEntities, columns, rows, tolerance,
                                         grid);
        Rows result;
        CExtractTableUtil::GetCellTexts(grid, result, dropEmptyLastRow);
        return result;
    }

    cad::ObjectIdArray texts_;
};

TEST_F(CExtractTableUtilTest, CellsComeOutTopRowFirstLeftColumnFirst)
{
    // The texts are written out of order, so the result can only come from their positions.
    cellText(2, 1, L"10");
    cellText(0, 0, L"名称");
    cellText(1, 1, L"4");
    cellText(0, 1, L"数量");
    cellText(1, 0, L"感烟探测器");
    cellText(2, 0, L"手动报警按钮");
    EXPECT_EQ(extract(false), (Rows{{L"名称", L"数量"}, {L"感烟探测器", L"4"}, {L"手动报警按钮", L"10"}}));
}

TEST_F(CExtractTableUtilTest, AMergedHeadingJoinsTheColumnsItSpans)
{
    // "规格型号及参数" runs from the second column across the third.
    cellText(0, 0, L"序号");
    // The heading is wide enough to reach over the texts of the third column. Its range joins both
    // columns into one, and the A and B of each row land in the same cell as "AB".
    cellText(0, 1, L"规格型号及参数说明文字");
    for (int row = 1; row <= 2; ++row) {
        cellText(row, 0, std::to_wstring(row));
        cellText(row, 1, L"A");
        cellText(row, 2, L"B");
    }
    EXPECT_EQ(extract(false), (Rows{{L"序号", L"规格型号及参数说明文字"}, {L"1", L"AB"}, {L"2", L"AB"}}));
}

TEST_F(CExtractTableUtilTest, PiecesOfOneCellJoinLeftToRightWithoutSpace)
{
    // B starts a little after A ends, as a second text typed beside it.
    cad::Extents3d first;
    // The width of a drawn text depends on its font, so the place of B is taken from the measured
    // end of A. The gap of 0.3 stays below the tolerance of 0.5, which keeps both in one column.
    ASSERT_TRUE(CExtentUtil::GetExtent(cellText(0, 0, L"A"), first));
    const double gap = 0.3;
    cellText(0, 0, L"B", first.maxPoint().x + gap - cellCorner(0, 0).x);
    // B now comes first in the list, so "AB" shows that pieces are joined by position and not by
    // list order.
    std::swap(texts_[0], texts_[1]);
    EXPECT_EQ(extract(false), (Rows{{L"AB"}}));
}

TEST_F(CExtractTableUtilTest, AMultilineTextIsReadWithoutItsCodes)
{
    cellText(0, 0, L"型号");
    auto* mtext = new cad::MText();
    mtext->setLocation(cellCorner(1, 0) + cad::Vector3d(2, 6, 0));
    // The braces and the font code must vanish, leaving the bare text across the formatting
    // boundary.
    mtext->setContents(L"{\\fSimSun;YJV}-4x25");
    mtext->setTextHeight(kTextHeight);
    texts_.push_back(add(mtext));
    EXPECT_EQ(extract(false), (Rows{{L"型号"}, {L"YJV-4x25"}}));
}

TEST_F(CExtractTableUtilTest, OnlyAnEmptyFirstCellDropsTheLastRowAndOnlyWhenAsked)
{
    cellText(0, 0, L"名称");
    cellText(0, 1, L"数量");
    // The last row has text in its second cell only. That does not save it: the empty first cell
    // alone decides, and the whole row goes.
    cellText(1, 1, L"合计 7");
    EXPECT_EQ(extract(true), (Rows{{L"名称", L"数量"}}));
    EXPECT_EQ(extract(false), (Rows{{L"名称", L"数量"}, {L"", L"合计 7"}}));

    // With its first cell filled, the same row stays even though dropping is asked for.
    cellText(1, 0, L"小计");
    EXPECT_EQ(extract(true), (Rows{{L"名称", L"数量"}, {L"小计", L"合计 7"}}));
}

TEST_F(CExtractTableUtilTest, CellsAlsoDeliverTheSymbolsStandingInThem)
{
    // A legend: a symbol in the first column, reaching into the second.
    cellText(0, 0, L"图例");
    cellText(0, 1, L"名称");
    cellText(1, 1, L"广播");
    const cad::ObjectId symbolDef =
        CBlockUtil::AddBlockDef(L"SPEAKER", {new cad::Line(Point3d(-1, -1, 0), Point3d(1, 1, 0))}, db());
    // Cells span the extents of their column's and row's texts.
    const cad::ObjectId symbol = add(new cad::BlockReference(cellCorner(1, 0) + cad::Vector3d(4, 4, 0), symbolDef));
    // The line runs from x 4 to x 25 at y -4, through the first and second cell of the second row.
    const cad::ObjectId straddling =
        add(new cad::Line(cellCorner(1, 0) + cad::Vector3d(4, 4, 0), cellCorner(1, 1) + cad::Vector3d(5, 4, 0)));

    double tolerance = 20.0;
    std::vector<Interval> columns, rows;
    CExtractTableUtil::GetTextIntervals(texts_, tolerance, columns, rows);
    // The symbol and the line are added only after the ranges are taken from the texts. Among the
    // texts, the line's range from 4 to 25 would bridge the two columns and merge them.
    cad::ObjectIdArray entities = texts_;
    entities.push_back(symbol);
    entities.push_back(straddling);
    CExtractTableUtil::CellGrid grid;
    ASSERT_TRUE(CExtractTableUtil::BuildCellGrid(entities, columns, rows, tolerance, grid));
    ASSERT_EQ(grid.size(), 2u);
    ASSERT_EQ(grid[1].size(), 2u);
    // The line meets both cells of the second row and is listed in both.
    EXPECT_EQ(grid[1][0], (cad::ObjectIdArray{symbol, straddling}));
    // Entities appear in a cell in the order they were passed in, so the text stands before the
    // line.
    EXPECT_EQ(grid[1][1], (cad::ObjectIdArray{texts_[2], straddling}));
    // A block reference and a line contribute no text, so a cell holding only these reads as
    // empty.
    EXPECT_EQ(CExtractTableUtil::GetCellText(grid[1][0]), L"");
    EXPECT_EQ(CExtractTableUtil::GetCellText(grid[1][1]), L"广播");
}

TEST_F(CExtractTableUtilTest, TheToleranceIsAFifthOfTheMeanTextHeight)
{
    texts_.push_back(add(new cad::Text(Point3d(0, 0, 0), L"A", cad::ObjectId(), 2.0)));
    texts_.push_back(add(new cad::Text(Point3d(0, 10, 0), L"B", cad::ObjectId(), 3.0)));
    // Lines have no height and do not count.
    texts_.push_back(add(new cad::Line(Point3d(0, 0, 0), Point3d(50, 0, 0))));
    double tolerance = 20.0;
    std::vector<Interval> columns, rows;
    CExtractTableUtil::GetTextIntervals(texts_, tolerance, columns, rows);
    // The mean of 2 and 3 is 2.5, and a fifth of it is 0.5. Counting the line as height 0 would
    // give a third.
    EXPECT_DOUBLE_EQ(tolerance, 0.5);
    // Each entity yields one range, the line included. All three column ranges start near x 0 and
    // overlap, yet they are still separate: this step does not merge them.
    EXPECT_EQ(columns.size(), 3u);
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_DOUBLE_EQ(columns[2].upperBound(), 50.0);
}

TEST_F(CExtractTableUtilTest, NothingThatOpensKeepsTheToleranceAndGivesNoTable)
{
    // The erased text keeps its place in the list, and a null id joins it, so there are two
    // different ids that cannot be opened.
    const cad::ObjectId erased = cellText(0, 0, L"A");
    {
        cad::ObjectGuard<cad::Entity> entity(erased, cad::OpenMode::forWrite);
        entity->erase();
    }
    texts_.push_back(cad::ObjectId());
    double tolerance = 20.0;
    std::vector<Interval> columns, rows;
    CExtractTableUtil::GetTextIntervals(texts_, tolerance, columns, rows);
    // With no height to average, the tolerance keeps the value it came with.
    EXPECT_EQ(tolerance, 20.0);
    EXPECT_TRUE(columns.empty());
    CExtractTableUtil::CellGrid grid;
    // Without ranges there is no grid, and an empty grid in turn gives no rows; both steps report
    // this by returning false.
    EXPECT_FALSE(CExtractTableUtil::BuildCellGrid(texts_, columns, rows, tolerance, grid));
    Rows result;
    EXPECT_FALSE(CExtractTableUtil::GetCellTexts(grid, result, false));
    EXPECT_TRUE(result.empty());
}

TEST_F(CExtractTableUtilTest, AnEntityWithoutExtentsDoesNotSwallowTheTable)
{
    cellText(0, 0, L"A");
    cellText(0, 1, L"B");
    cellText(1, 1, L"C");
    // A construction line is endless in both directions. If it counted with some huge range, it
    // would join all rows and columns into a single cell.
    texts_.push_back(add(new cad::Xline(Point3d(0, 0, 0), cad::Vector3d(1, 1, 0))));
    EXPECT_EQ(extract(false), (Rows{{L"A", L"B"}, {L"", L"C"}}));
}

TEST(CExtractTableUtilIntervals, MergingJoinsEveryChainWithinTheTolerance)
{
    struct Case {
        std::vector<std::pair<double, double>> given;
        double tolerance;
        std::vector<std::pair<double, double>> merged;
        // Positions in the given list of the intervals that were absorbed by another one.
        std::set<int> removed;
    };
    // In the long case the first interval, 20 to 21, grows through 16 to 20, 14 to 17 and 12 to 15
    // until it is 12 to 21. With a tolerance of 0 ranges that merely touch still join, as at 20.
    const Case cases[] = {
        // Apart by no more than the tolerance: one; farther: two.
        {{{0, 1}, {1.5, 2}}, 0.5, {{0, 2}}, {1}},
        {{{0, 1}, {1.6, 2}}, 0.5, {{0, 1}, {1.6, 2}}, {}},
        // The third bridges the first and the second: one interval, kept at
        // the first position.
        {{{0, 1}, {3, 4}, {1.2, 2.9}}, 0.5, {{0, 4}}, {1, 2}},
        // A chain whose links come in no order still ends as one interval;
        // the others keep their places.
        {{{20, 21}, {15, 15}, {14, 17}, {0, 3}, {8, 10}, {12, 15}, {16, 20}},
         0.0,
         {{12, 21}, {0, 3}, {8, 10}},
         {1, 2, 5, 6}},
        // Contained and equal intervals join too.
        {{{0, 10}, {2, 3}, {0, 10}}, 0.0, {{0, 10}}, {1, 2}},
        {{}, 0.5, {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<Interval> intervals;
        for (const auto& [lower, upper] : c.given)
            intervals.push_back(Interval().set(lower, upper));
        std::set<int> removed;
        // The return value says whether any interval is left, not whether something was merged:
        // the second case removes nothing and still returns true.
        EXPECT_EQ(CExtractTableUtil::MergeOverlappingIntervals(intervals, c.tolerance, removed), !c.merged.empty());
        std::vector<std::pair<double, double>> merged;
        for (const Interval& interval : intervals)
            merged.emplace_back(interval.lowerBound(), interval.upperBound());
        EXPECT_EQ(merged, c.merged);
        EXPECT_EQ(removed, c.removed);
    }
}

TEST(CExtractTableUtilIntervals, SortingOrdersByUpperBoundAndPiecesLeftToRightThenTopDown)
{
    // The lower bounds 0, 5 and -3 would give another order, so only the upper bounds 9, 6 and 7
    // explain the result.
    std::vector<Interval> intervals{Interval().set(0, 9), Interval().set(5, 6), Interval().set(-3, 7)};
    CExtractTableUtil::SortIntervalsByUpperBound(intervals);
    EXPECT_EQ(intervals[0].upperBound(), 6);
    EXPECT_EQ(intervals[1].upperBound(), 7);
    EXPECT_EQ(intervals[2].upperBound(), 9);

    std::vector<CExtractTableUtil::CellPiece> pieces{
        {Point3d(5, 0, 0), L"c"}, {Point3d(1, 0, 0), L"b"}, {Point3d(1, 0, 0), L"b2"}, {Point3d(0, 9, 0), L"a"}};
    // The same point twice within 1e-7, the higher one first.
    pieces.push_back({Point3d(5, 5e-8, 0), L"C"});
    // The x coordinate leads, so "a" comes first because of its x of 0 and not its height of 9.
    // "b" and "b2" share one point and keep the order in which they were given.
    CExtractTableUtil::SortCellPieces(pieces);
    std::wstring order;
    for (const auto& piece : pieces)
        order += piece.text + L"|";
    EXPECT_EQ(order, L"a|b|b2|C|c|");
}

} // namespace
