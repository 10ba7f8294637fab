#include "main/railsys/CSPJKSubwayLayout.h"
#include "main/railsys/CSPJKSubwaySystemDrawingCmd.h"

#include "main/railsys/RailwayDrawingTestSupport.h"
#include "main/MainSettingsFile.h"
#include "main/sysdwg/CTemplateDrawing.h"
#include "main/sysdwg/CGcslCatalogRun.h"
#include "main/sysdwg/CZhsbXDataUtil.h"
#include "main/topology/CStationModel.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "common/drawing/CDrawingCopy.h"
#include "common/drawing/CXDataUtil.h"
#include "host/platform/Path.h"
#include "host/platform/CodePage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <iterator>

namespace {

using VideoLines = std::vector<std::pair<cad::Point3d, cad::Point3d>>;

// A video drawing: its template's markers 1 at (1000, 0) and 2 the span
// below it, an integrated video device at the head.
class VideoDrawingTest : public RailwayDrawingTest {
protected:
    void SetUp() override
    {
        RailwayDrawingTest::SetUp();
        head_ = place(2001, L"SP1", false);
        link(head_, {}, L"", 0);
    }
    void TearDown() override
    {
        CTopologyMap::GetInstance().ClearGraph();
        CTopologyMap::GetInstance().SetLoaded(false);
        std::error_code error;
        std::filesystem::remove_all(templateFolder(), error);
        RailwayDrawingTest::TearDown();
    }

    // Writes the template; a span of 0 leaves none.
    void writeTemplate(double span)
    {
        std::filesystem::create_directories(templateFolder());
        std::filesystem::remove(templateFolder() / "SPJK.dxf");
        if (span <= 0)
            return;
        cad::Database drawing(true, false);
        CXDataUtil::RegApp(&drawing, CZhsbXDataUtil::GetAppName());
        for (const auto& [mark, y] : {std::pair{L"1", 0.0}, std::pair{L"2", -span}}) {
            const cad::ObjectId id =
                addToModelSpace(&drawing, new cad::Circle({1000, y, 0}, cad::Vector3d::kZAxis, 80));
            ASSERT_TRUE(CZhsbXDataUtil::SetValue(id, mark));
        }
        ASSERT_EQ(drawing.saveAs(cad::fromFsPath(templateFolder() / "SPJK.dxf")), cad::Status::ok);
    }

    // A camera under the head with its signal cable and route, fed by the
    // power device when one is given.
    Placed camera(const std::wstring& number, double symbolSize = 100, const Placed* power = nullptr)
    {
        const Placed placed = place(2002, number, true, {0, 0, 0}, symbolSize);
        ++cameras_;
        link(placed, head_, L"", cameras_, L"UTP,CAT6,1", 10.0 * cameras_);
        if (power)
            link(placed, *power, L"L1", cameras_, L"RVV,3x1.5,1", 5);
        return placed;
    }

    // Where the command reads the template from.
    static std::filesystem::path templateFolder()
    {
        return cad::fsPath(CAppDirectoryUtility::GetBlockDirectory() + L"视频监控");
    }
    CSPJKSubwayLayout::Refusal draw()
    {
        const CStationModel model(devices());
        const CSPJKSubwayLayout::Setting setting{
            CStationDrawingFrame::WorkingStyle(CSPJKSubwayLayout::kLayer, CSPJKSubwayLayout::kTextHeight),
            cad::fromFsPath(templateFolder()) + L"/"};
        const CSPJKSubwayLayout::Columns columns = copyTemplate();
        return CSPJKSubwayLayout(model, catalog_).DrawDeviceColumns(deviceOf(head_), columns, setting, topology_, report_,
                                                          pen_);
    }

    // The template copied into the pen at the origin; the copy reads the
    // template until the test ends.
    CSPJKSubwayLayout::Columns copyTemplate()
    {
        template_.Read(cad::fromFsPath(templateFolder()) + L"/" + CSPJKSubwayLayout::kTemplateFile);
        return CSPJKSubwayLayout::InsertTemplate(template_, {0, 0, 0}, pen_);
    }

