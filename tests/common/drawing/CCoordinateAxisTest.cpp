/*
 * Draws charts with CCoordinateAxis and checks them by reading the entities back from the
 * drawing's database. A chart is first given its intervals, scales and text style with Set, then
 * ranges or curves, and only Draw makes entities. The helpers texts() and curveColors() scan the
 * database anew on each call, so they have to be called after Draw. Expected coordinates follow
 * one rule: insertion point plus (value - axis minimum) / scale, the scale being units per drawing
 * unit. Draw also writes the rounded ranges back into the chart, which is why m_dXMin and its
 * fellows are read after it.
 */
#include "DrawingTestFixture.h"

#include "common/drawing/CCoordinateAxis.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "common/geometry/CMathUtil.h"

#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"

#include <map>

class CCoordinateAxisTest : public DrawingTest {
protected:
    // Values copied out of the entity, so they stay usable after the guard in texts() has let go
    // of it.
    struct DrawnText {
        cad::Point3d position;
        double height;
        double rotation;
        int color;
    };

    void SetUp() override
    {
        // Has to run first, because the layer and the style below are added to db().
        DrawingTest::SetUp();
        CLayerUtil::Add(L"CHART", 2, db());
        style_ = CTextStyleUtil::Add(L"CHARTTEXT", L"txt.shx", L"gbcbig.shx", 0.7, db());
    }

    // Tick interval 10 along X (1 unit per drawing unit), 2 along Y, text
    // height 2.
    void configure(CCoordinateAxis& chart) const
    {
        chart.Set(10, 1, 0, L"时间", 2, 2, 0.5, L"Y", 2, 2.0, 0.7, style_);
    }

    // Keyed by the string, so of several texts with the same content only the one read last
    // remains. Both axes can write 0.00, for instance; take positions only from strings that are
    // drawn once.
    std::map<std::wstring, DrawnText> texts() const
    {
        std::map<std::wstring, DrawnText> found;
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db())) {
            // The guard is empty for an entity of another class, which makes the test below the
            // filter for texts.
            cad::ObjectGuard<cad::Text> text(id, cad::OpenMode::forRead);
            if (text) {
                // Checked here so that a test calling texts() also checks the layer and style of
                // each text. Such a test must hand style_ to Set and draw on CHART.
                EXPECT_EQ(text->layer(), L"CHART");
                EXPECT_EQ(text->textStyle(), style_);
                found[text->textString()] = {text->position(), text->height(), text->rotation(), text->colorIndex()};
            }
        }
        return found;
    }
    // The colours of the open polylines with more than two vertices (the
    // curves), in drawing order.
    std::vector<int> curveColors() const
    {
        std::vector<int> colors;
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db())) {
            cad::ObjectGuard<cad::Polyline> pline(id, cad::OpenMode::forRead);
            // Two-vertex polylines are passed over, so a curve needs at least three points to be
            // counted.
            if (pline && pline->numVerts() > 2)
                colors.push_back(pline->colorIndex());
        }
        return colors;
    }

    cad::ObjectId style_;
};

