/*
 * Checks how an axis grid entity answers queries about a point, sorts and files its axes, draws
 * itself, and reacts to transforms and grips. Tests fill the two axis lists through the setters,
 * then look at the result through the getters, through a recorder that collects the drawn circles,
 * polylines and texts, or through a memory filer whose items can be edited before they are read
 * again. Expected positions are reckoned from the grid's first corner, the smallest X and the
 * smallest Y among its axes.
 */
#include "entities/device/AnnotationTestSupport.h"

#include "common/drawing/CTextStyleUtil.h"
#include "common/drawing/CTextUtil.h"
#include "host/database/entities/Line.h"
#include "host/geometry/Matrix3d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Axes = std::vector<CAxisNameValue>;

// Horizontal axes 1, 2, 3 at X 0, 8000, 16000; vertical axes A, B, C at Y
// 0, 6000, 12000.
void MakeGrid(OstrelRdAxisGrid& grid)
{
    // Horizontal axes hold X positions and vertical axes hold Y positions, so this grid spans
    // 16000 by 12000, with two cells each way.
    grid.HorizontalAxiss({{L"1", 0.0}, {L"2", 8000.0}, {L"3", 16000.0}});
    grid.VerticalAxiss({{L"A", 0.0}, {L"B", 6000.0}, {L"C", 12000.0}});
}

std::vector<double> Values(const Axes& axes)
{
    std::vector<double> values;
    for (const CAxisNameValue& axis : axes)
        values.push_back(axis.m_dValue);
    return values;
}

std::vector<std::wstring> Names(const Axes& axes)
{
    std::vector<std::wstring> names;
    for (const CAxisNameValue& axis : axes)
        names.push_back(axis.m_strName);
    return names;
}

// Uses the 0.7 width factor the labels are drawn with and a null style id. The height is a
// parameter because the label test measures once at 3.8 to derive the real label height, and again
// at that height to find where the text starts.
double LabelWidth(const std::wstring& name, double height)
{
    double width = 0.0, textHeight = 0.0;
    CTextUtil::GetTextHeightAndWidth(name.c_str(), height, 0.7, cad::ObjectId(), width, textHeight);
    return width;
}

} // namespace

using AxisGridTest = AnnotationTest;

// The vertical pair comes first in the text, then the horizontal pair: (9000, 3000) lies between A
// and B in Y and between 2 and 3 in X, giving A~B-2~3. Nothing lies below or left of (0, 0), so it
// falls in the first cell. The Z of 5 in the last case has no influence.
TEST_F(AxisGridTest, RangeTextNamesTheCellOfAPoint)
{
    OstrelRdAxisGrid grid;
    MakeGrid(grid);
    const struct {
        cad::Point3d point;
        const wchar_t* expected;
    } cases[] = {
        {{9000, 3000, 0}, L"A~B-2~3"},
        // On an axis: the cell below and left of it.
        {{8000, 6000, 0}, L"A~B-1~2"},
        {{0, 0, 0}, L"A~B-1~2"},
        {{16000, 12000, 0}, L"B~C-2~3"},
        {{100, 11999, 5}, L"B~C-1~2"},
    };
    for (const auto& c : cases) {
        // Starts from a filled text to show that a hit replaces the old content and does not
        // append to it.
        std::wstring text = L"old";
        EXPECT_TRUE(grid.GetRangeStr(c.point, text));
        EXPECT_EQ(text, c.expected);
        cad::Point2d offset;
        EXPECT_TRUE(grid.GetPosInAxis(c.point, offset));
        // The first corner is the origin here, so the offset equals the point's own X and Y.
        EXPECT_EQ(offset, cad::Point2d(c.point.x, c.point.y));
    }
    // The points miss by 1 on the right, 1 on the left and 0.5 at the top, so no tolerance may
    // swallow such distances. A miss returns false and leaves the outputs as the caller set them,
    // hence the presets "old" and (7, 7).
    for (const cad::Point3d outside : {cad::Point3d(16001, 0, 0), cad::Point3d(-1, 5, 0), cad::Point3d(5, 12000.5, 0)}) {
        std::wstring text = L"old";
        cad::Point2d offset(7, 7);
        EXPECT_FALSE(grid.GetRangeStr(outside, text));
        EXPECT_EQ(text, L"old");
        EXPECT_FALSE(grid.GetPosInAxis(outside, offset));
        EXPECT_EQ(offset, cad::Point2d(7, 7));
    }
}

