// The table's sizing, parts, drawing extents and filing in a drawing file.

#include "common/table/OstrelDwgRegionTable.h"
#include "common/table/OstrelDwgTable.h"

#include "common/drawing/CTextUtil.h"
#include "common/drawing/CWorldDrawUtil.h"
#include "common/geometry/CMathUtil.h"
#include "common/drawing/CTextStyleUtil.h"

#include "host/base/RxClass.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/TextStyleTable.h"
#include "host/database/TextStyleTableRecord.h"
#include "host/database/ProxyEntity.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/Extents3d.h"

#include <gtest/gtest.h>

#include "../drawing/WorldDrawRecorder.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <sstream>

namespace {

// Gives each test its own drawing, made the working database, and builds tables for it. A test
// either asks the table directly or hands it to the drawing with post, after which the drawing
// owns it and it is reached by its id.
class DwgTableLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The base class is registered before the region table derived from it, and the hierarchy
        // is built once both are known.
        OstrelDwgTable::rxInit();
        OstrelDwgRegionTable::rxInit();
        cad::RxClass::buildClassHierarchy();
        db_ = std::make_unique<cad::Database>();
        cad::setWorkingDatabase(db_.get());
    }
    void TearDown() override
    {
        // The working database is unset while db_ still exists, since db_ is destroyed after
        // TearDown and must not stay behind as a dangling current drawing.
        cad::setWorkingDatabase(nullptr);
        std::error_code ec;
        // The error code overload does not throw, which suits the tests that save no file.
        std::filesystem::remove(file_, ec);
    }
    // A table of texts, one row per list, text height 5.
    static std::unique_ptr<OstrelDwgRegionTable> table(const std::vector<std::vector<std::wstring>>& rows)
    {
        auto made = std::make_unique<OstrelDwgRegionTable>();
        // The column count comes from the first row, so there must be at least one row and none
        // may be longer than the first.
        made->SetRowColumnCount(static_cast<int>(rows.size()), static_cast<int>(rows.front().size()));
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                made->SetCellText(static_cast<int>(r), static_cast<int>(c), rows[r][c]);
        // Height 5 and factor 0.7 are repeated in lineHeight and in the expected widths; changing
        // them here means changing them there.
        made->SetConstantTextHeight(5.0);
        made->SetConstantWidthFactor(0.7);
        return made;
    }
    // Adds the table to model space and returns its id. Callers pass a released pointer, because
    // the drawing takes over the entity.
    cad::ObjectId post(OstrelDwgTable* entity) const
    {
        cad::ObjectGuard<cad::BlockTableRecord> space(db_->modelSpaceId(), cad::OpenMode::forWrite);
        cad::ObjectId id;
        // A fatal assertion cannot be used in a function that returns a value, so a failure is
        // recorded and the test goes on.
        EXPECT_EQ(space->appendEntity(id, entity), cad::Status::ok);
        // The entity is still open after it is appended; closing it lets the tests open it again
        // by id.
        entity->close();
        return id;
    }
    // Measures one line with the height and factor that table() sets and no text style, as a base
    // for the expected row heights.
    static double lineHeight(const std::wstring& text)
    {
        double width = 0.0;
        double height = 0.0;
        CTextUtil::GetTextHeightAndWidth(text.c_str(), 5.0, 0.7, cad::ObjectId(), width, height);
        return height;
    }

    std::unique_ptr<cad::Database> db_;
    // The process id keeps test programs running side by side from sharing a file. Tests within
    // one process reuse the name, and TearDown removes the file between them.
    std::filesystem::path file_ =
        std::filesystem::temp_directory_path() / ("wcs-table-" + std::to_string(::getpid()) + ".dxf");
};