TEST_F(CCoordinateAxisTest, RangesAreRoundedToWholeIntervals)
{
    CCoordinateAxis chart;
    configure(chart);
    // In steps of 10, 3 goes down to 0 and 47 up to 50; in steps of 2, -7.5 and 7.5 go out to -8
    // and 8.
    chart.SetAxisInterval(3, 47, -7.5, 7.5);
    chart.Draw(cad::Point3d(100, 100, 0), L"CHART");
    EXPECT_DOUBLE_EQ(chart.m_dXMin, 0.0);
    EXPECT_DOUBLE_EQ(chart.m_dXMax, 50.0);
    EXPECT_DOUBLE_EQ(chart.m_dYMin, -8.0);
    EXPECT_DOUBLE_EQ(chart.m_dYMax, 8.0);

    const auto found = texts();
    for (const wchar_t* label : {L"0.00", L"10.00", L"50.00", L"-8.00", L"8.00"})
        EXPECT_TRUE(found.count(label)) << cad::toUtf8(label);
    EXPECT_FALSE(found.count(L"60.00"));
    EXPECT_FALSE(found.count(L"-10.00"));
    // X labels centred under their ticks, 1.2 heights down; Y labels left
    // of the axis, centred on their ticks.
    const DrawnText& ten = found.at(L"10.00");
    EXPECT_NEAR(ten.position.y, 100 - 1.2 * 2.0, 1e-9);
    EXPECT_LT(ten.position.x, 110.0);
    EXPECT_LT(found.at(L"-8.00").position.x, 100.0);
    // The axis spans 16 units at 0.5 per drawing unit, so its top tick is at 132; half the text
    // height comes off to centre the label, giving 131.
    EXPECT_NEAR(found.at(L"8.00").position.y, 100 + 16 / 0.5 - 1.0, 1e-9);
    // The titles: X after the axis end (6 intervals), Y turned upright.
    EXPECT_NEAR(found.at(L"时间").position.x, 160.0, 1e-9);
    EXPECT_DOUBLE_EQ(found.at(L"时间").height, 2.4);
    EXPECT_NEAR(found.at(L"Y").rotation, CMathUtil::PI() / 2, 1e-12);
    // The axis has 8 intervals and the title stands one further up: 9 * 2 / 0.5 = 36 above the
    // insertion point.
    EXPECT_NEAR(found.at(L"Y").position.y, 100 + 9 * 2 / 0.5, 1e-9);

    // Drawing again rounds the rounded ranges once more.
    chart.Draw(cad::Point3d(100, 100, 0), L"CHART");
    // An end that already lies on a tick moves out by one more interval: 0 becomes -10 and 50
    // becomes 60. The range of a chart therefore grows with each Draw.
    EXPECT_DOUBLE_EQ(chart.m_dXMin, -10.0);
    EXPECT_DOUBLE_EQ(chart.m_dXMax, 60.0);
}

TEST_F(CCoordinateAxisTest, NearlyWholeIntervalCountsAreRoundedUp)
{
    CCoordinateAxis chart;
    chart.Set(0.1, 0.01, 0, L"", 2, 1, 1, L"", 0, 1.0, 0.7, style_);
    // 0.2 to 0.9 in steps of 0.1 make 6.999999999999999 intervals: 7.
    chart.SetAxisInterval(0.3, 0.85, 1, 3);
    chart.Draw(cad::Point3d(0, 0, 0), L"CHART");
    const auto found = texts();
    // Cutting the interval count down to 6 would end the axis at 0.80 and lose the 0.90 label;
    // counting one too many would add 1.00.
    for (const wchar_t* label : {L"0.20", L"0.50", L"0.80", L"0.90"})
        EXPECT_TRUE(found.count(label)) << cad::toUtf8(label);
    EXPECT_FALSE(found.count(L"1.00"));
}

