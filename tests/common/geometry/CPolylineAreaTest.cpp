/*
 * Checks the area statement that GetAreaFormula writes for a closed polyline: the text of the
 * formula, the sum of its rounded terms and the area the host computes. The first two tests work
 * in memory through StatementOf and compare text and numbers. The fixture tests draw in a document
 * instead, then read model space back to see which labels, lines and polylines appeared. They also
 * cover boundary polylines built around a given or typed point, for which the enclosing lines have
 * to be posted first.
 */
#include "GeometryTestSupport.h"

#include "common/geometry/CPolylineUtil.h"
#include "host/database/LayerTable.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Text.h"
#include "host/editor/BuiltinCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using cad::Point2d;
using cad::Point3d;
using cad::Polyline;

namespace {

struct Statement {
    std::wstring formula;
    double sum = 0;
    double hostArea = 0;
};

// The results come back through reference arguments, so they are gathered in one Statement. The
// nullptr and the first false keep the call to computing; the drawing test below passes L"0" and
// true there.
Statement StatementOf(const Polyline* pl, int precision = 2)
{
    Statement s;
    CPolylineUtil::GetAreaFormula(pl, nullptr, precision, false, true, s.sum, s.hostArea, s.formula);
    return s;
}

} // namespace

TEST(CPolylineAreaTest, FormulasOfStraightPolygons)
{
    struct Case {
        std::vector<Point2d> vertices;
        const wchar_t* formula;
        double area;
    };
    // The sum comes from the rounded measures, not the exact ones: 3.333 by 1.5 at two decimals
    // reads 3.33*1.5 and must give 4.995, though the true area is 4.9995. Shapes are cut at the
    // heights of their vertices, so the diamond splits at y = 5 into two triangles of 25 each.
    const Case cases[] = {
        {{{0, 0}, {10, 0}, {10, 5}, {0, 5}}, L"10*5", 50},                          // rectangle
        {{{0, 0}, {10, 0}, {5, 5}}, L"10*5/2", 25},                                  // triangle, apex on top
        {{{5, 5}, {0, 0}, {10, 0}}, L"10*5/2", 25},                                  // any starting vertex
        {{{0, 0}, {10, 0}, {7, 4}, {2, 4}}, L"(10+5)*4/2", 30},                      // trapezoid
        {{{0, 0}, {10, 0}, {12, 4}, {2, 4}}, L"(10+10)*4/2", 40},                    // parallelogram
        {{{5, 0}, {10, 5}, {5, 10}, {0, 5}}, L"10*5/2+10*5/2", 50},                  // diamond
        {{{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}}, L"10*5+5*5", 75},      // L shape
        {{{0, 0}, {3.333, 0}, {3.333, 1.5}, {0, 1.5}}, L"3.33*1.5", 3.33 * 1.5},     // rounded measures
        {{{5, 0}, {10, 4}, {0, 4}}, L"10*4/2", 20},                                  // apex at the bottom
    };
    for (const auto& c : cases) {
        const std::unique_ptr<Polyline> pl(MakePolyline(c.vertices, true));
        const Statement s = StatementOf(pl.get());
        EXPECT_EQ(s.formula, c.formula);
        EXPECT_NEAR(s.sum, c.area, 1e-9) << s.sum;
    }
    const std::unique_ptr<Polyline> rectangle(MakePolyline({{0, 0}, {10, 0}, {10, 5}, {0, 5}}, true));
    EXPECT_NEAR(StatementOf(rectangle.get()).hostArea, 50, 1e-9);
}

TEST(CPolylineAreaTest, ArcSegmentsAddOrRemoveCircularSegments)
{
    const std::unique_ptr<Polyline> domed(MakePolyline({{0, 0}, {10, 0}, {10, 8}, {0, 8}}, true, {0, 0, 1, 0}));
    const Statement up = StatementOf(domed.get());
    // Bulge 1 on the top edge is a half circle of radius 5, which adds 25 * 3.14 / 2 = 39.25 to
    // the 80 of the rectangle. The host area uses the full pi, hence two different expected
    // numbers.
    EXPECT_EQ(up.formula, L"10*8+5*5*(3.14-0)/2");
    EXPECT_NEAR(up.sum, 119.25, 1e-9);
    EXPECT_NEAR(up.hostArea, 80 + cad::kPi * 12.5, 1e-9); // about 119.27

    const std::unique_ptr<Polyline> dented(MakePolyline({{0, 0}, {10, 0}, {10, 8}, {0, 8}}, true, {0, 0, -1, 0}));
    const Statement down = StatementOf(dented.get());
    // The minus sign stays with its term, so a segment cut out reads +- in the text, and the sum
    // is 80 - 39.25 = 40.75.
    EXPECT_EQ(down.formula, L"10*8+-5*5*(3.14-0)/2");
    EXPECT_NEAR(down.sum, 40.75, 1e-9);

    // An arc of 4.19 radians over the bottom edge: its rounded sine is negative.
    const double bulge = std::tan(4.19 / 4);
    const std::unique_ptr<Polyline> bowl(MakePolyline({{0, 0}, {10, 0}, {10, 8}, {0, 8}}, true, {bulge, 0, 0, 0}));
    const Statement deep = StatementOf(bowl.get());
    // Beyond a half turn the sine is negative, sin 4.19 being about -0.87, and gets brackets of
    // its own. The radius factors in the middle of the text are not compared.
    EXPECT_TRUE(deep.formula.ends_with(L"*(4.19-(-0.87))/2")) << std::string(deep.formula.begin(), deep.formula.end());
    EXPECT_TRUE(deep.formula.starts_with(L"10*8+"));
}