TEST_F(DwgTableLayoutTest, AutoSizeFitsFreeRowsAndColumnsToTheirTexts)
{
    auto made = table({{L"序号", L"图纸名称"}, {L"1", L"封面\n第二行"}, {L"", L""}});
    // Setting a width also fixes the column, so AutoSize may change column 1 but not this one.
    made->SetColumnWidth(0, 40.0);
    made->AutoSize(true, true);
    // One line: its height and two margins of 0.3 h; two lines add a gap of 0.3 h.
    EXPECT_NEAR(made->GetRowHeight(0), lineHeight(L"序号") + 3.0, 1e-9);
    // Two lines with one gap of 0.3 * 5 = 1.5 between them, plus margins of 1.5 above and below.
    EXPECT_NEAR(made->GetRowHeight(1), 2 * lineHeight(L"1") + 1.5 + 3.0, 1e-9);
    EXPECT_DOUBLE_EQ(made->GetRowHeight(2), 0.0) << "a row of empty cells";
    EXPECT_DOUBLE_EQ(made->GetColumnWidth(0), 40.0) << "a fixed column keeps its width";
    const double widest = CWorldDrawUtil::GetTextMinWidth(L"图纸名称", cad::ObjectId(), 5.0, 0.7, 0.25) + 3.0;
    // Adding 0.001 before rounding to three places keeps the column from ending up narrower than
    // its text: 12.3454 becomes 12.346, not 12.345.
    EXPECT_DOUBLE_EQ(made->GetColumnWidth(1), CMathUtil::Round(widest + 0.001, 3));
}

TEST_F(DwgTableLayoutTest, RowsAloneBreakTextsToTheColumnWidth)
{
    auto made = table({{L"一二三四五六七八九十"}});
    // The width holds three characters, the two margins of 1.5 and 0.1 to spare, so ten characters
    // break into 3, 3, 3 and 1.
    made->SetColumnWidth(0, CWorldDrawUtil::GetTextMinWidth(L"一二三", cad::ObjectId(), 5.0, 0.7, 0.25) + 3.1);
    made->AutoSize(true, false);
    // The first flag sizes rows and the second columns. With the columns left alone, the line
    // breaks are written into the cell's text itself.
    EXPECT_EQ(made->GetCellText(0, 0), L"一二三\n四五六\n七八九\n十");
    // Four lines, three gaps of 1.5 and the two margins.
    EXPECT_NEAR(made->GetRowHeight(0), 4 * lineHeight(L"一") + 3 * 1.5 + 3.0, 1e-9);
}

TEST_F(DwgTableLayoutTest, PartsStandSideBySideWithTheTitleRepeated)
{
    std::vector<std::vector<std::wstring>> rows(11, {L"a", L"b"});
    auto made = table(rows);
    made->SetFenlanCount(2);
    // Two parts stand side by side, each with two columns of 30.
    EXPECT_DOUBLE_EQ(made->GetTableSumWidth(), 2 * 60.0);
    // With one title row repeated, the other ten rows are shared out five to a part, so each part
    // is 1 + 5 = 6 rows of 10 high.
    EXPECT_DOUBLE_EQ(made->GetTableSumHeight(), 6 * 10.0);
    made->SetFenlanCount(0);
    // Without parts nothing is stacked, so the height is 0 although the table still has its 11
    // rows.
    EXPECT_DOUBLE_EQ(made->GetTableSumHeight(), 0.0);
}

TEST_F(DwgTableLayoutTest, DrawnTableCoversItsCellsBelowTheInsertPoint)
{
    auto made = table({{L"序号", L"图纸名称"}, {L"1", L"封面"}});
    made->SetInsertPoint(cad::Point3d(100, 200, 0));
    const cad::ObjectId id = post(made.release());
    cad::ObjectGuard<OstrelDwgTable> posted(id, cad::OpenMode::forRead);
    cad::Extents3d extents;
    ASSERT_EQ(posted->getGeomExtents(extents), cad::Status::ok);
    // Two columns of 30 reach from x 100 to 160, and two rows of 10 go down from y 200 to 180.
    EXPECT_NEAR(extents.minPoint().x, 100, 1e-6);
    EXPECT_NEAR(extents.maxPoint().x, 160, 1e-6);
    EXPECT_NEAR(extents.maxPoint().y, 200, 1e-6);
    EXPECT_NEAR(extents.minPoint().y, 180, 1e-6);
}