TEST_F(AxisGridTest, OffsetsAreFromTheFirstCorner)
{
    OstrelRdAxisGrid grid;
    grid.HorizontalAxiss({{L"1", 1000.0}, {L"2", 5000.0}});
    grid.VerticalAxiss({{L"A", -200.0}, {L"B", 800.0}});
    cad::Point2d offset;
    ASSERT_TRUE(grid.GetPosInAxis({1500, 300, 0}, offset));
    // 1500 - 1000 = 500 and 300 - (-200) = 500. A corner away from the origin, with a negative Y,
    // tells a real subtraction from a plain copy of the point.
    EXPECT_EQ(offset, cad::Point2d(500, 500));
}

// A single vertical axis leaves a range of no height: Y 500 is inside and 501 already misses.
// There is no pair of vertical names to join, so the part before the dash stays empty.
TEST_F(AxisGridTest, GridWithOneVerticalAxis)
{
    OstrelRdAxisGrid grid;
    grid.HorizontalAxiss({{L"1", 0.0}, {L"2", 8000.0}});
    grid.VerticalAxiss({{L"A", 500.0}});
    std::wstring text;
    EXPECT_FALSE(grid.GetRangeStr({100, 501, 0}, text));
    ASSERT_TRUE(grid.GetRangeStr({100, 500, 0}, text));
    EXPECT_EQ(text, L"-1~2");
}

// With the vertical list empty the grid has no corners, so queries fail and nothing is drawn,
// while getGeomExtents and transformBy still return ok.
TEST_F(AxisGridTest, GridWithoutBothListsIsNotValid)
{
    OstrelRdAxisGrid grid;
    grid.HorizontalAxiss({{L"1", 0.0}});
    EXPECT_FALSE(grid.IsVaild());
    std::wstring text = L"old";
    EXPECT_FALSE(grid.GetRangeStr({0, 0, 0}, text));
    EXPECT_EQ(text, L"old");
    EXPECT_EQ(Draw(grid).polylines.size(), 0u);

    cad::Point3dArray grips, stretch, snaps;
    cad::IntArray modes, ids;
    grid.getGripPoints(grips, modes, ids);
    grid.getStretchPoints(stretch);
    grid.getOsnapPoints(cad::OsnapMode::end, 0, {}, {}, cad::Matrix3d::kIdentity, snaps, ids);
    EXPECT_TRUE(grips.empty() && stretch.empty() && snaps.empty());
    // The box is preset so that a write to it would show. The status is ok although the box is
    // untouched, so a caller cannot learn from the status that there was nothing to measure.
    cad::Extents3d extents({1, 2, 3}, {4, 5, 6});
    EXPECT_EQ(grid.getGeomExtents(extents), cad::Status::ok);
    EXPECT_EQ(extents.minPoint(), cad::Point3d(1, 2, 3));
    EXPECT_EQ(extents.maxPoint(), cad::Point3d(4, 5, 6));

    // No reference corner: a transform leaves the axes where they are.
    EXPECT_EQ(grid.transformBy(cad::Matrix3d::translation({100, 200, 0})), cad::Status::ok);
    EXPECT_EQ(Values(grid.HorizontalAxiss()), std::vector<double>{0.0});
}

TEST_F(AxisGridTest, SettersSortByPositionWithAStrictOrder)
{
    OstrelRdAxisGrid grid;
    grid.HorizontalAxiss({{L"3", 16000.0}, {L"1", 0.0}, {L"2", 8000.0}});
    EXPECT_EQ(Values(grid.HorizontalAxiss()), (std::vector<double>{0.0, 8000.0, 16000.0}));
    EXPECT_EQ(Names(grid.HorizontalAxiss()), (std::vector<std::wstring>{L"1", L"2", L"3"}));

    // Many axes at one position: a "less or equal" order would let the
    // sort run past the list; equal axes keep the order they came in.
    Axes same;
    // Even numbers stand at 50 and odd ones at 100. A stable sort puts 0, 2, ... 198 in slots 0 to
    // 99 and 1, 3, ... 199 in slots 100 to 199, which is why slots 99 and 100 are checked.
    for (int i = 0; i < 200; ++i)
        same.emplace_back(std::to_wstring(i).c_str(), i % 2 ? 100.0 : 50.0);
    grid.VerticalAxiss(same);
    const Axes sorted = grid.VerticalAxiss();
    ASSERT_EQ(sorted.size(), 200u);
    EXPECT_EQ(sorted[0].m_strName, L"0");
    EXPECT_EQ(sorted[99].m_strName, L"198");
    EXPECT_EQ(sorted[100].m_strName, L"1");
    EXPECT_EQ(sorted[100].m_dValue, 100.0);
}

