/*
 * Tests the drawing of table titles, each a text with one or two rules, and the free helpers for
 * colours, characters, buffers and spacing. The title tests derive the expected coordinates from
 * the text height h and the measured text width, then compare them with the posted entities. The
 * order of the returned ids matters: above a table the rules come before the text, while at a
 * point the text comes first. The helper tests need no drawing and run without the fixture.
 */
#include "DrawingTestFixture.h"

#include "common/drawing/CDwgTableUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CTextUtil.h"
#include "common/drawing/TableDrawingHelpers.h"

#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"
#include "host/editor/CoordinateSystems.h"
#include "host/platform/CodePage.h"

#include <cmath>
#include <numbers>

namespace {

struct Rule {
    cad::Point3d start, end;
    double width;
};

// Reads a rule back as its two end points and its constant width, and also checks that the
// polyline has just two vertices.
Rule RuleOf(cad::ObjectId id)
{
    cad::ObjectGuard<cad::Polyline> pline(id, cad::OpenMode::forRead);
    // An ASSERT macro returns without a value and so cannot be used in a function returning a
    // Rule; the failure is recorded here and a zeroed rule handed back.
    EXPECT_TRUE(pline);
    Rule rule{};
    if (!pline)
        return rule;
    EXPECT_EQ(pline->numVerts(), 2u);
    pline->getPointAt(0, rule.start);
    pline->getPointAt(1, rule.end);
    pline->getConstantWidth(rule.width);
    return rule;
}

void ExpectXY(const cad::Point3d& p, double x, double y)
{
    EXPECT_NEAR(p.x, x, 1e-6);
    EXPECT_NEAR(p.y, y, 1e-6);
}

} // namespace

class CDwgTableUtilTest : public DrawingTest {
protected:
    // The title's measured width (the glyph box, as the title is laid out).
    static double TitleWidth(const std::wstring& title, double h)
    {
        // Height and bottom are required outputs of the call that the tests have no use for.
        double width = 0, height = 0, bottom = 0;
        CTextUtil::GetTextHeightAndWidth(title.c_str(), h, 0.7, cad::ObjectId(), width, height, bottom);
        return width;
    }
};

TEST_F(CDwgTableUtilTest, TitleAboveATableIsCentredOnIt)
{
    CLayerUtil::Add(L"TABLE", 3, db());
    const std::wstring title = L"监控设备分配表";
    const double h = 1120, w = TitleWidth(title, h), tableWidth = 40000;
    const cad::ObjectIdArray ids =
        CDwgTableUtil::DrawTitle(cad::Point3d(100, 200, 0), tableWidth, title, h, 0.7, cad::ObjectId(), false, 0.3,
                                 L"TABLE");
    ASSERT_EQ(ids.size(), 3u);
    // A rule overhangs the text by 0.8h at each end, so its length is w + 2 * 896 = w + 1792 for h
    // = 1120. Half of what remains of the table width goes to the left of it.
    const double start = 100 + (tableWidth - w - 2 * 0.8 * h) / 2;
    const Rule thin = RuleOf(ids[0]), thick = RuleOf(ids[1]);
    // Heights above the corner are multiples of 0.15h: the thin rule at 168, the thick one at 336
    // and the text at 504.
    ExpectXY(thin.start, start, 200 + 168);
    ExpectXY(thin.end, start + w + 1792, 200 + 168);
    EXPECT_DOUBLE_EQ(thin.width, 0.0);
    ExpectXY(thick.start, start, 200 + 336);
    ExpectXY(thick.end, start + w + 1792, 200 + 336);
    EXPECT_DOUBLE_EQ(thick.width, 0.3);

    cad::ObjectGuard<cad::Text> text(ids[2], cad::OpenMode::forRead);
    ASSERT_TRUE(text);
    ExpectXY(text->position(), start + 0.8 * h, 200 + 504);
    EXPECT_EQ(text->textString(), title);
    EXPECT_DOUBLE_EQ(text->height(), h);
    EXPECT_DOUBLE_EQ(text->widthFactor(), 0.7);
    EXPECT_EQ(text->layer(), L"TABLE");
}