TEST_F(DwgTableLayoutTest, TablesSurviveSavingAndReading)
{
    auto made = table({{L"序号", L"图纸名称"}, {L"2", L"平面图"}});
    // A block one row high and two columns wide, which leaves cell (0, 1) covered; that mark is
    // checked after reading.
    made->MergeCell(0, 0, 1, 2);
    made->SetCellHorAlignment(1, 1, CTableCell::kRightAlignment);
    made->SetRowHeight(1, 12.5);
    made->SetName(L"图纸目录");
    made->SetRotation(0.5);
    made->SetTitleRowCount(1);
    made->SetFenlanCount(1);
    made->SetRegion({{0, 0}, {10, 0}, {10, 10}}, {0, 0.5, 0});
    made->SetShowRegion(true);
    made->SetInsertPoint(cad::Point3d(5, 6, 0));
    post(made.release());
    ASSERT_EQ(db_->saveAs(file_.wstring()), cad::Status::ok);

    // Reading into a second database makes the values below come from the file and not from the
    // objects still held by db_.
    cad::Database read(false, true);
    ASSERT_EQ(read.readDwgFile(file_.wstring()), cad::Status::ok);
    cad::ObjectGuard<cad::BlockTableRecord> space(read.modelSpaceId(), cad::OpenMode::forRead);
    const cad::ObjectIdArray ids = space->entityIds();
    ASSERT_EQ(ids.size(), 1u);
    cad::ObjectGuard<OstrelDwgRegionTable> back(ids[0], cad::OpenMode::forRead);
    // Holds when the entity came back as a region table and not just as some other entity.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetRowCount(), 2);
    EXPECT_EQ(back->GetCellText(1, 1), L"平面图");
    EXPECT_EQ(back->GetCellInfo(0, 1).GetMergeType(), CTableCell::kMergeCovered);
    EXPECT_EQ(back->GetCellInfo(1, 1).GetHorAlignment(), CTableCell::kRightAlignment);
    EXPECT_DOUBLE_EQ(back->GetRowHeight(1), 12.5);
    EXPECT_EQ(back->GetName(), L"图纸目录");
    EXPECT_DOUBLE_EQ(back->GetRotation(), 0.5);
    EXPECT_EQ(back->GetInsertPoint(), cad::Point3d(5, 6, 0));
    EXPECT_TRUE(back->GetShowRegion());
    // GetRegionPolyline hands over a new polyline that the caller must free.
    std::unique_ptr<cad::Polyline> region(back->GetRegionPolyline());
    EXPECT_EQ(region->numVerts(), 3u);
}

// The drawn text's ink box in the drawing, from what the recorder saw.
void DrawnInkBox(const WorldDrawRecorder::Text& text, cad::Point2d& low, cad::Point2d& high)
{
    cad::Point2d a;
    cad::Point2d b;
    // The box comes in the text's own axes, along and across its direction, so it still has to be
    // turned into the drawing.
    text.style.extentsBox(text.text, text.raw, a, b);
    const cad::Vector3d x = text.direction.normal();
    // The across axis is the direction turned a quarter to the left. For a text running up, x is
    // (0, 1) and y is (-1, 0), so a corner at (4, 1) lands at (-1, 4) from the position.
    const cad::Vector3d y(-x.y, x.x, 0.0);
    // The box starts inside out, so the first corner sets both ends.
    low = {1e300, 1e300};
    high = {-1e300, -1e300};
    // Each of the four corners is needed, as turning can make a different one the lowest or
    // highest.
    for (const cad::Point2d& corner : {a, b, cad::Point2d(a.x, b.y), cad::Point2d(b.x, a.y)}) {
        const double px = text.position.x + corner.x * x.x + corner.y * y.x;
        const double py = text.position.y + corner.x * x.y + corner.y * y.y;
        low = {std::min(low.x, px), std::min(low.y, py)};
        high = {std::max(high.x, px), std::max(high.y, py)};
    }
}

