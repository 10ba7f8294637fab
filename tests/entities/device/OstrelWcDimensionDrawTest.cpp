#include "LabelTestSupport.h"

#include "common/drawing/CTextStyleUtil.h"
#include "common/geometry/CMathUtil.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"
#include "host/editor/CoordinateSystems.h"
#include "host/geometry/Matrix3d.h"

#include <cmath>
#include <memory>

namespace {

struct LabelPieces {
    std::vector<std::unique_ptr<cad::Entity>> owned;
    std::vector<cad::Polyline*> polylines;
    std::vector<cad::Text*> texts;
};

LabelPieces Exploded(const OstrelWcDimension& label)
{
    cad::EntityArray set;
    EXPECT_EQ(label.explode(set), cad::Status::ok);
    LabelPieces pieces;
    for (cad::Entity* entity : set) {
        pieces.owned.emplace_back(entity);
        if (auto* polyline = cad::Polyline::cast(entity))
            pieces.polylines.push_back(polyline);
        if (auto* text = cad::Text::cast(entity))
            pieces.texts.push_back(text);
    }
    return pieces;
}

} // namespace

// The rows of a default label: the top one m above the shelf, the bottom
// one's top m below it (m = 0.15 h = 0.525).
TEST_F(LabelTest, RowsStackAboveAndBelowTheShelf)
{
    OstrelWcDimension label({-10, -10, 0}, {0, 0, 0}, 10, 3.5, 0.7, OstrelWcDimension::kStartEnd, cad::ObjectId(),
                            true, {Plain(L"AB")}, {Plain(L"CD")});
    const LabelDrawRecorder drawn = Draw(label);
    ASSERT_EQ(drawn.polylines.size(), 1u);
    EXPECT_EQ(drawn.polylines[0].points, (cad::Point3dArray{{-10, -10, 0}, {0, 0, 0}, {10, 0, 0}}));
    ASSERT_EQ(drawn.texts.size(), 2u);
    EXPECT_TRUE(drawn.texts[0].position.isEqualTo({0.525, 0.525, 0}, kCableTol));
    EXPECT_TRUE(drawn.texts[1].position.isEqualTo({0.525, -4.025, 0}, kCableTol));
    EXPECT_EQ(drawn.texts[0].text, L"AB");
    EXPECT_FALSE(drawn.texts[0].raw);
    EXPECT_EQ(drawn.texts[0].height, 3.5);
    EXPECT_EQ(drawn.texts[0].xScale, 0.7);

    // Several top rows: the first is the top-most, pitch m + h.
    label.SetDimensionItems({Plain(L"1"), Plain(L"2"), Plain(L"3")}, {Plain(L"4"), Plain(L"5")});
    const LabelDrawRecorder rows = Draw(label);
    const double pitch = kMargin + kHeight;
    const double ys[] = {kMargin + 2 * pitch, kMargin + pitch, kMargin, -pitch, -2 * pitch};
    ASSERT_EQ(rows.texts.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(rows.texts[i].position.y, ys[i], 1e-12) << i;
}

// A shelf pointing left in the world UCS reads backwards from its far end,
// the rows written left to right; at the start end each row ends m before
// the elbow.
TEST_F(LabelTest, ShelfPointingLeftReadsFromItsFarEnd)
{
    const std::wstring rows[] = {L"上面一行较长", L"下"};
    OstrelWcDimension label({5, 5, 0}, {0, 0, 0}, 30, 3.5, 0.7, OstrelWcDimension::kStartEnd, cad::ObjectId(), true,
                            {Plain(rows[0])}, {Plain(rows[1])});
    label.SetRotation(kLabelPi);
    const LabelDrawRecorder drawn = Draw(label);
    ASSERT_EQ(drawn.texts.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(drawn.texts[i].direction.isEqualTo(cad::Vector3d::kXAxis, cad::Tol(1e-9, 1e-9)));
        EXPECT_NEAR(drawn.texts[i].position.x + RowWidth(rows[i]), -kMargin, 1e-9) << i;
    }
    EXPECT_NEAR(drawn.texts[0].position.y, kMargin, 1e-9);
    EXPECT_NEAR(drawn.texts[1].position.y, -(kMargin + kHeight), 1e-9);

    // The far-end alignment starts every row m from the far end.
    const LabelDrawRecorder far = [&] {
        OstrelWcDimension other({5, 5, 0}, {0, 0, 0}, 30, 3.5, 0.7, OstrelWcDimension::kTerminalEnd,
                                cad::ObjectId(), true, {Plain(rows[0])}, {Plain(rows[1])});
        other.SetRotation(kLabelPi);
        return Draw(other);
    }();
    EXPECT_NEAR(far.texts[0].position.x, -30 + kMargin, 1e-9);
    EXPECT_NEAR(far.texts[1].position.x, -30 + kMargin, 1e-9);
}

// Which way rows read follows the current UCS while drawing; explode takes
// the rotation as stored.
TEST_F(LabelTest, DrawingReadsTheUcsExplodeTheStoredRotation)
{
    OstrelWcDimension label({-5, -5, 0}, {0, 0, 0}, 20, 3.5, 0.7, OstrelWcDimension::kStartEnd, cad::ObjectId(),
                            true, {Plain(L"行")}, {});
    ASSERT_TRUE(cad::setCurrentUcs(cad::Matrix3d::rotation(kLabelPi, cad::Vector3d::kZAxis, {0, 0, 0})));
    const LabelDrawRecorder drawn = Draw(label);
    ASSERT_EQ(drawn.texts.size(), 1u);
    EXPECT_TRUE(drawn.texts[0].direction.isEqualTo(-cad::Vector3d::kXAxis, cad::Tol(1e-9, 1e-9)));
    const LabelPieces pieces = Exploded(label);
    ASSERT_EQ(pieces.texts.size(), 1u);
    EXPECT_NEAR(pieces.texts[0]->rotation(), 0.0, 1e-12);
    EXPECT_TRUE(pieces.texts[0]->position().isEqualTo({kMargin, kMargin, 0}, kCableTol));
    ASSERT_TRUE(cad::setCurrentUcs(cad::Matrix3d::kIdentity));
    EXPECT_TRUE(Draw(label).texts[0].position.isEqualTo({kMargin, kMargin, 0}, kCableTol));
}

// Right-aligned rows of different widths line up on their right ends, at
// the column's end; centred rows share their middles, whichever way the
// shelf reads.
TEST_F(LabelTest, AlignedRowsLineUpInTheColumnOfTheWidestRow)
{
    const std::vector<std::wstring> texts{L"短", L"2*RVS-2x1.5-15m", L"中等长度"};
    const double column = MeasuredWidth(texts[1]);
    for (const double rotation : {0.0, kLabelPi}) {
        OstrelWcDimension right({0, 0, 0}, {0, 0, 0}, 40, 3.5, 0.7, OstrelWcDimension::kTerminalEnd, cad::ObjectId(),
                                true, {Plain(texts[0]), Plain(texts[1])}, {Plain(texts[2])});
        OstrelWcDimension middle({0, 0, 0}, {0, 0, 0}, 40, 3.5, 0.7, OstrelWcDimension::kMiddle, cad::ObjectId(),
                                 true, {Plain(texts[0]), Plain(texts[1])}, {Plain(texts[2])});
        right.SetRotation(rotation);
        middle.SetRotation(rotation);
        const LabelDrawRecorder rightDrawn = Draw(right), middleDrawn = Draw(middle);
        const bool upright = rotation == 0.0;
        // The column starts m from the elbow (upright) or from the far end.
        const double columnStart = upright ? kMargin : -40 + kMargin;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const double w = RowWidth(texts[i]);
            if (upright) {
                EXPECT_NEAR(rightDrawn.texts[i].position.x + w, columnStart + column, 1e-9) << i;
            }
            EXPECT_NEAR(middleDrawn.texts[i].position.x + w / 2.0, columnStart + column / 2.0, 1e-9)
                << i << " at " << rotation;
        }
    }
}