TEST_F(CDwgTableUtilTest, SingleLineLeavesOutOnlyTheThinRule)
{
    const std::wstring title = L"A much wider title than its table";
    const cad::ObjectIdArray both =
        CDwgTableUtil::DrawTitle(cad::Point3d(0, 0, 0), 10, title, 5, 0.7, cad::ObjectId(), false, 0.5, nullptr);
    const cad::ObjectIdArray single =
        CDwgTableUtil::DrawTitle(cad::Point3d(0, 0, 0), 10, title, 5, 0.7, cad::ObjectId(), true, 0.5, nullptr);
    ASSERT_EQ(single.size(), 2u);
    // With both rules the thick one is second, with a single line it comes first; every index
    // after the thin rule moves down by one.
    const Rule a = RuleOf(both[1]), b = RuleOf(single[0]);
    ExpectXY(b.start, a.start.x, a.start.y);
    ExpectXY(b.end, a.end.x, a.end.y);
    // The title is wider than the table: the rule starts before the corner.
    EXPECT_LT(a.start.x, 0.0);
    cad::ObjectGuard<cad::Text> text(single[1], cad::OpenMode::forRead);
    ASSERT_TRUE(text);
}

TEST_F(CDwgTableUtilTest, TitleAtAPointIsUnderlinedByBothRules)
{
    const std::wstring title = L"图例";
    const double h = 10, w = TitleWidth(title, h);
    const cad::ObjectIdArray ids =
        CDwgTableUtil::DrawTitle(cad::Point3d(50, 50, 0), title, h, 0.7, cad::ObjectId(), false, 1.0, nullptr);
    ASSERT_EQ(ids.size(), 3u);
    cad::ObjectGuard<cad::Text> text(ids[0], cad::OpenMode::forRead);
    ExpectXY(text->position(), 50, 50);
    const Rule thin = RuleOf(ids[1]), thick = RuleOf(ids[2]);
    // The overhang is 0.8 * 10 = 8 on both sides of the text, so the rules run from 42 to 58 + w.
    // They lie 0.3h and 0.15h below the insertion point, at 47 and 48.5.
    ExpectXY(thin.start, 42, 47);
    ExpectXY(thin.end, 58 + w, 47);
    ExpectXY(thick.start, 42, 48.5);
    ExpectXY(thick.end, 58 + w, 48.5);
}

TEST_F(CDwgTableUtilTest, TitlesRunAlongTheUserXAxis)
{
    const double a = std::numbers::pi / 6;
    // Turning about the origin leaves the corner (0, 0, 0) where it is, so only directions differ
    // between user and world coordinates.
    ASSERT_TRUE(cad::setCurrentUcs(cad::Matrix3d::rotation(a, cad::Vector3d::kZAxis)));
    const cad::ObjectIdArray ids =
        CDwgTableUtil::DrawTitle(cad::Point3d(0, 0, 0), 100, L"Title", 5, 0.7, cad::ObjectId(), false, 0.5, nullptr);
    ASSERT_EQ(ids.size(), 3u);
    cad::ObjectGuard<cad::Text> text(ids[2], cad::OpenMode::forRead);
    EXPECT_NEAR(text->rotation(), a, 1e-9);
    const Rule thick = RuleOf(ids[1]);
    EXPECT_NEAR(std::atan2(thick.end.y - thick.start.y, thick.end.x - thick.start.x), a, 1e-9);
    // The rules lie on the table's side of the title: 0.3h from the
    // corner's line, across the direction.
    const cad::Vector3d toRule = thick.start - cad::Point3d(0, 0, 0);
    // Projects the offset on the unit vector (-sin a, cos a), square to the title's direction;
    // with h = 5 the distance is 0.3 * 5 = 1.5.
    EXPECT_NEAR(-toRule.x * std::sin(a) + toRule.y * std::cos(a), 1.5, 1e-9);
}

