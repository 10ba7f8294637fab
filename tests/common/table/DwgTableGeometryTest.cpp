// The table's outline, grips, stretch points, transforms and listing.

#include "common/table/OstrelDwgTable.h"

#include "host/base/RxClass.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Matrix3d.h"
#include "host/platform/CommandLineOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

// Rotations are given in radians, counterclockwise.
constexpr double kQuarterTurn = std::numbers::pi / 2.0;

// A table of rows x columns, rows 10 high and columns 30 wide, text
// height 5 and width factor 0.7, its left-top at (100, 50).
std::unique_ptr<OstrelDwgTable> PlacedTable(int nRows, int nColumns)
{
    // Copies are made through the class's registration, as the library's
    // entry makes it when it loads.
    OstrelDwgTable::rxInit();
    // The hierarchy is built after rxInit, so that it takes in the class just registered.
    cad::RxClass::buildClassHierarchy();
    auto table = std::make_unique<OstrelDwgTable>();
    table->SetRowColumnCount(nRows, nColumns);
    table->SetInsertPoint(cad::Point3d(100, 50, 0));
    return table;
}

// Gathers the widths in column order, so a test can compare them all with one expected list.
std::vector<double> ColumnWidths(const OstrelDwgTable& table)
{
    std::vector<double> widths;
    for (int column = 0; column < table.GetColumnCount(); ++column)
        widths.push_back(table.GetColumnWidth(column));
    return widths;
}

std::vector<double> RowHeights(const OstrelDwgTable& table)
{
    std::vector<double> heights;
    for (int row = 0; row < table.GetRowCount(); ++row)
        heights.push_back(table.GetRowHeight(row));
    return heights;
}

void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected)
{
    // The size check leaves this helper on a mismatch, before the loop could index past the
    // shorter list; the calling test itself goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << i;
}

void ExpectNear(const cad::Point3d& actual, const cad::Point3d& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

} // namespace

TEST(DwgTableGeometryTest, TheOutlineTurnsWithTheTableWhileGripsFollowTheDrawingsAxes)
{
    auto table = PlacedTable(2, 3);
    // The table is 90 wide and 20 high. Turned by a quarter, its width runs up from y 50 to 140
    // and its height runs right from x 100 to 120.
    table->SetRotation(kQuarterTurn);
    const std::unique_ptr<cad::Polyline> outline(table->CreateBoundaryPoly());
    ASSERT_EQ(outline->numVerts(), 4u);
    EXPECT_TRUE(outline->isClosed());
    // The order is left-top, left-bottom, right-bottom, right-top as seen in the unturned table,
    // so the second corner lies 20 to the right of the insert point.
    const cad::Point3d corners[] = {{100, 50, 0}, {120, 50, 0}, {120, 140, 0}, {100, 140, 0}};
    for (unsigned i = 0; i < 4; ++i) {
        cad::Point3d vertex;
        outline->getPointAt(i, vertex);
        ExpectNear(vertex, corners[i]);
    }
    cad::Extents3d extents;
    ASSERT_EQ(table->getGeomExtents(extents), cad::Status::ok);
    ExpectNear(extents.minPoint(), {100, 50, 0});
    ExpectNear(extents.maxPoint(), {120, 140, 0});

    cad::Point3dArray snaps;
    cad::IntArray ids;
    ASSERT_EQ(table->getOsnapPoints(cad::OsnapMode::end, 0, {}, {}, cad::Matrix3d(), snaps, ids), cad::Status::ok);
    EXPECT_EQ(snaps.size(), 8u) << "both ends of each outline edge";
    // Cleared so that the next count holds midpoints alone.
    snaps.clear();
    table->getOsnapPoints(cad::OsnapMode::mid, 0, {}, {}, cad::Matrix3d(), snaps, ids);
    ASSERT_EQ(snaps.size(), 4u);
    // The second edge runs from (120, 50) to (120, 140), and its middle is at y 95.
    ExpectNear(snaps[1], {120, 95, 0});

    cad::Point3dArray grips;
    ASSERT_EQ(table->getGripPoints(grips), cad::Status::ok);
    // These points take no account of the rotation: column edges stand 30, 60 and 90 to the right
    // of x 100, and the corner is 20 below the last, as for an unturned table.
    const cad::Point3dArray expected = {{100, 50, 0}, {130, 50, 0}, {160, 50, 0}, {190, 50, 0}, {190, 30, 0}};
    EXPECT_EQ(grips, expected) << "the left-top point, three column grips and the corner";
    cad::Point3dArray stretch;
    table->getStretchPoints(stretch);
    // Stretch points ignore the rotation as well, and go down the left side first like the
    // outline.
    EXPECT_EQ(stretch, (cad::Point3dArray{{100, 50, 0}, {100, 30, 0}, {190, 30, 0}, {190, 50, 0}}));
}