// Without a lead line the rows gather round the elbow, read upright and
// are drawn raw; centred rows sit on their row point, drawn and exploded.
TEST_F(LabelTest, LabelWithoutLeadLineCentresRowsOnTheirPoints)
{
    const std::wstring row = L"%%c20-穿管";
    OstrelWcDimension label({100, 100, 0}, {50, 20, 0}, 0, 3.5, 0.7, OstrelWcDimension::kMiddle, cad::ObjectId(),
                            false, {Plain(row)}, {Plain(L"下")});
    label.SetRotation(kLabelPi);
    label.setColorIndex(6);
    const LabelDrawRecorder drawn = Draw(label);
    EXPECT_TRUE(drawn.polylines.empty());
    ASSERT_EQ(drawn.texts.size(), 2u);
    const double w = RowWidth(row);
    // The row point is m along the shelf from the elbow, m above it; the
    // row reads along the rotation, centred on it.
    const cad::Point3d rowPoint(50 - kMargin, 20 - kMargin, 0);
    EXPECT_TRUE(drawn.texts[0].position.isEqualTo({rowPoint.x + w / 2.0, rowPoint.y, 0}, cad::Tol(1e-9, 1e-9)));
    EXPECT_TRUE(drawn.texts[0].direction.isEqualTo(-cad::Vector3d::kXAxis, cad::Tol(1e-9, 1e-9)));
    EXPECT_TRUE(drawn.texts[0].raw);
    EXPECT_EQ(drawn.texts[0].length, -1);
    EXPECT_EQ(drawn.texts[0].text, row);

    const LabelPieces pieces = Exploded(label);
    EXPECT_TRUE(pieces.polylines.empty());
    ASSERT_EQ(pieces.texts.size(), 2u);
    EXPECT_TRUE(pieces.texts[0]->position().isEqualTo(drawn.texts[0].position, cad::Tol(1e-9, 1e-9)));
    EXPECT_DOUBLE_EQ(pieces.texts[0]->rotation(), kLabelPi);
    EXPECT_EQ(pieces.texts[0]->colorIndex(), 6);
    EXPECT_EQ(pieces.texts[0]->widthFactor(), 0.7);
    EXPECT_EQ(pieces.texts[0]->height(), 3.5);
}

