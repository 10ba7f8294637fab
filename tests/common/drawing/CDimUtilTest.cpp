/*
 * Checks labels made of a leader line, a horizontal shoulder and stacked texts, and the placing
 * and intersecting of dimensions. The label functions return their ids in a fixed order, leader,
 * shoulder, then texts, and the tests address entities by that index after asserting the count.
 * Spacing is expected in proportion to the text height, while text widths are measured with
 * CTextUtil, so the expectations don't depend on a font's metrics. The dimension tests read the
 * created entity back through its id.
 */
#include "DrawingTestFixture.h"

#include "common/drawing/CDimUtil.h"
#include "common/drawing/CDimensionUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CTextUtil.h"

#include "host/database/entities/AlignedDimension.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/RotatedDimension.h"
#include "host/database/entities/Text.h"

using cad::ObjectId;
using cad::ObjectIdArray;
using cad::Point3d;

class CDimUtilTest : public DrawingTest {
protected:
    // The id has to name a line, and for textOf a text; check the size of the id array before
    // indexing into it.
    static const cad::Line& lineOf(ObjectId id) { return *cad::Line::cast(id.object()); }
    static const cad::Text& textOf(ObjectId id) { return *cad::Text::cast(id.object()); }
    static double widthOf(const wchar_t* text, double height)
    {
        double width = 0, textHeight = 0;
        // Measured with width factor 1 and a null style. The label calls compared with it also
        // pass a null style; another width factor has to be multiplied in by the caller.
        CTextUtil::GetTextHeightAndWidth(text, height, 1.0, ObjectId(), width, textHeight);
        return width;
    }
};

TEST_F(CDimUtilTest, ShoulderRunsAwayFromTheStartWithTheTextsAligned)
{
    const ObjectIdArray ids = CDimUtil::AddTopDims(Point3d(10, 0, 0), Point3d(0, 5, 0), {L"A", L"BB"}, 2.5, 1.0,
                                                   nullptr, 256, ObjectId(), nullptr);
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(lineOf(ids[0]).startPoint(), Point3d(10, 0, 0));
    EXPECT_EQ(lineOf(ids[0]).endPoint(), Point3d(0, 5, 0));
    // The widest text sets the length of the shoulder, here for all texts of the stack.
    const double w = std::max(widthOf(L"A", 2.5), widthOf(L"BB", 2.5));
    EXPECT_EQ(lineOf(ids[1]).startPoint(), Point3d(0, 5, 0));
    // The end point lies left of the start, so the shoulder runs to the left. It is half a text
    // height longer than the widest text: 2.5 / 2 = 1.25.
    EXPECT_TRUE(lineOf(ids[1]).endPoint().isEqualTo(Point3d(-w - 1.25, 5, 0)));

    // The last text lies lowest, just above the shoulder; the first above it.
    const cad::Text& lower = textOf(ids[2]);
    const cad::Text& upper = textOf(ids[3]);
    EXPECT_EQ(lower.textString(), L"BB");
    EXPECT_EQ(upper.textString(), L"A");
    for (const cad::Text* text : {&lower, &upper}) {
        EXPECT_EQ(text->horizontalMode(), cad::TextHorzMode::right);
        // A quarter of the text height, 2.5 / 4, is kept free between the leader's end and the
        // text; the other quarter remains at the far end of the shoulder.
        EXPECT_DOUBLE_EQ(text->alignmentPoint().x, -0.625);
        EXPECT_DOUBLE_EQ(text->height(), 2.5);
        EXPECT_EQ(text->colorIndex(), 256);
    }
    // The lowest text stands 0.2 heights above the shoulder, 5 + 0.2 * 2.5, and each further one
    // 1.2 heights higher, 1.2 * 2.5 = 3.
    EXPECT_DOUBLE_EQ(lower.alignmentPoint().y, 5.5);
    EXPECT_DOUBLE_EQ(upper.alignmentPoint().y, 5.5 + 3.0);

    // To the right the texts are left-aligned at their position.
    const ObjectIdArray right =
        CDimUtil::AddDim(Point3d(0, 0, 0), Point3d(10, 5, 2), L"C", 2.0, 0.8, nullptr, 256, ObjectId(), nullptr);
    ASSERT_EQ(right.size(), 3u);
    // The width factor of 0.8 shortens the measured width, but not the extra half height of 1. The
    // z of 2 comes from the end point; the start lies at 0.
    EXPECT_TRUE(lineOf(right[1]).endPoint().isEqualTo(Point3d(10 + widthOf(L"C", 2.0) * 0.8 + 1.0, 5, 2), cad::Tol(1e-9, 1e-9)));
    EXPECT_EQ(textOf(right[2]).horizontalMode(), cad::TextHorzMode::left);
    // Same gaps as on the left, with height 2: 10 + 2 / 4 and 5 + 0.2 * 2.
    EXPECT_EQ(textOf(right[2]).position(), Point3d(10.5, 5.4, 2));
    EXPECT_DOUBLE_EQ(textOf(right[2]).widthFactor(), 0.8);
}