TEST_F(AxisGridTest, FilesItsItemsAndKeepsTheStoredOrder)
{
    OstrelRdAxisGrid grid;
    grid.SetAGName(L"轴网1");
    MakeGrid(grid);
    grid.Hal(kHorizontalAxisBoth);
    grid.Val(kVerticalAxisRight);
    grid.ShowInternalGrid(true);
    grid.Radius(450.0);
    cad::MemoryFiler filer = Filed(grid);
    using T = cad::FilerItemType;
    // Item 0 is the version, item 1 the grid name, item 2 the number of horizontal axes, and items
    // 3 to 8 their name and position pairs. The swaps below depend on these indexes, so a change
    // to the record layout must be carried over to them.
    EXPECT_EQ(ItemTypes(filer), (std::vector<T>{T::uint16, T::string, T::uint32, T::string, T::real, T::string,
                                                 T::real, T::string, T::real, T::uint32, T::uint32, T::string,
                                                 T::real, T::string, T::real, T::string, T::real, T::uint32, T::bool8,
                                                 T::real}));
    // A record whose axes are out of order is read as it stands.
    std::swap(filer.items()[3], filer.items()[7]);
    // Names sit at 3 and 7, positions at 4 and 8. Both pairs have to be exchanged, or the first
    // and third axis would trade names but not places.
    std::swap(filer.items()[4], filer.items()[8]);
    OstrelRdAxisGrid back;
    // This earlier axis must vanish: reading replaces the list and does not add to it.
    back.HorizontalAxiss({{L"x", 1.0}});
    ASSERT_EQ(back.dwgInFields(&filer), cad::Status::ok);
    EXPECT_EQ(back.GetAGName(), L"轴网1");
    // The order 3, 2, 1 shows that reading does not sort as the setters do.
    EXPECT_EQ(Names(back.HorizontalAxiss()), (std::vector<std::wstring>{L"3", L"2", L"1"}));
    EXPECT_EQ(Values(back.VerticalAxiss()), (std::vector<double>{0.0, 6000.0, 12000.0}));
    EXPECT_EQ(back.Hal(), kHorizontalAxisBoth);
    EXPECT_EQ(back.Val(), kVerticalAxisRight);
    EXPECT_TRUE(back.ShowInternalGrid());
    EXPECT_EQ(back.Radius(), 450.0);
}

TEST_F(AxisGridTest, OtherVersionsOfTheRecord)
{
    OstrelRdAxisGrid grid;
    MakeGrid(grid);
    cad::MemoryFiler newer = WithVersion(Filed(grid), 2);
    OstrelRdAxisGrid proxy;
    // Version 2 is too new for this reader, which answers makeMeProxy.
    EXPECT_EQ(proxy.dwgInFields(&newer), cad::Status::makeMeProxy);

    cad::MemoryFiler older = WithVersion(Filed(grid), 0);
    OstrelRdAxisGrid plain;
    EXPECT_EQ(plain.dwgInFields(&older), cad::Status::ok);
    // Version 0 is accepted but nothing after the version item is read, so the position is 1 and
    // the object keeps its constructed state: no axes and a radius of 600.
    EXPECT_EQ(older.position(), 1u);
    EXPECT_FALSE(plain.IsVaild());
    EXPECT_EQ(plain.Radius(), 600.0);
}