TEST(DwgTableGeometryTest, GripsMoveTheTableWidenAColumnOrScaleToTheCorner)
{
    struct Case {
        const char* what;
        // Grip 0 is the left-top point, 1 to 3 are the right edges of the columns and 4 is the
        // corner. Several grips are applied in the order listed.
        cad::IntArray grips;
        cad::Vector3d offset;
        std::vector<double> widths;
        std::vector<double> heights;
        double textHeight;
        // Text height follows the vertical scale and the width factor follows horizontal over
        // vertical. Doubling the width alone gives 0.7 * 2 / 1 = 1.4; doubling both gives text 10
        // high and leaves 0.7.
        double widthFactor;
        cad::Point3d insert;
    };
    // A column grip uses the x offset alone, 30 + 5 = 35. Dragging the corner past the opposite
    // edges stops at a tenth of each size, 30 to 3 and 10 to 1. In "corner then column" the corner
    // first makes each column 60, then grip 1 adds 90 to the first, giving 150.
    const Case cases[] = {
        {"move", {0}, {5, 7, 1}, {30, 30, 30}, {10, 10}, 5, 0.7, {105, 57, 1}},
        {"column", {2}, {5, 7, 0}, {30, 35, 30}, {10, 10}, 5, 0.7, {100, 50, 0}},
        {"double width", {4}, {90, 0, 0}, {60, 60, 60}, {10, 10}, 5, 1.4, {100, 50, 0}},
        {"double both", {4}, {90, -20, 0}, {60, 60, 60}, {20, 20}, 10, 0.7, {100, 50, 0}},
        {"past the edges", {4}, {-200, 50, 0}, {3, 3, 3}, {1, 1}, 0.5, 0.7, {100, 50, 0}},
        {"corner then column", {4, 1}, {90, 0, 0}, {150, 60, 60}, {10, 10}, 5, 1.4, {100, 50, 0}},
        {"no such grip", {5, -1}, {9, 9, 0}, {30, 30, 30}, {10, 10}, 5, 0.7, {100, 50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto table = PlacedTable(2, 3);
        // Indices that match no grip are skipped and the call still returns ok.
        ASSERT_EQ(table->moveGripPointsAt(c.grips, c.offset), cad::Status::ok);
        ExpectNear(ColumnWidths(*table), c.widths);
        ExpectNear(RowHeights(*table), c.heights);
        EXPECT_NEAR(table->GetCellInfo(1, 2).GetTextHeight(), c.textHeight, 1e-9);
        EXPECT_NEAR(table->GetCellInfo(1, 2).GetWidthFactor(), c.widthFactor, 1e-9);
        EXPECT_EQ(table->GetInsertPoint(), c.insert);
    }
}

TEST(DwgTableGeometryTest, TransformsTurnTheTableAndScaleItsSizes)
{
    struct Case {
        const char* what;
        cad::Matrix3d xform;
        double rotation;
        double factor;
        cad::Point3d insert;
    };
    // Scaling is about the origin, so the insert point moves from (100, 50) to (200, 100). The
    // rotation turns about the insert point and leaves it in place. Mirroring sends the x axis to
    // the opposite direction, which the table takes as a half turn with its sizes unchanged.
    const Case cases[] = {
        {"scale by 2", cad::Matrix3d::scaling(2.0), 0.0, 2.0, {200, 100, 0}},
        {"rotate by 30 degrees", cad::Matrix3d::rotation(std::numbers::pi / 6, cad::Vector3d::kZAxis, {100, 50, 0}),
         std::numbers::pi / 6, 1.0, {100, 50, 0}},
        {"mirror about the y axis", cad::Matrix3d::mirroring(cad::Plane({0, 0, 0}, cad::Vector3d::kXAxis)),
         std::numbers::pi, 1.0, {-100, 50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto table = PlacedTable(2, 3);
        ASSERT_EQ(table->transformBy(c.xform), cad::Status::ok);
        EXPECT_NEAR(table->GetRotation(), c.rotation, 1e-12);
        ExpectNear(ColumnWidths(*table), std::vector<double>(3, 30 * c.factor));
        ExpectNear(RowHeights(*table), std::vector<double>(2, 10 * c.factor));
        EXPECT_NEAR(table->GetCellInfo(0, 0).GetTextHeight(), 5 * c.factor, 1e-9);
        // Both directions scale alike, so the proportion of the letters stays.
        EXPECT_DOUBLE_EQ(table->GetCellInfo(0, 0).GetWidthFactor(), 0.7);
        ExpectNear(table->GetInsertPoint(), c.insert);
    }
}

TEST(DwgTableGeometryTest, ATransformedCopyIsScaledFixedAndKeepsTheRotation)
{
    // Copies are made through the class's registration.
    OstrelDwgTable::rxInit();
    cad::RxClass::buildClassHierarchy();
    auto table = PlacedTable(2, 3);
    table->SetRotation(0.25);
    // This gives AutoSize a long text to fit, so widths that stay put later show that the columns
    // are fixed.
    table->SetCellText(0, 0, L"长文字长文字长文字长文字");
    cad::Entity* made = nullptr;
    ASSERT_EQ(table->getTransformedCopy(cad::Matrix3d::scaling(3.0), made), cad::Status::ok);
    // The caller owns the copy that getTransformedCopy makes, and the pointer frees it at the end
    // of the test.
    std::unique_ptr<OstrelDwgTable> copy(OstrelDwgTable::cast(made));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetRotation(), 0.25);
    // The insert point is scaled about the origin too: 100 * 3 and 50 * 3.
    EXPECT_EQ(copy->GetInsertPoint(), cad::Point3d(300, 150, 0));
    EXPECT_EQ(ColumnWidths(*copy), std::vector<double>(3, 90.0));
    EXPECT_EQ(RowHeights(*copy), std::vector<double>(2, 30.0));
    EXPECT_EQ(copy->GetCellInfo(1, 1).GetTextHeight(), 15.0);
    copy->AutoSize(true, true);
    EXPECT_EQ(ColumnWidths(*copy), std::vector<double>(3, 90.0)) << "every column is fixed";
    EXPECT_EQ(RowHeights(*copy), std::vector<double>(2, 30.0)) << "every row is fixed";
    EXPECT_EQ(ColumnWidths(*table), std::vector<double>(3, 30.0)) << "the source stays";
}

TEST(DwgTableGeometryTest, TheListingShowsTheCountsAndEveryCellBeforeTheHostsLines)
{
    auto table = PlacedTable(2, 2);
    table->SetCellText(0, 0, L"名称");
    table->SetCellData(1, 1, L"数据");
    std::wstring printed;
    // The sink writes into a local string, so it is taken off again right after the listing.
    cad::setCommandLineSink([&](const std::wstring& text) { printed += text; });
    table->list();
    cad::setCommandLineSink(nullptr);
    // Each cell line gives row, column, text and data. Empty values keep their commas, so cell (0,
    // 1) ends in ", , ".
    const std::wstring expected = L"\nOstrelDwgTable\n文字样式:空.\n表格行数: 2, 列数: 2\n单元格(0, 0), 名称, "
                                  L"\n单元格(0, 1), , \n单元格(1, 0), , \n单元格(1, 1), , 数据";
    ASSERT_GE(printed.size(), expected.size());
    EXPECT_EQ(printed.substr(0, expected.size()), expected);
    // The search starts after the table's own lines, which proves the order as well as the
    // presence.
    EXPECT_NE(printed.find(L"Layer:", expected.size()), std::wstring::npos) << "the host's own listing follows";
}