    // What the layout drew into the pen.
    VideoLines lines() const
    {
        VideoLines found;
        for (const cad::Line* line : pen_.OfType<cad::Line>())
            found.emplace_back(line->startPoint(), line->endPoint());
        return found;
    }
    std::size_t drawnSymbols() const { return pen_.OfType<cad::BlockReference>().size(); }
    // The starts of the lines running right, the signal and power lines
    // from their columns' bus lines, but for the bus along marker 2's level.
    std::vector<cad::Point3d> rowLineStarts(double busLevel) const
    {
        std::vector<cad::Point3d> found;
        for (const auto& [a, b] : lines())
            if (a.y == b.y && a.x < b.x && a.y != busLevel)
                found.push_back(a);
        return found;
    }
    std::size_t linesAt(double y) const
    {
        std::size_t count = 0;
        for (const auto& [a, b] : lines())
            count += a.y == y && b.y == y && a.x < b.x;
        return count;
    }

    Placed head_;
    int cameras_ = 0;
    std::vector<std::wstring> report_;
    CTemplateDrawing template_;
    CRecordingPen pen_;
    CGcslCatalogRun catalog_;
};

struct ColumnCase {
    const char* name;
    double span;
    int cameras;
    double symbolSize;
    // The X of each camera's column, in child order.
    std::vector<double> columns;
};

void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.name; }

class VideoColumnTest : public VideoDrawingTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(VideoColumnTest, CamerasFillAColumnDownToMarkerTwoThenOpenTheNextThirteenThousandToTheRight)
{
    writeTemplate(GetParam().span);
    for (int i = 0; i < GetParam().cameras; ++i)
        camera(L"C" + std::to_wstring(i + 1), GetParam().symbolSize);
    draw();

    // Rows of max(block, 1500) + 200 + 250; the signal line 187.5 above a
    // row's middle.
    const double row = std::max(GetParam().symbolSize, 1500.0);
    std::vector<cad::Point3d> expected;
    double y = 0;
    for (std::size_t i = 0; i < GetParam().columns.size(); ++i) {
        if (i > 0 && GetParam().columns[i] != GetParam().columns[i - 1])
            y = 0;
        expected.push_back({GetParam().columns[i], y - row / 2 + 187.5, 0});
        y -= row + 450;
    }
    EXPECT_EQ(rowLineStarts(-GetParam().span), expected);

    // Each further column: a bus along marker 2's level from marker 1's X,
    // and up to the top of the column.
    std::set<double> opened(GetParam().columns.begin(), GetParam().columns.end());
    opened.erase(1000);
    VideoLines buses;
    for (double x : opened) {
        buses.push_back({{1000, -GetParam().span, 0}, {x, -GetParam().span, 0}});
        buses.push_back({{x, -GetParam().span, 0}, {x, 0, 0}});
    }
    VideoLines drawnBuses;
    for (const auto& line : lines())
        if (line.first.x == line.second.x || line.first.y == -GetParam().span)
            drawnBuses.push_back(line);
    EXPECT_EQ(drawnBuses, buses);
    EXPECT_EQ(drawnSymbols(), static_cast<std::size_t>(GetParam().cameras));
}

