/*
 * Checks where CLabelUtil puts a label and how it turns it: along a segment, along or on a
 * direction, at a polar offset, and beside a box. SetUp makes the layer and the text style and
 * measures kText once, and the tests build the expected insertion points from that width and
 * height instead of fixed numbers. An added text goes through placed(), which checks the
 * properties labels share and hands back position and rotation for the test to compare.
 */
#include "appcommon/CLabelUtil.h"

#include "common/drawing/BlockTestSupport.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "common/drawing/CTextUtil.h"

#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

using cad::Point3d;
using cad::Vector3d;

namespace {

constexpr double kHeight = 3.0;
constexpr double kWidthFactor = 0.8;
// Differs from colour 1, which SetUp gives the layer, so the check in placed() shows that the
// colour is set on the text itself.
constexpr int kColor = 3;
const std::wstring kText = L"WDZN-YJY-4x25";
const std::wstring kLayer = L"LABEL";

class CLabelUtilTest : public BlockTest {
protected:
    void SetUp() override
    {
        BlockTest::SetUp();
        CLayerUtil::Add(kLayer.c_str(), 1, db());
        style_ = CTextStyleUtil::Add(L"LABELS", L"txt.shx", L"gbcbig.shx", 1.0, db());
        // Must use the same height, width factor and style as the labels, since the expected
        // positions are worked out from this size.
        CTextUtil::GetTextHeightAndWidth(kText.c_str(), kHeight, kWidthFactor, style_, width_, height_);
        // With a size of zero the centring checks would pass without any centring. Above 10 the
        // text is also longer than the level and upright segments below, so its start lies beyond
        // their ends.
        ASSERT_GT(width_, 10.0);
        ASSERT_GT(height_, 0.0);
    }

    // The text added, checked for what every label carries.
    struct Placed {
        Point3d position;
        double rotation = 0.0;
    };
    Placed placed(cad::ObjectId id) const
    {
        cad::ObjectGuard<cad::Text> text(id, cad::OpenMode::forRead);
        EXPECT_TRUE(text);
        // ASSERT cannot be used in a function that returns a value, so a text that does not open
        // is reported above and an empty result returned.
        if (!text)
            return {};
        EXPECT_EQ(text->textString(), kText);
        EXPECT_DOUBLE_EQ(text->height(), kHeight);
        EXPECT_DOUBLE_EQ(text->widthFactor(), kWidthFactor);
        EXPECT_EQ(text->textStyle(), style_);
        EXPECT_EQ(text->colorIndex(), kColor);
        EXPECT_EQ(text->layer(), kLayer);
        return {text->position(), text->rotation()};
    }
    static void expectNear(const Point3d& actual, const Point3d& expected)
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-9);
        EXPECT_NEAR(actual.y, expected.y, 1e-9);
        EXPECT_NEAR(actual.z, expected.z, 1e-9);
    }
    cad::ObjectId alongSegment(const Point3d& start, const Point3d& end, double offset,
                               const std::wstring& text = kText) const
    {
        return CLabelUtil::AddLabelAlongSegment(text, start, end, offset, kHeight, kWidthFactor, style_, kColor,
                                                kLayer);
    }
    std::size_t entityCount() const { return CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size(); }

    cad::ObjectId style_;
    double width_ = 0.0;
    double height_ = 0.0;
};

// Text rotations are in radians; the cases are written in degrees and multiplied by this.
constexpr double kDegree = std::numbers::pi / 180.0;

TEST_F(CLabelUtilTest, SegmentLabelsAreCentredAndReadFromLeftToRight)
{
    const double offset = 1.5;
    struct Case {
        Point3d start, end;
        double rotationDegrees;
        // Where the insertion point lies: the middle moved back by half the
        // width along the reading direction and by the offset to its left.
        Point3d position;
    };
    // Half the width, the distance from the middle of the segment back to the start of the text.
    const double w = width_ / 2;
    const double diagonal = std::sqrt(0.5);
    // The first two cases run in opposite directions and give the same label, as text reading
    // right to left is turned round. Upright segments keep their direction: downwards the text
    // reads at 270 degrees, its left is +x, and moving back by w raises the start to 5 + w. The
    // last case is turned round to 45 degrees, where back and left both have parts of sqrt(0.5) in
    // x and y; its elevation 4 is kept.
    const Case cases[] = {
        {Point3d(0, 0, 0), Point3d(10, 0, 0), 0, Point3d(5 - w, offset, 0)},
        {Point3d(10, 0, 0), Point3d(0, 0, 0), 0, Point3d(5 - w, offset, 0)},
        {Point3d(0, 0, 0), Point3d(0, 10, 0), 90, Point3d(-offset, 5 - w, 0)},
        {Point3d(0, 10, 0), Point3d(0, 0, 0), 270, Point3d(offset, 5 + w, 0)},
        {Point3d(10, 10, 4), Point3d(0, 0, 4), 45,
         Point3d(5 - (w + offset) * diagonal, 5 - (w - offset) * diagonal, 4)},
    };
    for (const Case& c : cases) {
        const Placed label = placed(alongSegment(c.start, c.end, offset));
        expectNear(label.position, c.position);
        // The tight tolerance also rules out a full turn: a level label must have rotation 0, not
        // 2 pi.
        EXPECT_NEAR(label.rotation, c.rotationDegrees * kDegree, 1e-12);
    }
}

