// Pictures of a chart and of a table title, rendered by the host into the
// build folder (pictures/chart.png, pictures/title.png, with the drawings
// beside them) for a person to look at.
#include "DrawingTestFixture.h"

#include "common/drawing/CCoordinateAxis.h"
#include "common/drawing/CDwgTableUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "common/geometry/CPolylineUtil.h"

#include "host/graphics/Bitmap.h"
#include "host/graphics/DrawingRenderer.h"
#include "host/graphics/RenderOptions.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

// Each test draws into model space and calls render(), which gives back the decoded picture. The
// checks therefore look at pixels, and only roughly; the look itself is left to the viewer.
class DrawingPicturesTest : public DrawingTest {
protected:
    static std::filesystem::path folder()
    {
        // Falls back to the current folder when the variable is not set.
        const char* build = std::getenv("WCS_BINARY_DIR");
        const std::filesystem::path path = std::filesystem::path(build ? build : ".") / "pictures";
        std::filesystem::create_directories(path);
        return path;
    }

    // Renders model space to the picture and saves the drawing beside it;
    // the picture read back.
    cad::Bitmap render(const std::string& name) const
    {
        const std::filesystem::path png = folder() / (name + ".png");
        EXPECT_EQ(db()->saveAs(cad::fromUtf8((folder() / (name + ".dxf")).string())), cad::Status::ok);
        cad::RenderOptions options;
        options.width = 1600;
        options.height = 1000;
        EXPECT_EQ(cad::DrawingRenderer(db()).renderModelSpace(options, cad::fromUtf8(png.string())), cad::Status::ok);
        // Binary mode keeps line-end translation from damaging the PNG bytes.
        std::ifstream in(png, std::ios::binary);
        return cad::Bitmap::decodePng(std::string(std::istreambuf_iterator<char>(in), {}));
    }

    // Counts the pixels that are not pure white, so it relies on a white background. Of the 1600 x
    // 1000 = 1,600,000 pixels, 1,590,000 white ones would leave 10,000 inked.
    static std::size_t inked(const cad::Bitmap& picture)
    {
        return static_cast<std::size_t>(picture.width()) * picture.height() - picture.count(0xFFFFFF);
    }
};

TEST_F(DrawingPicturesTest, Chart)
{
    CLayerUtil::Add(L"图表", 7, db());
    CCoordinateAxis chart;
    chart.Set(2, 0.1, 0, L"时间(h)", 0, 20, 0.5, L"负荷(kW)", 0, 6, 0.7, cad::ObjectId());
    CCoordinateCurve weekday, weekend;
    weekday.m_strCurveName = L"工作日";
    weekend.m_strCurveName = L"休息日";
    for (int hour = 0; hour <= 24; ++hour) {
        // One full sine wave over 24 hours. The weekday load runs from 60 - 50 = 10 at hour 0 to
        // 60 + 50 = 110 at hour 12, and the weekend load peaks at 40 + 20 = 60 at hour 15.
        weekday.m_points.emplace_back(hour, 60 + 50 * std::sin((hour - 6) * 3.14159 / 12));
        weekend.m_points.emplace_back(hour, 40 + 20 * std::sin((hour - 9) * 3.14159 / 12));
    }
    chart.AddCurve(weekday);
    chart.AddCurve(weekend);
    // Placed at the weekday curve's peak, (12, 110).
    chart.AddXAxisLabelVert(L"高峰", cad::Point2d(12, 110));
    chart.SetDrawingName(L"配电室日负荷曲线");
    chart.Draw(cad::Point3d(0, 0, 0), L"图表");

    const cad::Bitmap picture = render("chart");
    ASSERT_FALSE(picture.isEmpty());
    EXPECT_GT(inked(picture), 2000u);
    EXPECT_GT(picture.count(0xFF0000) + picture.count(0xFFFF00), 0u); // curves 1 and 2, red and yellow
}

TEST_F(DrawingPicturesTest, TableTitle)
{
    const cad::ObjectId style = CTextStyleUtil::Add(L"表格文字", L"txt.shx", L"gbcbig.shx", 0.7, db());
    // The table the title stands over: 60 wide, 30 high, upper-left at (0, 30).
    CPolylineUtil::AddRectangle(cad::Point2d(0, 0), cad::Point2d(60, 30), 0.0);
    // Lines at 10 and 20 split the height of 30 into three equal rows.
    for (double y : {10.0, 20.0})
        CPolylineUtil::Add(cad::Point3d(0, y, 0), cad::Point3d(60, y, 0), 0.0);
    // Starts at the table's upper-left corner and takes its full width of 60.
    CDwgTableUtil::DrawTitle(cad::Point3d(0, 30, 0), 60, L"监控设备分配表", 3.5, 0.7, style, false, 0.6, nullptr);

    const cad::Bitmap picture = render("title");
    ASSERT_FALSE(picture.isEmpty());
    EXPECT_GT(inked(picture), 2000u);
}