TEST_F(LabelTest, ExplodeGivesTheOutlineAndRowTextsOnTheLabelsLayerAndColour)
{
    const cad::ObjectId style = CTextStyleUtil::Add(L"标注样式", L"simplex.shx", L"gbcbig.shx", 0.8, db());
    auto* label = new OstrelWcDimension({-5, -5, 7}, {0, 0, 7}, 30, 2.5, 0.8, OstrelWcDimension::kStartEnd, style,
                                        true, {Plain(L"m{2^3}"), Plain(L"上")}, {Plain(L"下")});
    label->setColorIndex(3);
    const cad::ObjectId id = addToModelSpace(db(), label);
    cad::ObjectGuard<OstrelWcDimension> open(id, cad::OpenMode::forRead);
    const LabelPieces pieces = Exploded(*open.operator->());
    ASSERT_EQ(pieces.polylines.size(), 1u);
    const cad::Polyline* outline = pieces.polylines[0];
    EXPECT_EQ(outline->numVerts(), 3u);
    EXPECT_EQ(outline->elevation(), 0.0);
    EXPECT_EQ(outline->colorIndex(), 3);
    EXPECT_EQ(outline->layerId(), open->layerId());
    // "m" and the stacked 2 over 3 make three texts, then one a row.
    ASSERT_EQ(pieces.texts.size(), 5u);
    for (const cad::Text* text : pieces.texts) {
        EXPECT_EQ(text->colorIndex(), 3);
        EXPECT_EQ(text->layerId(), open->layerId());
        EXPECT_EQ(text->textStyle(), style);
        EXPECT_EQ(text->widthFactor(), 0.8);
        EXPECT_EQ(text->position().z, 0.0);
    }
    EXPECT_EQ(pieces.texts[0]->height(), 2.5);
    EXPECT_EQ(pieces.texts[1]->height(), 2.5 * 0.25);
}

// Drawing never writes into the label: one without a style of its own is
// drawn in the drawing's current style, open for read, and keeps none.
TEST_F(LabelTest, LabelWithoutStyleDrawsInTheCurrentStyleAndKeepsNone)
{
    const cad::ObjectId roman = CTextStyleUtil::Add(L"ROMAN", L"simplex.shx", L"gbcbig.shx", 0.8, db());
    ASSERT_EQ(db()->setTextstyle(roman), cad::Status::ok);
    const cad::ObjectId id = addToModelSpace(
        db(), new OstrelWcDimension({0, 0, 0}, {10, 0, 0}, 20, 3.5, 0.7, OstrelWcDimension::kStartEnd,
                                    cad::ObjectId(), true, {Plain(L"上")}, {}));
    cad::ObjectGuard<OstrelWcDimension> label(id, cad::OpenMode::forRead);
    LabelDrawRecorder drawn;
    label->worldDraw(&drawn);
    ASSERT_EQ(drawn.fonts.size(), 1u);
    EXPECT_EQ(drawn.fonts[0], L"simplex.shx");
    EXPECT_TRUE(label->GetTextStyle().isNull());
    EXPECT_FALSE(label->isModified());
    const LabelPieces pieces = Exploded(*label.operator->());
    ASSERT_EQ(pieces.texts.size(), 1u);
    EXPECT_EQ(pieces.texts[0]->textStyle(), roman);
}