TEST_F(CLabelUtilTest, AnEmptyTextAddsNothing)
{
    EXPECT_TRUE(alongSegment(Point3d(0, 0, 0), Point3d(10, 0, 0), 1.0, L"").isNull());
    EXPECT_TRUE(CLabelUtil::AddLabelOnDirection(L"", Point3d(), Vector3d(1, 0, 0), 1.0, kHeight, kWidthFactor, style_,
                                                kColor, kLayer)
                    .isNull());
    EXPECT_EQ(entityCount(), 0u);
}

TEST_F(CLabelUtilTest, DirectionLabelsAreCentredOnThePointOrTheirBaseLine)
{
    // Along a direction the text's middle lies on the point before the
    // offset; on a direction its base line does.
    const Vector3d left(-2, 0, 0);
    // The direction has length 2 and points left, yet the text moves up by exactly 2.0. So its
    // length does not scale the offset, and it is turned to read left to right first; otherwise
    // the offset would go down. The base line ends at 30 - height_ / 2 + 2.
    expectNear(placed(CLabelUtil::AddLabelAlongDirection(kText, Point3d(20, 30, 1), left, 2.0, kHeight, kWidthFactor,
                                                         style_, kColor, kLayer))
                   .position,
               Point3d(20 - width_ / 2, 30 - height_ / 2 + 2.0, 1));
    // No half height is taken off here, so the base line lies at 30 + 2 = 32.
    expectNear(placed(CLabelUtil::AddLabelOnDirection(kText, Point3d(20, 30, 1), left, 2.0, kHeight, kWidthFactor,
                                                      style_, kColor, kLayer))
                   .position,
               Point3d(20 - width_ / 2, 32, 1));
}

TEST_F(CLabelUtilTest, APolarOffsetCentresTheTextThere)
{
    // 90 degrees and distance 5 lead from (10, 10) to (10, 15), and the text is centred there both
    // ways. The angle only finds the point; the text stays level.
    const Placed label = placed(CLabelUtil::AddLabelAtPolarOffset(Point3d(10, 10, 2), 90 * kDegree, 5.0, kText,
                                                                  kHeight, kWidthFactor, style_, kColor, kLayer));
    expectNear(label.position, Point3d(10 - width_ / 2, 15 - height_ / 2, 2));
    EXPECT_EQ(label.rotation, 0.0);
    // No centring here: the point given is the insertion point itself.
    expectNear(placed(CLabelUtil::AddColoredText(Point3d(1, 2, 3), kText, kHeight, kWidthFactor, style_, kColor,
                                                 kLayer))
                   .position,
               Point3d(1, 2, 3));
}

TEST_F(CLabelUtilTest, BoxLabelsStandAtTheGapBesideEachSide)
{
    const cad::Extents3d box(Point3d(100, 50, 0), Point3d(140, 70, 0));
    const double gap = 2.0;
    struct Case {
        int side;
        Point3d position;
    };
    // The box is 40 by 20 with its middle at (120, 60). Above, the base line is at 70 + 2 = 72;
    // below, the height comes off as well, 50 - 2 - height_, so that the top of the text keeps the
    // gap. A side outside 0 to 3 puts the insertion point on the middle of the box, without
    // centring.
    const Case cases[] = {
        {0, Point3d(120 - width_ / 2, 72, 0)},
        {1, Point3d(120 - width_ / 2, 48 - height_, 0)},
        // Left: the text ends at the gap, vertically centred on the box.
        {2, Point3d(98 - width_, 60 - height_ / 2, 0)},
        {3, Point3d(142, 60 - height_ / 2, 0)},
        {7, Point3d(120, 60, 0)},
    };
    for (const Case& c : cases) {
        const Placed label = placed(CLabelUtil::AddLabelBesideExtents(box, kText, c.side, gap, kHeight, kWidthFactor,
                                                                      style_, kColor, kLayer));
        expectNear(label.position, c.position);
        EXPECT_EQ(label.rotation, 0.0);
    }
    // The same text for a pen: in no drawing, placed and set the same.
    const std::size_t drawn = entityCount();
    for (const Case& c : cases) {
        // The caller owns this text, as no database does, so the unique_ptr deletes it. The call
        // takes no layer.
        const std::unique_ptr<cad::Text> label(
            CLabelUtil::NewLabelBesideExtents(box, kText, c.side, gap, kHeight, kWidthFactor, style_, kColor));
        EXPECT_FALSE(label->isDatabaseResident());
        expectNear(label->position(), c.position);
        EXPECT_EQ(label->rotation(), 0.0);
        EXPECT_EQ(label->textString(), kText);
        EXPECT_DOUBLE_EQ(label->height(), kHeight);
        EXPECT_DOUBLE_EQ(label->widthFactor(), kWidthFactor);
        EXPECT_EQ(label->textStyle(), style_);
        EXPECT_EQ(label->colorIndex(), kColor);
    }
    EXPECT_EQ(entityCount(), drawn);
}

TEST_F(CLabelUtilTest, CircledNumbersAreNotAvailable)
{
    // Only a message appears and nothing is drawn, whatever number and layer are passed.
    CLabelUtil::AddCircleLabel(Point3d(1, 1, 0), 3, kLayer, 100);
    EXPECT_EQ(messageBoxes(), (std::vector<std::wstring>{L"未实现圆圈标注"}));
    EXPECT_EQ(entityCount(), 0u);
}

} // namespace
