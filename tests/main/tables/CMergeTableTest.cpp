/*
 * Merges quantity tables and checks the rows, the new table and the lines that join it to its
 * sources. The row tests draw tables, collect them in CMergeTableRows and read back what
 * CreateTable() wrote. The order of adding counts: the first table sets the column widths, and
 * mode 0 keeps the rows in the order they came. The command tests feed dialog answers, picks and
 * an insertion point to Execute(), while the last test reads tables from drawing files in a
 * temporary folder.
 */
#include "main/tables/CMergeTableCmd.h"
#include "main/tables/CMergeTableLines.h"
#include "main/tables/CMergeTableRows.h"
#include "main/tables/CMaterialTableXData.h"
#include "main/tables/CMaterialTableXDataUtil.h"
#include "main/tables/CMultiDwgMergeTableCmd.h"

#include "main/tables/QuantityTableFixture.h"

#include "common/drawing/CLayerUtil.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/Path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <tuple>
#include <unistd.h>

namespace {

using Strings = std::vector<std::wstring>;

class CMergeTableTest : public QuantityTableTest {
protected:
    // Draws the rows and then attaches the floor range to the table as take-off options, where the
    // merge looks for its multiplier. EXPECT is used because the ASSERT macros cannot stand in a
    // function that returns a value.
    cad::ObjectId DrawTableOfFloors(const std::vector<CMaterialItem>& rows, int first, int last,
                                    const cad::Point3d& at = {0, 0, 0})
    {
        const cad::ObjectId id = DrawTable(rows, at);
        CMaterialTableXData options;
        options.m_nFirstStandardFloor = first;
        options.m_nLastStandardFloor = last;
        EXPECT_TRUE(CMaterialTableXDataUtil::SetTakeOffOptions(id, options));
        return id;
    }
    // The rows of a merge of the tables in the mode, as the new table holds them.
    std::vector<CMaterialItem> Merge(const std::vector<cad::ObjectId>& ids, ItemSortMode mode,
                                    cad::ObjectId* merged = nullptr)
    {
        CMergeTableRows rows;
        for (const cad::ObjectId& id : ids) {
            // The guard lasts for one pass, so each source is closed again before CreateTable()
            // adds the new table.
            cad::ObjectGuard<OstrelDwgTable> table(id, cad::OpenMode::forRead);
            rows.AddTable(table.object());
        }
        const cad::ObjectId id = rows.CreateTable(mode, L"合并", L"0", {0, -50000, 0});
        if (merged)
            *merged = id;
        return ReadRows(id);
    }
    // The part of a row that the merge tests compare. Quantities are compared exactly, which works
    // because the sums and products used here, such as 2.5 * 4, have exact double values.
    struct Summary {
        std::wstring name, subSystem, remark;
        double quantity;
        bool operator==(const Summary&) const = default;
    };
    static std::vector<Summary> Summarise(const std::vector<CMaterialItem>& rows)
    {
        std::vector<Summary> out;
        for (const CMaterialItem& row : rows)
            out.push_back({row.m_strName, row.m_strSubSystem, row.m_strRemark, row.m_dQuantity});
        return out;
    }
};

TEST_F(CMergeTableTest, ModeZeroKeepsEveryRowInOrderTimesTheStandardFloors)
{
    // Floors 2 to 5 are four floors, so 1 and 2.5 become 4 and 10. The plain table has no range
    // and keeps its 3, and the two a1 rows stay separate in this mode.
    const cad::ObjectId floors = DrawTableOfFloors({Row(L"a1", 1), Row(L"a2", 2.5)}, 2, 5);
    const cad::ObjectId plain = DrawTable({Row(L"a1", 3)}, {0, -10000, 0});
    cad::ObjectId merged;
    EXPECT_EQ(Summarise(Merge({floors, plain}, ItemSortMode::asSettings, &merged)),
              (std::vector<Summary>{{L"a1", L"广播", L"", 4}, {L"a2", L"广播", L"", 10}, {L"a1", L"广播", L"", 3}}));
    EXPECT_TRUE(printed(L"注意:合并表格遵守第一表格的列, 并考虑了标准楼层数"));
    // Starts from a different mode, so a getter that left the variable untouched would fail the
    // comparison below.
    ItemSortMode mode = ItemSortMode::subSystemsMerged;
    EXPECT_TRUE(CDrawTableUtil::GetMergeTableSortMode(merged, mode));
    EXPECT_EQ(mode, ItemSortMode::asSettings);
}

TEST_F(CMergeTableTest, ModesOneAndTwoMergeEqualRowsOfOneOrAnySubSystem)
{
    // 喇叭 adds up to 1 + 3 = 4 for 广播 and 2 for 时钟 when sub-systems stay apart, and to 1 + 2 + 3 =
    // 6 under a blank sub-system when they are merged.
    const cad::ObjectId first = DrawTable({Row(L"喇叭", 1, L"广播"), Row(L"喇叭", 2, L"时钟"), Row(L"钟", 1, L"时钟", L"a")});
    const cad::ObjectId second = DrawTable({Row(L"喇叭", 3, L"广播"), Row(L"钟", 1, L"时钟", L"A")}, {0, -10000, 0});
    struct Case {
        ItemSortMode mode;
        std::vector<Summary> rows;
    };
    // Sub-system sequence empty: every sub-system stands at 10000, so mode 1
    // orders by name + model + remark; remarks differing in case stay apart.
    for (const Case& c : {Case{ItemSortMode::subSystemsApart, {{L"喇叭", L"广播", L"", 4}, {L"喇叭", L"时钟", L"", 2}, {L"钟", L"时钟", L"a", 1},
                                   {L"钟", L"时钟", L"A", 1}}},
                          Case{ItemSortMode::subSystemsMerged, {{L"喇叭", L"", L"", 6}, {L"钟", L"", L"a", 1}, {L"钟", L"", L"A", 1}}}}) {
        std::vector<Summary> rows = Summarise(Merge({first, second}, c.mode));
        // Rows equal in the sort keys but for the remark's case keep no
        // particular order.
        std::stable_sort(rows.begin(), rows.end(), [](const Summary& a, const Summary& b) {
            return std::tie(a.name, a.subSystem, a.remark) < std::tie(b.name, b.subSystem, b.remark);
        });
        // The expected rows need the same sort, since they list remark a before A while the
        // comparison puts A first. The test therefore checks which rows come out, not their order.
        std::vector<Summary> expected = c.rows;
        std::stable_sort(expected.begin(), expected.end(), [](const Summary& a, const Summary& b) {
            return std::tie(a.name, a.subSystem, a.remark) < std::tie(b.name, b.subSystem, b.remark);
        });
        EXPECT_EQ(rows, expected) << "mode " << static_cast<int>(c.mode);
    }
}

TEST_F(CMergeTableTest, TheFirstTableFixesTheColumnsEvenWithoutRows)
{
    auto narrow = std::make_unique<OstrelDwgTable>();
    // Five columns are one short of the six needed, so this table adds no row, yet as the first
    // one added it still decides the column widths.
    narrow->SetRowColumnCount(2, 5);
    // The widths all differ, so a swapped or default column would show up in the comparison.
    const std::vector<double> widths{11, 22, 33, 44, 55};
    for (int c = 0; c < 5; ++c) {
        narrow->SetCellText(0, c, L"H" + std::to_wstring(c));
        narrow->SetColumnWidth(c, widths[static_cast<std::size_t>(c)]);
    }
    const cad::ObjectId narrowId = add(narrow.release());
    const cad::ObjectId full = DrawTable({Row(L"a", 1)}, {0, -10000, 0});
    cad::ObjectId merged;
    // The single row comes from the full table.
    EXPECT_EQ(Merge({narrowId, full}, ItemSortMode::asSettings, &merged).size(), 1u);
    EXPECT_TRUE(printed(L"表格的列数小于6, 不能提取需要的所有数据."));
    cad::ObjectGuard<OstrelDwgTable> table(merged, cad::OpenMode::forRead);
    ASSERT_TRUE(table);
    for (int c = 0; c < 5; ++c)
        EXPECT_DOUBLE_EQ(table->GetColumnWidth(c), widths[static_cast<std::size_t>(c)]) << c;
}

TEST_F(CMergeTableTest, AStandardFloorRangeThatDoesNotRunUpwardsCountsOnce)
{
    struct Case {
        int first, last, count;
    };
    // The count is last - first + 1 for an upward range, so 2 to 5 gives 4, and reversed ends give
    // 1. In the last case the difference alone would be 4294967294, which does not fit in an int,
    // and the expected count is 1.
    for (const Case& c : {Case{2, 5, 4}, Case{0, 0, 1}, Case{3, 3, 1}, Case{5, 2, 1}, Case{-2147483647, 2147483647, 1}}) {
        const cad::ObjectId id = DrawTableOfFloors({Row(L"a", 1)}, c.first, c.last);
        cad::ObjectGuard<OstrelDwgTable> table(id, cad::OpenMode::forRead);
        EXPECT_EQ(CMergeTableRows::GetStandardFloorCount(table.object()), c.count) << c.first << "-" << c.last;
    }
}

TEST_F(CMergeTableTest, MergeTableJoinsEverySourceByALineThatDoesNotPlot)
{
    const cad::ObjectId first = DrawTable({Row(L"a", 1)}, {0, 0, 0}, L"工程数量表", L"表格");
    const cad::ObjectId second = DrawTable({Row(L"b", 2)}, {50000, 0, 0});
    const cad::ObjectId ignored = add(new cad::Line({0, 0, 0}, {1, 1, 0}));
    // The script is used up in order: the dialog, three picks, an empty line that ends the
    // picking, then the insertion point. The picked line is not a table and must not turn up among
    // the sources.
    answers(L"[dialog 257]\ncheck 319 on\npress ok\n[end]\n" + pick(first) + L"\n" + pick(ignored) + L"\n" +
            pick(second) + L"\n\n20000,-30000\n");
    CMergeTableCmd().Execute();
    EXPECT_NE(ReadMainSettings().find(L"sortMode=2"), std::wstring::npos);

    const std::vector<cad::ObjectId> tables = EntitiesOf<OstrelDwgTable>();
    ASSERT_EQ(tables.size(), 3u);
    // Relies on the entities being listed in the order they were created, which puts the merged
    // table after both sources.
    const cad::ObjectId merged = tables.back();
    {
        cad::ObjectGuard<OstrelDwgTable> table(merged, cad::OpenMode::forRead);
        // Name and layer are taken over from the table picked first; the second was drawn without
        // either being given.
        EXPECT_EQ(table->GetName(), L"工程数量表");
        EXPECT_EQ(table->layer(), L"表格");
    }
    EXPECT_EQ(ReadRows(merged).size(), 2u);
    Strings handles;
    ASSERT_TRUE(CDrawTableUtil::GetSubTableHandles(merged, handles));
    // The merged table remembers its sources by handle, in the order they were picked.
    EXPECT_EQ(handles, (Strings{first.handle().toString(), second.handle().toString()}));

    cad::ObjectGuard<cad::LayerTableRecord> layer(CLayerUtil::GetLayerId(CMergeTableLines::kLayer, db()),
                                                  cad::OpenMode::forRead);
    ASSERT_TRUE(layer);
    EXPECT_FALSE(layer->isPlottable());
    EXPECT_EQ(layer->colorIndex(), 7);
    // The caller owns the polyline that CreateBoundaryPoly() returns, so the unique_ptr keeps it
    // usable after the guard has closed the table.
    const auto outline = [](const cad::ObjectId& id) {
        cad::ObjectGuard<OstrelDwgTable> table(id, cad::OpenMode::forRead);
        return std::unique_ptr<cad::Polyline>(table->CreateBoundaryPoly());
    };
    const auto onCurve = [](const cad::Polyline& curve, const cad::Point3d& pt) {
        cad::Point3d closest;
        return curve.getClosestPointTo(pt, closest, false) == cad::Status::ok && closest.distanceTo(pt) < 1e-6;
    };
    std::vector<cad::ObjectId> lines;
    // The line picked as a non-table is still in the drawing and would otherwise be counted as a
    // connection line.
    for (const cad::ObjectId& id : EntitiesOf<cad::Line>())
        if (id != ignored)
            lines.push_back(id);
    ASSERT_EQ(lines.size(), 2u);
    const auto mergedOutline = outline(merged);
    // Connection lines are expected in source order, each starting on the merged outline and
    // ending on the outline of its own source.
    for (std::size_t i = 0; i < 2; ++i) {
        cad::ObjectGuard<cad::Line> line(lines[i], cad::OpenMode::forRead);
        EXPECT_EQ(line->layer(), CMergeTableLines::kLayer);
        EXPECT_TRUE(onCurve(*mergedOutline, line->startPoint())) << i;
        EXPECT_TRUE(onCurve(*outline(i == 0 ? first : second), line->endPoint())) << i;
        // Rules out a line shrunk to a point, which could pass both outline checks if the tables
        // touched.
        EXPECT_GT(line->startPoint().distanceTo(line->endPoint()), 1.0);
    }
}

// The step on its own, for the sources given: from the merged table's
// outline point nearest to A, A being the source outline's point nearest to
// the merged table's middle; nothing without a merged table.
TEST_F(CMergeTableTest, ConnectionLinesRunFromTheMergedTableToTheSourcesPointNearestItsMiddle)
{
    const cad::ObjectId source = DrawTable({Row(L"b", 2)}, {50000, 0, 0});
    const cad::ObjectId merged = DrawTable({Row(L"a", 1)}, {0, -30000, 0});
    // Has to come before the real call, because the check counts all lines in the drawing.
    CMergeTableCmd::DrawConnectionLines(cad::ObjectId(), {source});
    EXPECT_TRUE(EntitiesOf<cad::Line>().empty());

    CMergeTableCmd::DrawConnectionLines(merged, {source});
    const std::vector<cad::ObjectId> lines = EntitiesOf<cad::Line>();
    ASSERT_EQ(lines.size(), 1u);
    const auto outline = [](const cad::ObjectId& id) {
        cad::ObjectGuard<OstrelDwgTable> table(id, cad::OpenMode::forRead);
        return std::unique_ptr<cad::Polyline>(table->CreateBoundaryPoly());
    };
    const auto mergedOutline = outline(merged), sourceOutline = outline(source);
    cad::Extents3d extents;
    ASSERT_EQ(mergedOutline->getGeomExtents(extents), cad::Status::ok);
    // Middle of the outline's bounding box: the lower corner plus half the diagonal.
    const cad::Point3d middle = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2.0;
    cad::Point3d A, B;
    // A has to be found first, since B is the merged outline's nearest point to A and not to the
    // source's middle.
    ASSERT_EQ(sourceOutline->getClosestPointTo(middle, A, false), cad::Status::ok);
    ASSERT_EQ(mergedOutline->getClosestPointTo(A, B, false), cad::Status::ok);
    cad::ObjectGuard<cad::Line> line(lines[0], cad::OpenMode::forRead);
    EXPECT_TRUE(line->startPoint().isEqualTo(B));
    EXPECT_TRUE(line->endPoint().isEqualTo(A));
    EXPECT_EQ(line->layer(), CMergeTableLines::kLayer);
}

TEST_F(CMergeTableTest, NothingIsMadeWhenNoSourceGivesARow)
{
    auto narrow = std::make_unique<OstrelDwgTable>();
    narrow->SetRowColumnCount(2, 5);
    const cad::ObjectId narrowId = add(narrow.release());
    answers(L"[dialog 257]\npress ok\n[end]\n" + pick(narrowId) + L"\n\n0,0\n");
    CMergeTableCmd().Execute();
    EXPECT_TRUE(printed(L"提取表格数据失败."));
    // The one entity left is the narrow source table, so neither a merged table nor a line was
    // added.
    EXPECT_EQ(CDwgDatabaseUtil::GetEntityCount(db()), 1);
    // The layer must not be created either when the merge ends without rows.
    EXPECT_TRUE(CLayerUtil::GetLayerId(CMergeTableLines::kLayer, db()).isNull());
}

TEST_F(CMergeTableTest, OtherDrawingsGiveTheirQuantityTablesAndABadFileIsNamed)
{
    // The process id keeps test runs at the same time out of each other's folder, and remove_all()
    // clears what an earlier process with the same id may have left.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("main-merge-tables-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::wstring good = cad::fromFsPath(folder / "good.dxf");
    {
        cad::Database side(true, false);
        // Builds a header row and one data row in the side database. The name serves both as table
        // name and as item name in column 1, so a collected row tells which table it came from.
        auto addTable = [&side](const std::wstring& name, double quantity) {
            auto table = std::make_unique<OstrelDwgTable>();
            table->SetRowColumnCount(2, 6);
            for (int c = 0; c < 6; ++c)
                table->SetCellText(0, c, CMaterialOffUtil::GetDefaultColumnNames()[static_cast<std::size_t>(c)]);
            table->SetCellText(1, 1, name);
            table->SetCellText(1, 4, std::to_wstring(quantity));
            table->SetName(name.c_str());
            addToModelSpace(&side, table.release());
        };
        addTable(L"工程数量表", 2);
        // This table has the same layout but another name, and its row with quantity 5 must not be
        // collected.
        addTable(L"设备材料表", 5);
        ASSERT_EQ(side.saveAs(good), cad::Status::ok);
    }
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the file is read.
    std::ofstream(folder / "bad.dxf") << "not a drawing\n";
    const std::wstring bad = cad::fromFsPath(folder / "bad.dxf");

    // All three calls share this collector, so the single row checked below also shows that the
    // unreadable and the missing file added nothing.
    CMergeTableRows rows;
    EXPECT_TRUE(CMultiDwgMergeTableCmd::AddDrawingTables(good, rows));
    EXPECT_FALSE(CMultiDwgMergeTableCmd::AddDrawingTables(bad, rows));
    EXPECT_FALSE(CMultiDwgMergeTableCmd::AddDrawingTables(cad::fromFsPath(folder / "missing.dxf"), rows));
    EXPECT_TRUE(printed(L"无法读取图形文件\"" + bad + L"\""));
    ASSERT_EQ(rows.Items().size(), 1u);
    EXPECT_EQ(rows.Items()[0].m_strName, L"工程数量表");
    EXPECT_DOUBLE_EQ(rows.Items()[0].m_dQuantity, 2);
    std::filesystem::remove_all(folder);
}

} // namespace