class CPolylineAreaDrawingTest : public DocumentFixture {
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        cad::BuiltinCommands::registerAll();
    }
    std::vector<std::wstring> texts() const
    {
        std::vector<std::wstring> found;
        cad::ObjectGuard<cad::BlockTableRecord> ms(db()->modelSpaceId(), cad::OpenMode::forRead);
        for (const cad::ObjectId& id : ms->entityIds()) {
            cad::ObjectGuard<cad::Text> text(id, cad::OpenMode::forRead);
            if (text)
                found.push_back(text->textString());
        }
        // Sorting makes the result independent of drawing order. It goes by character, which suits
        // single digits: S10= would come before S1=.
        std::sort(found.begin(), found.end());
        return found;
    }
    // Compares class descriptors for identity, so an object of a derived class would not be
    // counted.
    int count(const cad::RxClass* cls) const
    {
        int n = 0;
        cad::ObjectGuard<cad::BlockTableRecord> ms(db()->modelSpaceId(), cad::OpenMode::forRead);
        for (const cad::ObjectId& id : ms->entityIds())
            n += id.objectClass() == cls ? 1 : 0;
        return n;
    }
};

TEST_F(CPolylineAreaDrawingTest, LabelsAndConstructionLinesAreDrawn)
{
    const std::unique_ptr<Polyline> shape(
        MakePolyline({{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}}, true, {0, 0, 0, 0, 0.5, 0}));
    std::wstring formula;
    double sum = 0, hostArea = 0;
    CPolylineUtil::GetAreaFormula(shape.get(), L"0", 3, true, true, sum, hostArea, formula);
    EXPECT_EQ(texts().size(), 3u);
    // S1 is the lower strip, 10 by 5, and S2 the upper one, 5 by 5. The three decimals follow from
    // the precision of 3 passed above.
    EXPECT_EQ(texts()[0], L"S1=50.000");
    EXPECT_EQ(texts()[1], L"S2=25.000");
    EXPECT_TRUE(texts()[2].starts_with(L"S3=")); // the arc's segment
    // The vertices lie at the heights 0, 5 and 10, which makes three lines.
    EXPECT_EQ(count(cad::Line::desc()), 3);      // a sweep line per height
    EXPECT_EQ(count(Polyline::desc()), 1);       // the arc's region
    EXPECT_NEAR(sum, hostArea, 0.01);
}

TEST_F(CPolylineAreaDrawingTest, BoundariesMadeByTheHost)
{
    for (const auto& [a, b] : {std::pair<Point3d, Point3d>{{0, 0, 0}, {10, 0, 0}},
                               {{10, 0, 0}, {10, 10, 0}},
                               {{10, 10, 0}, {0, 10, 0}},
                               {{0, 10, 0}, {0, 0, 0}}})
        post(new cad::Line(a, b));
    const cad::ObjectId around = CPolylineUtil::AddBoundaryPolyline(Point3d(5, 5, 0));
    {
        cad::ObjectGuard<Polyline> pl(around, cad::OpenMode::forRead);
        ASSERT_TRUE(pl);
        double area = 0;
        pl->getArea(area);
        EXPECT_NEAR(area, 100, 1e-9);
    }
    EXPECT_TRUE(CPolylineUtil::AddBoundaryPolyline(Point3d(50, 50, 0)).isNull());

    answers(L"2,2\n");
    // Without a point argument the function takes one from the queued answers, so answers must run
    // before it. The same square yields a new polyline on a second request.
    const cad::ObjectId picked = CPolylineUtil::AddBoundaryPolyline();
    EXPECT_FALSE(picked.isNull());
    EXPECT_NE(picked, around);
    answers(L"3,3\n");
    const cad::ObjectIdArray added = CPolylineUtil::AddBoundaryPolylines();
    ASSERT_EQ(added.size(), 1u);
    EXPECT_NE(added[0], picked);
    // A point that nothing encloses gives an empty array here, where the call with a point
    // argument gives a null id.
    answers(L"70,70\n");
    EXPECT_TRUE(CPolylineUtil::AddBoundaryPolylines().empty());
}