INSTANTIATE_TEST_SUITE_P(
    Spans, VideoColumnTest,
    ::testing::Values(ColumnCase{"two_rows_a_column_for_five", 4000, 5, 100, {1000, 1000, 14000, 14000, 27000}},
                      ColumnCase{"a_span_of_exactly_one_row", 1950, 2, 100, {1000, 14000}},
                      ColumnCase{"a_low_block_still_takes_a_row_of_1500", 17000, 8, 10, {1000, 1000, 1000, 1000, 1000,
                                                                                         1000, 1000, 1000}},
                      ColumnCase{"a_tall_block_takes_its_own_height", 7000, 3, 3000, {1000, 1000, 14000}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoDrawingTest, APoweredCameraGetsAPowerLineBelowItsSignalLineEachWithItsLabel)
{
    writeTemplate(17000);
    const Placed power = place(2004, L"DY1", false);
    link(power, {}, L"", 0);
    camera(L"C1", 100, &power);
    camera(L"C2");
    draw();

    // The power device is no camera of its own.
    EXPECT_EQ(drawnSymbols(), 2u);
    // C1: signal 187.5 above and power 187.5 below its row's middle; C2 a
    // signal line only.
    EXPECT_EQ(linesAt(-750 + 187.5), 1u);
    EXPECT_EQ(linesAt(-750 - 187.5), 1u);
    EXPECT_EQ(linesAt(-750 - 1950 + 187.5), 1u);
    EXPECT_EQ(linesAt(-750 - 1950 - 187.5), 0u);
    // Each label carries its own link's cables and route length.
    EXPECT_EQ(labelTexts(pen_), (std::vector<std::wstring>{L"1*CAT6-10m", L"1*3x1.5-5m", L"1*CAT6-20m"}));
    EXPECT_TRUE(report_.empty());
}

TEST_F(VideoDrawingTest, OnlyTheHeadsDirectChildrenAreDrawnAndAMissingRouteIsReported)
{
    writeTemplate(17000);
    const Placed first = camera(L"C1");
    link(place(2002, L"C9", true), first, L"", 1, L"UTP,CAT6,1", 4);
    const Placed unrouted = place(2002, L"C2", true);
    link(unrouted, head_, L"", 5, L"UTP,CAT6,1");
    draw();

    EXPECT_EQ(drawnSymbols(), 2u);
    EXPECT_EQ(labelTexts(pen_), (std::vector<std::wstring>{L"1*CAT6-10m", L"1*CAT6-0m"}));
    EXPECT_EQ(report_, (std::vector<std::wstring>{L"SP1-C2:线缆长度获取失败."}));
}

TEST_F(VideoDrawingTest, ARowThatCanNeverFitEndsTheLayoutAndIsRefused)
{
    // A span shorter than the lowest row, and no template at all.
    camera(L"C1");
    for (double span : {1900.0, 0.0}) {
        SCOPED_TRACE(span);
        writeTemplate(span);
        EXPECT_EQ(draw(), CSPJKSubwayLayout::Refusal::noSpace);
        EXPECT_EQ(drawnSymbols(), 0u);
    }
}

TEST_F(VideoDrawingTest, TheLayoutDrawsTheTemplateAndTheRowsOnlyIntoThePen)
{
    writeTemplate(17000);
    camera(L"C1");
    camera(L"C2");
    const CStationModel model(devices());
    const CSPJKSubwayLayout::Setting setting{
        CStationDrawingFrame::WorkingStyle(CSPJKSubwayLayout::kLayer, CSPJKSubwayLayout::kTextHeight),
        cad::fromFsPath(templateFolder()) + L"/"};
    const std::size_t before = CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size();
    const CSPJKSubwayLayout::Columns columns = copyTemplate();
    // The template's two markers, marker 1 at (1000, 0) and marker 2 the
    // span below it, read and dropped.
    ASSERT_EQ(pen_.Copies().size(), 1u);
    const CDrawingCopy& copy = *pen_.Copies()[0].copy;
    ASSERT_EQ(copy.Entities().size(), 2u);
    for (const cad::Entity* marker : copy.Entities())
        EXPECT_TRUE(copy.IsDropped(marker));
    EXPECT_TRUE(columns.top.isEqualTo({1000, 0, 0}));
    EXPECT_EQ(columns.span, 17000);
    EXPECT_EQ(CSPJKSubwayLayout(model, catalog_).DrawDeviceColumns(deviceOf(head_), columns, setting, topology_, report_, pen_),
              CSPJKSubwayLayout::Refusal::none);
    EXPECT_EQ(CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size(), before);
    // Each camera's symbol rescaled to four text heights (1000 high).
    const std::vector<const cad::BlockReference*> symbols = pen_.OfType<cad::BlockReference>();
    ASSERT_EQ(symbols.size(), 2u);
    for (const cad::BlockReference* symbol : symbols) {
        cad::Extents3d extents;
        ASSERT_EQ(symbol->getGeomExtents(extents), cad::Status::ok);
        EXPECT_NEAR(extents.maxPoint().y - extents.minPoint().y, 1000, 1e-6);
    }
}

// The whole run, the topology read from the file beside the drawing.
class VideoRunTest : public VideoDrawingTest {
protected:
    void saveTopology()
    {
        ASSERT_TRUE(topology_.SaveToFile(cad::fromFsPath(folder_ / "plan.tpg")));
        doc_->setFileName(cad::fromFsPath(folder_ / "plan.dxf"), true);
    }
    static std::filesystem::path reportPath()
    {
        return MainSettingsPath().parent_path() / "Output" / "计算连接线缆长度.txt";
    }
    static std::wstring readReport()
    {
        std::ifstream file(reportPath(), std::ios::binary);
        return cad::fromAnsi(std::string(std::istreambuf_iterator<char>(file), {}));
    }
    void run()
    {
        std::filesystem::remove(reportPath());
        answers(L"0,0\n");
        CSPJKSubwaySystemDrawingCmd().Execute();
    }
};

TEST_F(VideoRunTest, OnlyTheFirstHeadIsDrawnAndTheReportIsWrittenOnlyForMissingRoutes)
{
    writeTemplate(17000);
    const Placed second = place(2001, L"SP2", false);
    link(second, {}, L"", 0);
    camera(L"C1");
    link(place(2002, L"C2", true), second, L"", 1, L"UTP,CAT6,1", 3);
    saveTopology();
    run();
    EXPECT_EQ(symbolPlaces().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(reportPath()));
    // The template's marker circles are gone (the red circles mark drawn
    // quantities).
    for (const cad::ObjectId& id : entitiesOf<cad::Circle>()) {
        cad::ObjectGuard<cad::Circle> circle(id, cad::OpenMode::forRead);
        EXPECT_NE(circle->radius(), 80.0);
    }

    link(place(2002, L"C3", true), head_, L"", 2, L"UTP,CAT6,1");
    run();
    EXPECT_NE(readReport().find(L"SP1-C3:线缆长度获取失败."), std::wstring::npos);
}

TEST_F(VideoRunTest, ATemplateWithoutRoomForARowIsSaidOnTheCommandLine)
{
    writeTemplate(1900);
    camera(L"C1");
    saveTopology();
    run();
    EXPECT_TRUE(printed(L"\n视频监控模版中标记1与标记2之间的空间不足,无法继续绘制."));
    EXPECT_TRUE(symbolPlaces().empty());
}

TEST_F(VideoRunTest, WithoutATopLevelVideoDeviceNothingIsAskedOrDrawn)
{
    writeTemplate(17000);
    saveTopology();
    CFasUtil::SetDeviceLinks(head_.identity, {});
    camera(L"C1");
    const std::size_t before = CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size();
    run();
    EXPECT_TRUE(printed(L"没有发现顶级综合视频设备!"));
    EXPECT_FALSE(printed(L"拾取系统图的插入点"));
    EXPECT_EQ(CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size(), before);
}

TEST_F(VideoRunTest, WithoutTopologyNothingIsDrawn)
{
    writeTemplate(17000);
    camera(L"C1");
    const std::size_t before = CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size();
    run();
    EXPECT_TRUE(printed(L"加载拓扑关系失败, 必须首先在连接关系属性中计算所有线缆路径和长度."));
    EXPECT_EQ(CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size(), before);
}

// The command's drawing step for one head at the point, posted: the
// template's markers dropped, a symbol per camera; without room the notice.
TEST_F(VideoDrawingTest, TheCommandsColumnsStepPostsTheHeadsDrawing)
{
    writeTemplate(17000);
    camera(L"C1");
    camera(L"C2");
    const CStationModel model(devices());
    CSPJKSubwaySystemDrawingCmd().DrawDeviceColumns(deviceOf(head_), model, {0, 0, 0}, topology_, report_);
    EXPECT_EQ(symbolPlaces().size(), 2u);
    for (const cad::ObjectId& id : entitiesOf<cad::Circle>())
        EXPECT_NE(cad::ObjectGuard<cad::Circle>(id, cad::OpenMode::forRead)->radius(), 80.0);

    writeTemplate(1900);
    CSPJKSubwaySystemDrawingCmd().DrawDeviceColumns(deviceOf(head_), model, {0, 0, 0}, topology_, report_);
    EXPECT_TRUE(printed(L"\n视频监控模版中标记1与标记2之间的空间不足,无法继续绘制."));
}

// The template itself, markers and all, at the point; its ids out. No
// template: false.
TEST_F(VideoDrawingTest, TheCommandInsertsTheTemplateWithItsMarkers)
{
    writeTemplate(5000);
    cad::ObjectIdArray ids;
    ASSERT_TRUE(CSPJKSubwaySystemDrawingCmd().InsertTemplate({300, 400, 0}, ids));
    ASSERT_EQ(ids.size(), 2u);
    std::set<double> heights;
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<cad::Circle> marker(id, cad::OpenMode::forRead);
        ASSERT_TRUE(marker);
        EXPECT_EQ(marker->center().x, 1300);
        heights.insert(marker->center().y);
    }
    EXPECT_EQ(heights, (std::set<double>{400.0, 400.0 - 5000}));

    writeTemplate(0);
    EXPECT_FALSE(CSPJKSubwaySystemDrawingCmd().InsertTemplate({0, 0, 0}, ids));
}

} // namespace