TEST_F(DwgTableLayoutTest, TurnedAndVerticalTextsSitInTheirCellsAsAligned)
{
    using H = CTableCell::HorizonAlignment;
    using V = CTableCell::VerticalAlignment;
    // A cell 40 wide and 60 high at (0, 0); margin 0.3 * 5.
    const double margin = 1.5;
    // 1 runs up, -1 runs down and 2 is set vertically; each is tried with the nine pairs of
    // alignments.
    for (int orientation : {1, -1, 2}) {
        for (H hor : {CTableCell::kLeftAlignment, CTableCell::kCenterAlignment, CTableCell::kRightAlignment}) {
            for (V ver : {CTableCell::kTopAlignment, CTableCell::kMiddleAlignment, CTableCell::kBottomAlignment}) {
                auto made = table({{L"竖排AB"}});
                made->SetRowHeight(0, 60.0);
                made->SetColumnWidth(0, 40.0);
                CTableCell cell = made->GetCellInfo(0, 0);
                cell.SetOrientation(orientation);
                cell.SetHorAlignment(hor);
                cell.SetVerAlignment(ver);
                made->SetCellInfo(0, 0, cell);
                WorldDrawRecorder recorder;
                made->worldDraw(&recorder);
                // The count is asserted because front() on an empty list is undefined.
                ASSERT_EQ(recorder.texts.size(), 1u);
                const WorldDrawRecorder::Text& text = recorder.texts.front();
                EXPECT_EQ(text.style.isVertical(), orientation == 2);
                cad::Point2d low;
                cad::Point2d high;
                DrawnInkBox(text, low, high);
                const std::string where = "orientation " + std::to_string(orientation) + " alignments " +
                                          std::to_string(hor) + "," + std::to_string(ver);
                // A vertical text stands its characters one below another through its style, so
                // the size checks for a turned line are left to the other two orientations.
                if (orientation != 2) {
                    EXPECT_NEAR(high.x - low.x, 5.0, 1.0) << where << ": a turned text is one line wide";
                    EXPECT_GT(high.y - low.y, 10.0) << where;
                }
                // Each entry is the distance from where that alignment should put the box, so the
                // matching one must be 0: left has its low edge at 1.5, centre its middle at 20,
                // right its high edge at 38.5. The alignment value is the index, so the order here
                // must follow the enumeration.
                const double x[] = {low.x - margin, (low.x + high.x) / 2.0 - 20.0, 40.0 - margin - high.x};
                // The cell hangs below y 0 down to -60. Top puts the high edge at -1.5, middle the
                // centre at -30 and bottom the low edge at -58.5.
                const double y[] = {-margin - high.y, (low.y + high.y) / 2.0 + 30.0, low.y - (-60.0 + margin)};
                EXPECT_NEAR(x[hor], 0.0, 1e-6) << where;
                EXPECT_NEAR(y[ver], 0.0, 1e-6) << where;
            }
        }
    }
}

TEST_F(DwgTableLayoutTest, TurnedTextsRunUpOrDownFromTheirStart)
{
    auto made = table({{L"AB", L"AB"}});
    for (int column : {0, 1}) {
        CTableCell cell = made->GetCellInfo(0, column);
        cell.SetOrientation(column ? -1 : 1);
        made->SetCellInfo(0, column, cell);
    }
    // The table's own turn must add to the quarter turn of the text, which a rotation of 0 would
    // not show.
    made->SetRotation(0.3);
    WorldDrawRecorder recorder;
    made->worldDraw(&recorder);
    ASSERT_EQ(recorder.texts.size(), 2u);
    // Orientation 1 adds a quarter turn to 0.3, giving a direction of about (-0.296, 0.955);
    // orientation -1 takes one off and points the opposite way.
    EXPECT_NEAR(recorder.texts[0].direction.x, std::cos(0.3 + std::numbers::pi / 2), 1e-12);
    EXPECT_NEAR(recorder.texts[0].direction.y, std::sin(0.3 + std::numbers::pi / 2), 1e-12);
    EXPECT_NEAR(recorder.texts[1].direction.x, std::cos(0.3 - std::numbers::pi / 2), 1e-12);
    EXPECT_NEAR(recorder.texts[1].direction.y, std::sin(0.3 - std::numbers::pi / 2), 1e-12);
}