TEST_F(CDimUtilTest, StacksBelowTheShoulderEndOnIt)
{
    struct Case {
        std::vector<std::wstring> below;
        // Expected y of the lowest text: each text below takes 1.2 heights. One text of height 2
        // stands at 2.6, so its top at 4.6 leaves 0.2 heights up to the shoulder at 5; with two,
        // the lower stands at 0.2.
        double lowest;
    };
    for (const Case& c : {Case{{L"X"}, 5 - 1.2 * 2}, Case{{L"X", L"Y"}, 5 - 2.4 * 2}}) {
        const ObjectIdArray ids = CDimUtil::AddTopBottomDims(Point3d(0, 0, 0), Point3d(10, 5, 0), {L"T"}, c.below,
                                                             2.0, 1.0, nullptr, 256, ObjectId(), db());
        ASSERT_EQ(ids.size(), 3 + c.below.size());
        // The stack is built from its last text upwards.
        EXPECT_DOUBLE_EQ(textOf(ids[3]).position().y, c.lowest);
        EXPECT_EQ(textOf(ids[3]).textString(), c.below.back());
    }
}

TEST_F(CDimUtilTest, ColoursBelowByLayerAreApplied)
{
    CLayerUtil::Add(L"NOTE", 4, db());
    struct Case {
        int colour, expected;
    };
    // 300 is beyond the index for by-layer, 256, and is turned into it. Reading back 256 rather
    // than 4 shows that the layer's own colour isn't copied into the entities.
    for (const Case& c : {Case{256, 256}, Case{300, 256}, Case{1, 1}}) {
        const ObjectIdArray ids = CDimUtil::AddTopBottomDims(Point3d(0, 0, 0), Point3d(3, 3, 0), {L"A"}, {L"B"}, 1.0,
                                                             1.0, L"NOTE", c.colour, ObjectId(), db());
        ASSERT_EQ(ids.size(), 4u);
        for (const ObjectId& id : ids) {
            EXPECT_EQ(cad::Entity::cast(id.object())->colorIndex(), c.expected) << c.colour;
            EXPECT_EQ(cad::Entity::cast(id.object())->layer(), L"NOTE");
        }
    }
}

TEST_F(CDimUtilTest, PickedLabelLinesAndCancelledOnes)
{
    // Each line answers one prompt, first the start and then the end of the leader.
    answers(L"10,0\n0,5\n");
    const ObjectIdArray ids = CDimUtil::Select2PointAddDim(L"A", 2.5, 1.0, nullptr, 1, ObjectId());
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_TRUE(printed(L"拾取标注线的起点:"));
    EXPECT_TRUE(printed(L"拾取标注线的终点:"));
    EXPECT_EQ(lineOf(ids[0]).startPoint(), Point3d(10, 0, 0));
    EXPECT_EQ(lineOf(ids[0]).endPoint(), Point3d(0, 5, 0));

    // Counted after the first label is drawn, so the comparison at the end shows that cancelling
    // at either prompt adds nothing.
    const int before = CDwgDatabaseUtil::GetEntityCount(db());
    answers(L"10,0\n*cancel*\n");
    EXPECT_TRUE(CDimUtil::Select2PointAddTopDims({L"A"}, 2.5, 1.0, nullptr, 1, ObjectId()).empty());
    answers(L"*cancel*\n");
    EXPECT_TRUE(CDimUtil::Select2PointAddTopDims({L"A"}, 2.5, 1.0, nullptr, 1, ObjectId()).empty());
    EXPECT_EQ(CDwgDatabaseUtil::GetEntityCount(db()), before);
}