TEST(TableDrawingHelpersTest, ColourIndexesFromByBlockToByLayer)
{
    for (int index : {0, 7, 256})
        EXPECT_TRUE(IsValidColorIndex(index)) << index;
    for (int index : {257, -1, -256})
        EXPECT_FALSE(IsValidColorIndex(index)) << index;
}

TEST(TableDrawingHelpersTest, LeadingCharactersKeepEveryScript)
{
    EXPECT_EQ(GetLeadingCharacters(L"设备表", 1), L"设");
    EXPECT_EQ(GetLeadingCharacters(L"€ 5", 1), L"€");
    EXPECT_EQ(GetLeadingCharacters(L"한국어", 2), L"한국");
    // U+1F600 takes two units where wchar_t has 16 bits, and it still has to count as one
    // character and stay whole.
    EXPECT_EQ(GetLeadingCharacters(L"\U0001F600x", 1), L"\U0001F600");
    EXPECT_EQ(GetLeadingCharacters(L"ab", 5), L"ab");

    std::vector<std::wstring> characters{L"kept"};
    // Characters are appended to what the vector already holds, so a caller that wants only the
    // new ones clears it first.
    SplitIntoCharacters(L"配线架", characters);
    EXPECT_EQ(characters, (std::vector<std::wstring>{L"kept", L"配", L"线", L"架"}));
    characters.clear();
    SplitIntoCharacters(L"한\U0001F600", characters);
    EXPECT_EQ(characters, (std::vector<std::wstring>{L"한", L"\U0001F600"}));
}

TEST(TableDrawingHelpersTest, BufferConversionsWriteWholeTextsOrNothing)
{
    wchar_t wide[4] = {L'x', L'x', L'x', L'x'};
    // The size counts the terminator: "abcd" needs five places and leaves the buffer untouched,
    // while "abc" fills the four exactly.
    EXPECT_FALSE(CopyWideString(L"abcd", wide, 4));
    EXPECT_EQ(wide[0], L'x');
    EXPECT_TRUE(CopyWideString(L"abc", wide, 4));
    EXPECT_EQ(std::wstring(wide), L"abc");
    EXPECT_EQ(GetWideStringLength(wide), 3u);
    EXPECT_EQ(GetWideStringLength(nullptr), 0u);

    char bytes[8] = {};
    // The last argument limits the result to one character, but the room is checked for the whole
    // text: 2 + 2 + 1 + 1 bytes and the terminator make 7, which fits into 8.
    EXPECT_TRUE(WideToOem(L"设备AB", bytes, sizeof bytes, 1));
    EXPECT_EQ(cad::fromAnsi(bytes), L"设");
    EXPECT_FALSE(WideToOem(L"设备设备", bytes, sizeof bytes, 1)); // 8 bytes and the terminator do not fit

    wchar_t back[3];
    const std::string ansi = cad::toAnsi(L"配线");
    EXPECT_TRUE(ClearAndConvertAnsiToWide(ansi.c_str(), back, 3));
    EXPECT_EQ(std::wstring(back), L"配线");
    // Three characters and the terminator need four places, one more than the buffer has.
    EXPECT_FALSE(ConvertAnsiToWide(cad::toAnsi(L"配线架").c_str(), back, 3));
}

TEST(TableDrawingHelpersTest, SpacingValuesAreSharedByTheProcess)
{
    EXPECT_DOUBLE_EQ(GetTableConstantMargin(), 0.3);
    EXPECT_DOUBLE_EQ(GetTableConstantRowBlankSpacing(), 0.3);
    SetTableConstantMargin(0.5);
    SetTableConstantRowBlankSpacing(0.1);
    EXPECT_DOUBLE_EQ(GetTableConstantMargin(), 0.5);
    EXPECT_DOUBLE_EQ(GetTableConstantRowBlankSpacing(), 0.1);
    // Both values outlive this test, so the defaults are put back for whatever runs later in the
    // same process.
    SetTableConstantMargin(0.3);
    SetTableConstantRowBlankSpacing(0.3);
}