TEST_F(DwgTableLayoutTest, VerticalTextsUseOneVerticalVariantOfTheCurrentStyle)
{
    auto made = table({{L"竖"}});
    CTableCell cell = made->GetCellInfo(0, 0);
    // Orientation 3 is drawn with the vertical style too, like 2 in the alignment test.
    cell.SetOrientation(3);
    made->SetCellInfo(0, 0, cell);
    const cad::ObjectId id = post(made.release());
    // The guard closes the style table when the count returns, so it is not held open while the
    // table is drawn.
    auto styleCount = [this] {
        cad::ObjectGuard<cad::TextStyleTable> styles(db_->textStyleTableId(), cad::OpenMode::forRead);
        int count = 0;
        for (auto it = styles->newIterator(); !it->done(); it->step())
            ++count;
        return count;
    };
    const int before = styleCount();
    // The first drawing makes the vertical style and the second must find and reuse it, so the
    // count grows by one and not by two.
    for (int pass = 0; pass < 2; ++pass) {
        cad::ObjectGuard<OstrelDwgTable> posted(id, cad::OpenMode::forRead);
        WorldDrawRecorder recorder;
        posted->worldDraw(&recorder);
        ASSERT_EQ(recorder.texts.size(), 1u);
        EXPECT_EQ(recorder.texts.front().style.styleName(), L"Standard-垂直");
        EXPECT_TRUE(recorder.texts.front().style.isVertical());
    }
    EXPECT_EQ(styleCount(), before + 1);

    // Made current, the variant gives way to the first plain style at the next drawing.
    const cad::ObjectId vertical = CTextStyleUtil::GetAt(L"Standard-垂直", db_.get());
    ASSERT_FALSE(vertical.isNull());
    db_->setTextstyle(vertical);
    cad::ObjectGuard<OstrelDwgTable> posted(id, cad::OpenMode::forRead);
    WorldDrawRecorder recorder;
    posted->worldDraw(&recorder);
    // Drawing the table changes the drawing's current text style here, not just the style of the
    // text.
    EXPECT_EQ(db_->textstyle(), CTextStyleUtil::GetAt(L"Standard", db_.get()));
}

// Drawn for its proxy graphics while saving, a table first drawn there makes
// its vertical style; the file holds the style its graphics refer to.
TEST_F(DwgTableLayoutTest, AFileHoldsTheVerticalStyleThatSavingTheTableMade)
{
    auto made = table({{L"竖"}});
    CTableCell cell = made->GetCellInfo(0, 0);
    cell.SetOrientation(3);
    made->SetCellInfo(0, 0, cell);
    post(made.release());
    // Nothing has drawn the table yet, so a style found in the file later must have been made
    // during the save.
    ASSERT_TRUE(CTextStyleUtil::GetAt(L"Standard-垂直", db_.get()).isNull());
    ASSERT_EQ(db_->saveAs(file_.wstring()), cad::Status::ok);

    cad::Database read(false, true);
    ASSERT_EQ(read.readDwgFile(file_.wstring()), cad::Status::ok);
    EXPECT_FALSE(CTextStyleUtil::GetAt(L"Standard-垂直", &read).isNull());
}

TEST_F(DwgTableLayoutTest, ARegionTableReachesOverItsRegionShownOrNot)
{
    for (bool shown : {false, true}) {
        auto made = table({{L"a", L"b"}});
        // The region lies clear of the table, which covers x 0 to 60 and y -10 to 0. The joined
        // box therefore runs from (-50, -70) to (60, 0).
        made->SetRegion({{-50, -70}, {-40, -70}, {-40, -60}}, {0, 0, 0});
        made->SetShowRegion(shown);
        cad::Extents3d extents;
        ASSERT_EQ(made->getGeomExtents(extents), cad::Status::ok);
        EXPECT_NEAR(extents.minPoint().x, -50, 1e-6) << shown;
        EXPECT_NEAR(extents.minPoint().y, -70, 1e-6) << shown;
        EXPECT_NEAR(extents.maxPoint().x, 60, 1e-6) << shown;
        EXPECT_NEAR(extents.maxPoint().y, 0, 1e-6) << shown;
    }
    auto plain = table({{L"a", L"b"}});
    cad::Extents3d extents;
    ASSERT_EQ(plain->getGeomExtents(extents), cad::Status::ok);
    EXPECT_NEAR(extents.minPoint().x, 0, 1e-6) << "an empty region adds nothing";
    EXPECT_NEAR(extents.minPoint().y, -10, 1e-6);
}