TEST_F(CDimUtilTest, DimensionLinePointFromOffsets)
{
    struct Case {
        double dx, dy;
        Point3d line;
    };
    // A positive offset counts from the second point, zero or a negative one from the first, which
    // has the smaller coordinates here. For (5, 2) that gives 10 + 5 and 3 + 2; for (-5, 0) it
    // gives 0 - 5 and 0. The points lie at z = 1, yet the dimension line point is expected at z =
    // 0.
    const std::vector<Case> cases = {
        {-5, 0, {-5, 0, 0}},
        {5, 2, {15, 5, 0}},
        {0, -1, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        const ObjectId id = CDimensionUtil::AddRotatedDimension(Point3d(0, 0, 1), Point3d(10, 3, 1), c.dx, c.dy, 0.0,
                                                                nullptr, nullptr, ObjectId());
        ASSERT_FALSE(id.isNull());
        EXPECT_EQ(cad::RotatedDimension::cast(id.object())->dimLinePoint(), c.line) << c.dx << "," << c.dy;
    }

    CLayerUtil::Add(L"DIM", 1, db());
    const ObjectId aligned = CDimensionUtil::AddAlignedDimension(Point3d(0, 0, 0), Point3d(3, 4, 0),
                                                                 Point3d(0, 5, 0), L"DIM", L"<> mm", ObjectId());
    const auto* dimension = cad::AlignedDimension::cast(aligned.object());
    ASSERT_TRUE(dimension);
    EXPECT_EQ(dimension->layer(), L"DIM");
    // The text is stored as given, with the <> placeholder for the measured value still in it.
    EXPECT_EQ(dimension->dimensionText(), L"<> mm");
    const ObjectId elsewhere = CDimensionUtil::AddRotatedDimension(Point3d(0, 0, 0), Point3d(1, 0, 0),
                                                                   Point3d(0, 1, 0), 0.0, L"MISSING", nullptr,
                                                                   ObjectId());
    // An unknown layer name doesn't prevent the dimension; it lands on layer 0.
    EXPECT_EQ(cad::Entity::cast(elsewhere.object())->layer(), L"0");
}

TEST_F(CDimUtilTest, DimensionTextTakesPartOnlyWhenAsked)
{
    const ObjectId id = CDimensionUtil::AddRotatedDimension(Point3d(0, 0, 0), Point3d(100, 0, 0),
                                                            Point3d(0, 20, 0), 0.0, nullptr, nullptr, ObjectId());
    const auto* dimension = cad::RotatedDimension::cast(id.object());
    ASSERT_TRUE(dimension);
    const Point3d middle = dimension->textPosition();
    ASSERT_GT(middle.y, 20.0); // the text stands above its line

    // Runs level with the middle of the text, above the dimension line at y = 20, so the text is
    // all it can meet.
    const cad::Line throughText(Point3d(-50, middle.y, 0), Point3d(150, middle.y, 0));
    // Crosses the dimension line at (30, 20), well to the side of the text in the middle, and must
    // be met without the text taking part.
    const cad::Line acrossLine(Point3d(30, 10, 0), Point3d(30, middle.y - 1e-3, 0));
    struct Case {
        const cad::Line* probe;
        bool withText;
        bool met;
    };
    for (const Case& c : {Case{&throughText, false, false}, Case{&throughText, true, true},
                          Case{&acrossLine, false, true}}) {
        cad::Point3dArray points;
        CDimensionUtil::IntersectWith(dimension, c.probe, points, c.withText);
        EXPECT_EQ(!points.empty(), c.met) << c.withText;
    }
}