// Horizontal location 1 means below, 0 above and 2 both; vertical location 0 means left, 1 right
// and 2 both. The values 3 and 7 match no side, and the grid then draws no bubbles.
TEST_F(AxisGridTest, BubblesStandWhereTheLocationsSay)
{
    OstrelRdAxisGrid grid;
    MakeGrid(grid);
    grid.Radius(500.0);
    // Bubble centres 1300 + R beyond the grid edge.
    const double out = 1800.0;
    const struct {
        std::uint32_t hal, val;
        int below, above, left, right;
    } cases[] = {
        {1, 0, 3, 0, 3, 0}, {0, 1, 0, 3, 0, 3}, {2, 2, 3, 3, 3, 3}, {3, 7, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        grid.Hal(static_cast<HorizontalAxisLocation>(c.hal));
        grid.Val(static_cast<VerticalAxisLocation>(c.val));
        const AnnotationDrawRecorder drawn = Draw(grid);
        int below = 0, above = 0, left = 0, right = 0;
        // Each comparison adds 0 or 1. A bubble below has its centre at Y -1800 and one above at
        // 12000 + 1800 = 13800; one standing anywhere else raises no counter, so the totals fall
        // short.
        for (const auto& circle : drawn.circles) {
            EXPECT_EQ(circle.radius, 500.0);
            below += circle.center.y == -out;
            above += circle.center.y == 12000.0 + out;
            left += circle.center.x == -out;
            right += circle.center.x == 16000.0 + out;
        }
        EXPECT_EQ(below, c.below) << c.hal;
        EXPECT_EQ(above, c.above) << c.hal;
        EXPECT_EQ(left, c.left) << c.val;
        EXPECT_EQ(right, c.right) << c.val;
        // A bubble comes with exactly one stub and one label, so the three lists have equal
        // length.
        EXPECT_EQ(drawn.circles.size(), drawn.polylines.size());
        EXPECT_EQ(drawn.circles.size(), drawn.texts.size());
    }
}

TEST_F(AxisGridTest, StubsInnerLinesAndLabels)
{
    OstrelRdAxisGrid grid;
    MakeGrid(grid);
    grid.Hal(kHorizontalAxisBottom);
    grid.Val(kVerticalAxisLeft);
    grid.Radius(600.0);
    AnnotationDrawRecorder drawn = Draw(grid);
    // The three stubs going down come before the three going left. A stub is 1300 long and ends at
    // the bubble's rim, since the centre lies one radius further out.
    ASSERT_EQ(drawn.polylines.size(), 6u);
    EXPECT_EQ(drawn.polylines[0].points, (cad::Point3dArray{{0, 0, 0}, {0, -1300, 0}}));
    EXPECT_EQ(drawn.polylines[3].points, (cad::Point3dArray{{0, 0, 0}, {-1300, 0, 0}}));

    // The label is as wide as the radius, centred in its bubble.
    const double height = 3.8 * 600.0 / LabelWidth(L"2", 3.8);
    // Width is taken to grow in proportion to height: were "2" 1.9 wide at height 3.8, it would
    // need height 3.8 * 600 / 1.9 = 1200 to be 600 wide.
    ASSERT_EQ(drawn.texts.size(), 6u);
    const auto& label = drawn.texts[1];
    EXPECT_EQ(label.text, L"2");
    EXPECT_NEAR(label.height, height, 1e-9);
    EXPECT_NEAR(label.xScale, 0.7, 1e-12);
    EXPECT_NEAR(label.position.x, 8000.0 - LabelWidth(L"2", height) / 2.0, 1e-6);
    // The bubble's centre is at Y -(1300 + 600) = -1900, and a centred text starts below that.
    EXPECT_LT(label.position.y, -1900.0);

    grid.ShowInternalGrid(true);
    drawn = Draw(grid);
    // Inner lines follow the six stubs: index 7 is axis 2 over the full height, index 11 is axis C
    // over the full width.
    ASSERT_EQ(drawn.polylines.size(), 12u);
    EXPECT_EQ(drawn.polylines[7].points, (cad::Point3dArray{{8000, 0, 0}, {8000, 12000, 0}}));
    EXPECT_EQ(drawn.polylines[11].points, (cad::Point3dArray{{0, 12000, 0}, {16000, 12000, 0}}));
}

TEST_F(AxisGridTest, LabelsThatMeasureNothingTakeTheLeastHeight)
{
    OstrelRdAxisGrid grid;
    grid.HorizontalAxiss({{L"", 0.0}, {L"2", 100.0}});
    grid.VerticalAxiss({{L"A", 0.0}});
    grid.Hal(kHorizontalAxisTop);
    // The value 9 matches no side, so axis A gets no bubble and only the two at the top remain.
    grid.Val(static_cast<VerticalAxisLocation>(9));
    // The empty name measures 0 wide: its bubble still stands, with nothing
    // in it, and nothing of the drawing divides by zero.
    const AnnotationDrawRecorder drawn = Draw(grid);
    EXPECT_EQ(drawn.circles.size(), 2u);
    ASSERT_EQ(drawn.texts.size(), 1u);
    EXPECT_EQ(drawn.texts[0].text, L"2");
    for (const auto& circle : drawn.circles)
        EXPECT_TRUE(std::isfinite(circle.center.x) && std::isfinite(circle.center.y));

    // A current text style that cannot be read measures every name 0 wide
    // and high: the labels take the least height, their start at the centre.
    const cad::ObjectId gone = CTextStyleUtil::Add(L"Gone", L"txt.shx", L"", 1.0, db());
    // The style must be current before it is erased, so that the drawing is left pointing at a
    // style that cannot be read.
    ASSERT_EQ(db()->setTextstyle(gone), cad::Status::ok);
    cad::ObjectGuard<cad::DbObject>(gone, cad::OpenMode::forWrite)->erase();
    const AnnotationDrawRecorder unreadable = Draw(grid);
    ASSERT_EQ(unreadable.texts.size(), 1u);
    EXPECT_EQ(unreadable.texts[0].height, 3.8);
    // Axis A at 0 is also the top edge, so the centre is at 0 + 1300 + 600 with the default
    // radius. A measured size of 0 shifts the start by nothing.
    EXPECT_EQ(unreadable.texts[0].position, cad::Point3d(100.0, 1300.0 + 600.0, 0.0));
}

TEST_F(AxisGridTest, TransformsCarryTheFirstCorner)
{
    OstrelRdAxisGrid grid;
    MakeGrid(grid);
    // Only the first corner goes through the matrix; the other axes follow at their old distances.
    // A quarter turn about that very corner therefore changes nothing.
    ASSERT_EQ(grid.transformBy(cad::Matrix3d::rotation(cad::kPi / 2.0, cad::Vector3d::kZAxis, {0, 0, 0})),
              cad::Status::ok);
    EXPECT_EQ(Values(grid.HorizontalAxiss()), (std::vector<double>{0.0, 8000.0, 16000.0}));
    EXPECT_EQ(Values(grid.VerticalAxiss()), (std::vector<double>{0.0, 6000.0, 12000.0}));

    ASSERT_EQ(grid.transformBy(cad::Matrix3d::translation({100, 200, 50})), cad::Status::ok);
    EXPECT_EQ(Values(grid.HorizontalAxiss()), (std::vector<double>{100.0, 8100.0, 16100.0}));
    EXPECT_EQ(Values(grid.VerticalAxiss()), (std::vector<double>{200.0, 6200.0, 12200.0}));

    // Scaling turns nothing round and keeps the spacing: the first corner
    // (100, 200) goes to (-100, -200).
    ASSERT_EQ(grid.transformBy(cad::Matrix3d::scaling(-1.0, {0, 0, 0})), cad::Status::ok);
    // The corner moves by -200 in X and -400 in Y, so 8100 becomes 7900 and 6200 becomes 5800.
    EXPECT_EQ(Values(grid.HorizontalAxiss()), (std::vector<double>{-100.0, 7900.0, 15900.0}));
    EXPECT_EQ(Values(grid.VerticalAxiss()), (std::vector<double>{-200.0, 5800.0, 11800.0}));
}

TEST_F(AxisGridTest, GripsSnapsAndExtentsAreTheCorners)
{
    OstrelRdAxisGrid grid;
    MakeGrid(grid);
    // Counterclockwise from the first corner. The arrays are compared element by element, so the
    // order counts as well as the points.
    const cad::Point3dArray corners{{0, 0, 0}, {16000, 0, 0}, {16000, 12000, 0}, {0, 12000, 0}};
    cad::Point3dArray grips, stretch, snaps;
    cad::IntArray modes, ids;
    grid.getGripPoints(grips, modes, ids);
    grid.getStretchPoints(stretch);
    grid.getOsnapPoints(cad::OsnapMode::center, 0, {}, {}, cad::Matrix3d::kIdentity, snaps, ids);
    EXPECT_EQ(grips, corners);
    EXPECT_EQ(stretch, corners);
    EXPECT_EQ(snaps, corners);

    // Dragging a corner is the host entity's: nothing moves.
    EXPECT_EQ(grid.moveGripPointsAt({2}, {50, 50, 0}), cad::Status::ok);
    // Index 2 is the far corner; had the drag been applied, the last axis would stand at 16050.
    EXPECT_EQ(Values(grid.HorizontalAxiss()).back(), 16000.0);

    cad::Extents3d extents;
    ASSERT_EQ(grid.getGeomExtents(extents), cad::Status::ok);
    EXPECT_EQ(extents.minPoint(), cad::Point3d(0, 0, 0));
    EXPECT_EQ(extents.maxPoint(), cad::Point3d(16000, 12000, 0));
}

// The static overloads take an id and open the entity themselves. An id of another type gives an
// empty name or false, and a null id gives false as well.
TEST_F(AxisGridTest, StaticQueriesOpenTheGrid)
{
    auto* grid = new OstrelRdAxisGrid();
    grid->SetAGName(L"G1");
    MakeGrid(*grid);
    const cad::ObjectId gridId = add(grid);
    const cad::ObjectId lineId = add(new cad::Line({0, 0, 0}, {1, 1, 0}));

    EXPECT_EQ(OstrelRdAxisGrid::GetAGName(gridId), L"G1");
    EXPECT_EQ(OstrelRdAxisGrid::GetAGName(lineId), L"");
    std::wstring text;
    EXPECT_TRUE(OstrelRdAxisGrid::GetRangeStr(gridId, {9000, 3000, 0}, text));
    EXPECT_EQ(text, L"A~B-2~3");
    EXPECT_FALSE(OstrelRdAxisGrid::GetRangeStr(lineId, {9000, 3000, 0}, text));
    cad::Point2d offset;
    EXPECT_TRUE(OstrelRdAxisGrid::GetPosInAxis(gridId, {9000, 3000, 0}, offset));
    EXPECT_FALSE(OstrelRdAxisGrid::GetPosInAxis(cad::ObjectId(), {9000, 3000, 0}, offset));
    // The queries must close what they open, or a later open for write could be refused.
    EXPECT_TRUE(isClosed(gridId));
}

TEST_F(AxisGridTest, DrawingFileKeepsEveryField)
{
    auto* grid = new OstrelRdAxisGrid();
    grid->SetAGName(L"轴网");
    grid->HorizontalAxiss({{L"1", 0.0}, {L"1/{2^a}", 3300.25}});
    grid->VerticalAxiss({{L"A", -5.5}, {L"B", 7000.0}});
    grid->Hal(kHorizontalAxisBoth);
    // The value 5 matches no side, yet it has to survive the round trip as a raw number.
    grid->Val(static_cast<VerticalAxisLocation>(5));
    grid->ShowInternalGrid(true);
    // As a double this sum is 0.30000000000000004, so a file that kept only 15 digits would bring
    // back 0.3 and fail the exact comparison.
    grid->Radius(0.1 + 0.2);
    const cad::ObjectId id = add(grid);

    const auto reopened = Reopen();
    auto back = OpenIn<OstrelRdAxisGrid>(*reopened, id);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetAGName(), L"轴网");
    EXPECT_EQ(Names(back->HorizontalAxiss()), (std::vector<std::wstring>{L"1", L"1/{2^a}"}));
    EXPECT_EQ(Values(back->HorizontalAxiss()), (std::vector<double>{0.0, 3300.25}));
    EXPECT_EQ(Values(back->VerticalAxiss()), (std::vector<double>{-5.5, 7000.0}));
    EXPECT_EQ(back->Hal(), kHorizontalAxisBoth);
    EXPECT_EQ(back->Val(), 5u);
    EXPECT_TRUE(back->ShowInternalGrid());
    EXPECT_EQ(back->Radius(), 0.1 + 0.2);
}