// Each polyline replaces the region the table held; the region is closed
// from three vertices on, whether the polyline was or not.
TEST_F(DwgTableLayoutTest, ARegionTakenFromAPolylineReplacesTheOldOne)
{
    struct Case {
        std::vector<cad::Point2d> vertices;
        std::vector<double> bulges;
        bool closed;
    };
    // Neither polyline is closed before it is handed over, so the closing seen in the second case
    // comes from its four vertices; the first has two and stays open.
    const Case cases[] = {
        {{{0, 0}, {30, 0}}, {0.5, 0}, false},
        {{{-5, 1}, {20, 1}, {20, 9}, {-5, 9}}, {0, -1, 0, 0.25}, true},
    };
    auto made = table({{L"a"}});
    // An old region of three vertices would show up in the counts if new vertices were added to it
    // instead of replacing it.
    made->SetRegion({{1, 1}, {2, 1}, {2, 2}}, {0, 0, 0});
    for (const Case& c : cases) {
        cad::Polyline polyline;
        for (std::size_t i = 0; i < c.vertices.size(); ++i)
            polyline.addVertexAt(static_cast<unsigned>(i), c.vertices[i], c.bulges[i]);
        // The table is shared by the cases, so the second one also replaces the region left by the
        // first.
        made->SetRegionFromPolyline(&polyline);
        const std::unique_ptr<cad::Polyline> region(made->GetRegionPolyline());
        ASSERT_EQ(region->numVerts(), c.vertices.size());
        for (unsigned i = 0; i < region->numVerts(); ++i) {
            cad::Point2d point;
            double bulge = 0;
            region->getPointAt(i, point);
            region->getBulgeAt(i, bulge);
            EXPECT_EQ(point, c.vertices[i]) << i;
            EXPECT_EQ(bulge, c.bulges[i]) << i;
        }
        EXPECT_EQ(region->isClosed(), c.closed);
    }
}

TEST_F(DwgTableLayoutTest, TurnedTextsAndRowEditsSurviveSavingAndReading)
{
    auto made = table({{L"竖", L"左"}, {L"右", L"平"}});
    for (int column : {0, 1}) {
        CTableCell cell = made->GetCellInfo(0, column);
        cell.SetOrientation(column ? 1 : 2);
        made->SetCellInfo(0, column, cell);
    }
    // The old column 1 moves to index 2 and takes its orientation along, which is why the value 1
    // is looked for in cell (0, 2) after reading.
    made->InsertColumnAt(1);
    made->SetCellText(0, 1, L"新");
    made->AppendRow();
    post(made.release());
    ASSERT_EQ(db_->saveAs(file_.wstring()), cad::Status::ok);

    cad::Database read(false, true);
    ASSERT_EQ(read.readDwgFile(file_.wstring()), cad::Status::ok);
    cad::ObjectGuard<cad::BlockTableRecord> space(read.modelSpaceId(), cad::OpenMode::forRead);
    cad::ObjectGuard<OstrelDwgTable> back(space->entityIds().at(0), cad::OpenMode::forRead);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetRowCount(), 3);
    EXPECT_EQ(back->GetColumnCount(), 3);
    EXPECT_EQ(back->GetCellText(0, 1), L"新");
    EXPECT_EQ(back->GetCellInfo(0, 0).GetOrientation(), 2);
    EXPECT_EQ(back->GetCellInfo(0, 2).GetOrientation(), 1);
    // The appended row copied the height of the row above, and both heights must come back from
    // the file.
    EXPECT_DOUBLE_EQ(back->GetRowHeight(2), back->GetRowHeight(1));
}