TEST_F(CCoordinateAxisTest, CurvesMarkersAndTitleFollowTheData)
{
    CCoordinateAxis chart;
    configure(chart);
    CCoordinateCurve rising, unnamed, third;
    rising.m_points = {{0, 0}, {10, 2}, {20, 6}};
    rising.m_strCurveName = L"上行";
    // Gets no name on purpose: an empty name must not leave an empty text in the drawing, which is
    // checked below.
    unnamed.m_points = {{0, 1}, {20, 1}, {30, 2}};
    third.m_points = {{5, 5}, {6, 5}, {7, 5}};
    third.m_strCurveName = L"C3";
    chart.AddCurve(rising);
    chart.AddCurve(unnamed);
    chart.AddCurve(third);
    chart.AddXAxisLabelVert(L"峰值", cad::Point2d(20, 6));
    chart.SetDrawingName(L"负荷曲线");
    chart.Draw(cad::Point3d(0, 0, 0), L"CHART");

    // Ranges from the curves: X 0..30 becomes -10..40, Y 0..6 becomes -2..8.
    EXPECT_DOUBLE_EQ(chart.m_dXMin, -10.0);
    EXPECT_DOUBLE_EQ(chart.m_dYMin, -2.0);
    EXPECT_EQ(curveColors(), (std::vector<int>{1, 2, 3}));

    const auto found = texts();
    // The name beside the curve's last point: (20 + 10, (6 + 2) / 0.5).
    const DrawnText& name = found.at(L"上行");
    // The last point is drawn at (30, 16). The name starts 2 to the right and 1 lower, a whole and
    // half a text height.
    EXPECT_TRUE(name.position.isEqualTo(cad::Point3d(32, 15, 0)));
    EXPECT_EQ(name.color, 1);
    EXPECT_EQ(found.at(L"C3").color, 3);
    EXPECT_EQ(found.count(L""), 0u);

    const DrawnText& marker = found.at(L"峰值");
    EXPECT_DOUBLE_EQ(marker.height, 1.0);
    EXPECT_NEAR(marker.position.y, -4.0, 1e-9);
    EXPECT_LT(marker.position.x, 30.0);
    bool markerLine = false;
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db())) {
        cad::ObjectGuard<cad::Line> line(id, cad::OpenMode::forRead);
        if (line) {
            // The line starts at the drawn data point (20, 6), crosses the X axis at y = 0 and
            // ends 3 below it, just above the marker's text.
            markerLine = markerLine || (line->colorIndex() == 8 && line->startPoint().isEqualTo(cad::Point3d(30, 16, 0)) &&
                                        line->endPoint().isEqualTo(cad::Point3d(30, -3, 0)) && line->layer() == L"CHART");
        }
    }
    EXPECT_TRUE(markerLine);

    const DrawnText& title = found.at(L"负荷曲线");
    EXPECT_TRUE(title.position.isEqualTo(cad::Point3d(0, -9, 0)));
    EXPECT_DOUBLE_EQ(title.height, 4.0);
}

TEST_F(CCoordinateAxisTest, NothingIsDrawnWithoutRangesOrPoints)
{
    CCoordinateAxis chart;
    configure(chart);
    chart.Draw(cad::Point3d(0, 0, 0), L"CHART");
    EXPECT_EQ(CDwgDatabaseUtil::GetEntityCount(db()), 0);

    CCoordinateAxis unscaled;
    // The second argument, the X scale, is a divisor when points are placed. With 0 nothing may be
    // drawn, even though the ranges are valid.
    unscaled.Set(10, 0, 0, L"", 2, 2, 1, L"", 2, 2.0, 0.7, style_);
    unscaled.SetAxisInterval(0, 10, 0, 10);
    unscaled.Draw(cad::Point3d(0, 0, 0), L"CHART");
    EXPECT_EQ(CDwgDatabaseUtil::GetEntityCount(db()), 0);
}

TEST_F(CCoordinateAxisTest, MissingStyleIsMadeForTheChart)
{
    CCoordinateAxis chart;
    chart.Set(10, 1, 0, L"", 2, 2, 1, L"", 2, 3.5, 0.7, cad::ObjectId());
    // Looked up before any Draw: Set itself makes the style when it is given a null id.
    const cad::ObjectId made = CTextStyleUtil::GetAt(L"坐标轴文字", db());
    ASSERT_FALSE(made.isNull());
    EXPECT_EQ(chart.m_idTextStyle, made);

    cad::Point2d p;
    CCoordinateAxis::TranslatePoint(cad::Point2d(15, 4), cad::Point2d(100, 200), 10, 5, 2, 2, 0.5, p);
    // x is (15 - 5) / 2 = 5 from the origin and y is (4 - 2) / 0.5 = 4.
    EXPECT_TRUE(p.isEqualTo(cad::Point2d(105, 204)));
    cad::Point2dArray points{{15, 4}, {10, 2}};
    CCoordinateAxis::TranslatePoints(cad::Point2d(100, 200), 10, 5, 2, 2, 0.5, points);
    // The array is converted in place; by the same rule (10, 2) lands 2.5 and 0 from the origin.
    EXPECT_TRUE(points[1].isEqualTo(cad::Point2d(102.5, 200)));
}
