/*
 * Checks how labels with {upper^lower} markup are cut into runs, measured and drawn. GetUnitTexts
 * does the cutting, and the drawing forms then place each run after the one before, with small
 * texts stacked at the same position along the run. Drawn texts are read from the
 * WorldDrawRecorder, which also gives the reference for the form that makes entities. Widths
 * depend on the font, so they are measured with Width() at run time and not written as numbers.
 */
#include "DrawingTestFixture.h"
#include "WorldDrawRecorder.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "common/drawing/CTextUtil.h"
#include "common/drawing/CWorldDrawUtil.h"
#include "common/geometry/CMathUtil.h"

#include "host/database/entities/Text.h"
#include "host/gi/GiTextStyle.h"

#include <memory>

namespace {

// A plain copy of the three strings of a UnitText, with the comparison and printing that gtest
// needs to show two lists of runs.
struct TextRun {
    std::wstring text, upper, lower;
};

std::vector<TextRun> Runs(const std::wstring& text)
{
    std::vector<TextRun> runs;
    for (const UnitText& u : CWorldDrawUtil::GetUnitTexts(text))
        runs.push_back({u.m_strText, u.m_strUpperText, u.m_strLowerText});
    return runs;
}

bool operator==(const TextRun& a, const TextRun& b) { return a.text == b.text && a.upper == b.upper && a.lower == b.lower; }

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of TextRun.
// X{2^3} prints as [X|^][|2^3].
void PrintTo(const TextRun& r, std::ostream* os)
{
    *os << "[" << cad::toUtf8(r.text) << "|" << cad::toUtf8(r.upper) << "^" << cad::toUtf8(r.lower) << "]";
}

// Measures with width factor 1.0 and a null style id, so it is comparable only with calls that use
// the same two values. The measured height is dropped.
double Width(const std::wstring& text, double height)
{
    double width = 0, textHeight = 0;
    CTextUtil::GetTextHeightAndWidth(text.c_str(), height, 1.0, cad::ObjectId(), width, textHeight);
    return width;
}

} // namespace