TEST_F(DwgTableLayoutTest, AFileWhoseCountsDisagreeWithItsCellsKeepsTheTableUnopened)
{
    post(table({{L"a", L"b"}, {L"c", L"d"}}).release());
    ASSERT_EQ(db_->saveAs(file_.wstring()), cad::Status::ok);
    // The row count is the first 32-bit field after the version and the name.
    std::stringstream lines;
    lines << std::ifstream(file_).rdbuf();
    std::string line;
    std::string text;
    bool inFields = false;
    bool changed = false;
    auto trimmed = [](std::string value) {
        // For a blank line the first search finds nothing and the whole string is erased; the
        // second then erases from position 0, which is harmless.
        value.erase(0, value.find_first_not_of(" \r"));
        value.erase(value.find_last_not_of(" \r") + 1);
        return value;
    };
    // The file is text in pairs of lines, a group code and then its value.
    while (std::getline(lines, line)) {
        text += line + "\n";
        // At the first code 90 after the marker, the value line is read and dropped and 7 is
        // written in its place. The table has 2 rows, so the count no longer matches the cells
        // that follow.
        if (inFields && !changed && trimmed(line) == "90" && std::getline(lines, line)) {
            text += "7\n";
            changed = true;
            continue;
        }
        // Set after the test above, so the search for the code begins with the line after the
        // marker.
        inFields = inFields || trimmed(line) == "CadHostFields";
    }
    ASSERT_TRUE(changed);
    // The temporary stream is flushed and closed at the end of this statement, before the file is
    // read again.
    std::ofstream(file_, std::ios::trunc) << text;

    cad::Database read(false, true);
    // A table whose fields are refused does not fail the drawing: the read succeeds and the entity
    // is kept as a proxy.
    ASSERT_EQ(read.readDwgFile(file_.wstring()), cad::Status::ok);
    cad::ObjectGuard<cad::BlockTableRecord> space(read.modelSpaceId(), cad::OpenMode::forRead);
    cad::ObjectGuard<cad::Entity> back(space->entityIds().at(0), cad::OpenMode::forRead);
    ASSERT_TRUE(back);
    EXPECT_EQ(OstrelDwgTable::cast(back.object()), nullptr);
    EXPECT_NE(cad::ProxyEntity::cast(back.object()), nullptr);
}

// The fields of the first table in a drawing file, as text.
std::string TableFieldsText(const std::filesystem::path& file)
{
    std::stringstream whole;
    whole << std::ifstream(file).rdbuf();
    const std::string text = whole.str();
    const std::size_t start = text.find("CadHostFields");
    // The fields end at the next "  0", the group code that opens another entity. Without one, the
    // length runs past the end and substr takes the rest; without the marker, the result is empty.
    return start == std::string::npos ? std::string() : text.substr(start, text.find("  0", start) - start);
}

TEST_F(DwgTableLayoutTest, ANewerVersionStaysAProxyWrittenBackUnchanged)
{
    auto made = table({{L"标题"}, {L"内容"}});
    made->SetCellData(1, 0, L"数据");
    post(made.release());
    ASSERT_EQ(db_->saveAs(file_.wstring()), cad::Status::ok);
    // The version is the first group after the marker: 71 (a 16-bit number).
    std::stringstream whole;
    whole << std::ifstream(file_).rdbuf();
    std::string text = whole.str();
    // The search starts at the marker, so an earlier group 71 in the file is not taken for the
    // version.
    const std::size_t code = text.find(" 71", text.find("CadHostFields"));
    const std::size_t version = text.find_first_not_of(" \r\n", code + 3);
    // Makes sure the digit about to be replaced is the current version, 5. If the version is
    // raised, this check and the 6 below must be raised too.
    ASSERT_EQ(text.substr(version, 2).front(), '5');
    text[version] = '6';
    std::ofstream(file_, std::ios::trunc) << text;
    // Taken after the change, so the later comparison is with the version 6 text.
    const std::string fields = TableFieldsText(file_);

    {
        cad::Database read(false, true);
        ASSERT_EQ(read.readDwgFile(file_.wstring()), cad::Status::ok);
        cad::ObjectGuard<cad::BlockTableRecord> space(read.modelSpaceId(), cad::OpenMode::forRead);
        cad::ObjectGuard<cad::Entity> back(space->entityIds().at(0), cad::OpenMode::forRead);
        ASSERT_TRUE(back);
        EXPECT_EQ(OstrelDwgTable::cast(back.object()), nullptr);
        EXPECT_NE(cad::ProxyEntity::cast(back.object()), nullptr);
        // The entity and its space are closed before the save, so neither is held open while the
        // drawing is written.
        back.close();
        space.close();
        ASSERT_EQ(read.saveAs(file_.wstring()), cad::Status::ok);
    }
    // The proxy must write back the same characters, the version it could not read included.
    EXPECT_EQ(TableFieldsText(file_), fields);
}

} // namespace