TEST(CWorldDrawTextRunsTest, MarkupBlocksCutTheTextIntoRuns)
{
    struct Case {
        std::wstring text;
        std::vector<TextRun> runs;
    };
    // There is at least one run, even for an empty text, and a block at the very end is followed
    // by an empty run. {^} cuts the text but gives no run of its own, braces without ^ stay plain
    // text, and a block ends at the first } after its ^, so {b}^c} has the upper text "b}".
    const std::vector<Case> cases = {
        {L"abc", {{L"abc", L"", L""}}},
        {L"", {{L"", L"", L""}}},
        {L"{a^b}", {{L"", L"a", L"b"}, {L"", L"", L""}}},
        {L"X{2^3}Y", {{L"X", L"", L""}, {L"", L"2", L"3"}, {L"Y", L"", L""}}},
        {L"A{^}B", {{L"A", L"", L""}, {L"B", L"", L""}}},
        {L"A{^2}", {{L"A", L"", L""}, {L"", L"", L"2"}, {L"", L"", L""}}},
        {L"A{bc}", {{L"A{bc}", L"", L""}}},
        {L"A{b}^c}d", {{L"A", L"", L""}, {L"", L"b}", L"c"}, {L"d", L"", L""}}},
        {L"电缆{2^1}-{^3}", {{L"电缆", L"", L""}, {L"", L"2", L"1"}, {L"-", L"", L""}, {L"", L"", L"3"}, {L"", L"", L""}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Runs(c.text), c.runs) << cad::toUtf8(c.text);
}

class CWorldDrawTextTest : public DrawingTest {
protected:
    WorldDrawRecorder wd;
};

TEST_F(CWorldDrawTextTest, SmallTextsStackAtTheRunPosition)
{
    CWorldDrawUtil::DrawTextWithSubScript(&wd, L"{A^B}{^C}{D^}", cad::ObjectId(), cad::Point3d(0, 0, 0), 10.0, 0.8,
                                          0.25, 1e-8);
    // Two texts from {A^B} and one from each of the other blocks; the empty parts and the empty
    // last run draw nothing.
    ASSERT_EQ(wd.texts.size(), 4u);
    // The upper text's top meets the full text's top: raised by h - hs.
    EXPECT_EQ(wd.texts[0].text, L"A");
    // The small height is 10 * 0.25 = 2.5, so the upper text is raised by 10 - 2.5 = 7.5.
    EXPECT_NEAR(wd.texts[0].position.y, 7.5, 1e-9);
    EXPECT_DOUBLE_EQ(wd.texts[0].height, 2.5);
    EXPECT_DOUBLE_EQ(wd.texts[0].xScale, 0.8);
    EXPECT_EQ(wd.texts[1].text, L"B");
    EXPECT_EQ(wd.texts[1].position, wd.texts[0].position - cad::Vector3d(0, 7.5, 0));
    // An empty upper part draws only the lower text, on the baseline; an
    // empty lower part only the raised upper one.
    EXPECT_EQ(wd.texts[2].text, L"C");
    EXPECT_NEAR(wd.texts[2].position.y, 0.0, 1e-12);
    EXPECT_EQ(wd.texts[3].text, L"D");
    EXPECT_NEAR(wd.texts[3].position.y, 7.5, 1e-9);
    for (const WorldDrawRecorder::Text& t : wd.texts) {
        EXPECT_EQ(t.direction, cad::Vector3d::kXAxis); // a rotation of 1e-8 is none
        EXPECT_FALSE(t.raw);
        EXPECT_EQ(t.length, -1);
    }
}

TEST_F(CWorldDrawTextTest, NarrowRunsAdvanceOneAndAHalfTimesTheirWidth)
{
    // "1" at small size is narrower than the small height 2.5; "WWWW" is not.
    const double narrow = Width(L"1", 10.0) * 0.25;
    const double wide = Width(L"WWWW", 10.0) * 0.25;
    // These two hold the premise of the test: with a font that breaks it, the positions below
    // would check the wrong branch.
    ASSERT_LT(narrow, 2.5);
    ASSERT_GT(wide, 2.5);
    // The width of a stacked run is that of its wider part.
    EXPECT_DOUBLE_EQ(CWorldDrawUtil::GetUnitTextWidth(UnitText(L"", L"1", L"WWWW"), cad::ObjectId(), 10, 1, 0.25), wide);

    CWorldDrawUtil::DrawTextWithSubScript(&wd, L"{1^}X{WWWW^}Y", cad::ObjectId(), cad::Point3d(5, 0, 0), 10.0, 1.0,
                                          0.25, 0.0);
    ASSERT_EQ(wd.texts.size(), 4u);
    // "1" is narrower than 2.5, so X starts 1.5 times its width after x = 5; WWWW further on
    // advances by its plain width.
    EXPECT_NEAR(wd.texts[1].position.x, 5 + 1.5 * narrow, 1e-9);
    EXPECT_NEAR(wd.texts[2].position.x, wd.texts[1].position.x + Width(L"X", 10.0), 1e-9);
    EXPECT_NEAR(wd.texts[3].position.x, wd.texts[2].position.x + wide, 1e-9);

    // The minimum width is the plain sum, without the widening.
    EXPECT_NEAR(CWorldDrawUtil::GetTextMinWidth(L"{1^}X{WWWW^}Y", cad::ObjectId(), 10.0, 1.0, 0.25),
                narrow + Width(L"X", 10.0) + wide + Width(L"Y", 10.0), 1e-9);
}

TEST_F(CWorldDrawTextTest, RotatedLabelsRunAlongTheirRotation)
{
    CWorldDrawUtil::DrawTextWithSubScript(&wd, L"AB{2^}", cad::ObjectId(), cad::Point3d(0, 0, 0), 4.0, 1.0, 0.5,
                                          CMathUtil::PI() / 2);
    ASSERT_EQ(wd.texts.size(), 2u);
    EXPECT_NEAR(wd.texts[0].direction.y, 1.0, 1e-12);
    // Raised perpendicular to the run: to negative x for a run going up.
    EXPECT_NEAR(wd.texts[1].position.x, -2.0, 1e-9);
    // Turned by a quarter, the advance past "AB" goes into y. The raise to x = -2 is 4 - 4 * 0.5.
    EXPECT_NEAR(wd.texts[1].position.y, Width(L"AB", 4.0), 1e-9);
}

TEST_F(CWorldDrawTextTest, EntityFormMakesOneTextPerPiece)
{
    CLayerUtil::Add(L"标注", 1, db());
    const cad::ObjectId layer = CLayerUtil::GetLayerId(L"标注", db());
    std::vector<cad::Entity*> entities;
    CWorldDrawUtil::DrawTextWithSubScript(L"BV{3^2}", cad::ObjectId(), layer, 3, cad::Point3d(1, 2, 0), 10.0, 0.7, 0.25,
                                          0.3, entities);
    // The same label through the drawing form; the pieces of both forms must agree one by one, in
    // the same order.
    CWorldDrawUtil::DrawTextWithSubScript(&wd, L"BV{3^2}", cad::ObjectId(), cad::Point3d(1, 2, 0), 10.0, 0.7, 0.25,
                                          0.3);
    ASSERT_EQ(entities.size(), 3u);
    ASSERT_EQ(wd.texts.size(), 3u);
    for (std::size_t i = 0; i < entities.size(); ++i) {
        // The entities are in no database, so the caller owns them and must delete them.
        std::unique_ptr<cad::Entity> owned(entities[i]);
        const auto* text = cad::Text::cast(owned.get());
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(text->isDatabaseResident());
        EXPECT_EQ(text->textString(), wd.texts[i].text);
        EXPECT_TRUE(text->position().isEqualTo(wd.texts[i].position));
        EXPECT_DOUBLE_EQ(text->height(), wd.texts[i].height);
        EXPECT_DOUBLE_EQ(text->widthFactor(), 0.7);
        EXPECT_DOUBLE_EQ(text->rotation(), 0.3);
        EXPECT_EQ(text->colorIndex(), 3);
        EXPECT_EQ(text->layerId(), layer);
    }
    EXPECT_EQ(wd.texts[1].text, L"3"); // upper before lower

    const std::size_t before = CDwgDatabaseUtil::GetEntityCount(db());
    // Without a list to fill, the same call adds its three texts to the drawing itself.
    CWorldDrawUtil::DrawTextWithSubScript(L"BV{3^2}", cad::ObjectId(), layer, 3, cad::Point3d(1, 2, 0), 10.0, 0.7, 0.25,
                                          0.3);
    EXPECT_EQ(CDwgDatabaseUtil::GetEntityCount(db()), before + 3);
}

TEST_F(CWorldDrawTextTest, InsertPointCentresTheGlyphsBetweenBottomAndTop)
{
    for (const std::wstring text : {L"Ag", L"ABC", L"设备"}) {
        // The result is a baseline: the middle of the glyph box, taken relative to it, must land
        // on (10 + 30) / 2 = 20. Texts with and without a descender therefore get different
        // values.
        const double y = CWorldDrawUtil::GetTextInsertPointY(text, cad::ObjectId(), 5.0, 0.8, 10.0, 30.0);
        cad::GiTextStyle style;
        // Style id, height and width factor must match the call above, or the box measured here
        // belongs to another text.
        CTextStyleUtil::GetAcGiTextStyle(cad::ObjectId(), 5.0, 0.8, style);
        cad::Point2d low, high;
        style.extentsBox(text, true, low, high);
        EXPECT_NEAR(y + (low.y + high.y) / 2, 20.0, 1e-9) << cad::toUtf8(text);
    }
}
