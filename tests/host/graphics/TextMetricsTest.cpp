/*
 * Measures text through GiTextStyle and compares the results with numbers worked out by hand from
 * per-character widths. The tests up to the fixture class need no database: they build a style,
 * often with txtStyle, then ask extents for the advance box or extentsBox for the corners of the
 * ink. Font names are checked by the model that FontModel::forFonts picks. The last test stores a
 * style record first, because GiTextStyle reads it back through its id.
 */
#include "GraphicsFixture.h"

#include "host/database/TextStyleTable.h"
#include "host/database/TextStyleTableRecord.h"
#include "host/gi/FontModel.h"
#include "host/gi/GiTextLayout.h"
#include "host/gi/GiTextStyle.h"

#include <cmath>

using namespace cad;

namespace {

std::string narrow(const std::wstring& w)
{
    std::string s;
    for (wchar_t c : w)
        s += c < 0x80 ? static_cast<char>(c) : '?';
    return s;
}

// With the default size and factor of 1.0, a measured width is the plain sum of the model's
// character widths.
GiTextStyle txtStyle(double size = 1.0, double xScale = 1.0)
{
    return GiTextStyle(L"txt.shx", L"gbcbig.shx", size, xScale);
}

} // namespace

TEST(TextMetrics, AdvanceWidthsFollowCharacterClasses)
{
    // txt model: digit 0.8, upper 0.8, lower 0.7, narrow 0.4, wide 1.0,
    // space 0.6, punctuation 0.6, CJK and full-width forms 1.0 (unit height).
    struct Case {
        std::wstring text;
        double width;
    } cases[] = {
        {L"0234", 3.2},      {L"1", 0.4},          {L"ABC", 2.4},   {L"abc", 2.1},
        {L"il.,'", 2.0},     {L"MW", 2.0},         {L"a b", 2.0},   {L"#-", 1.2},
        {L"电缆", 2.0},      {L"ＡＢ", 2.0},       {L"电缆WC-1", 4.8}, {L"", 0.0},
        {L"\u3000", 1.0},
    };
    const GiTextStyle style = txtStyle();
    // For L"电缆WC-1" the sum is 2 * 1.0 for the CJK pair, then W 1.0, C 0.8, the hyphen 0.6 and the
    // narrow 1 with 0.4, which gives 4.8.
    for (const Case& c : cases) {
        const Point2d box = style.extents(c.text);
        EXPECT_NEAR(box.x, c.width, 1e-12) << narrow(c.text);
        // The height does not depend on the characters: the empty string is also 1.0 high, though
        // its width is 0.
        EXPECT_NEAR(box.y, 1.0, 1e-12) << narrow(c.text);
    }
}

TEST(TextMetrics, HeightAndWidthFactorScale)
{
    const Point2d unit = txtStyle().extents(L"WC-12 桥架");
    const Point2d scaled = txtStyle(2.5, 0.7).extents(L"WC-12 桥架");
    // The width takes both factors, 2.5 * 0.7 = 1.75 times the unit width, while the height takes
    // the size alone.
    EXPECT_NEAR(scaled.x, unit.x * 2.5 * 0.7, 1e-12);
    EXPECT_NEAR(scaled.y, 2.5, 1e-12);

    Point2d mn, mx;
    txtStyle(2.5, 0.7).extentsBox(L"12", false, mn, mx);
    // Ink of "12": from the pen to the end of '2' minus the 0.2 gap.
    EXPECT_NEAR(mn.x, 0.0, 1e-12);
    // The sum in brackets is 1.0, so the ink ends at 1.75.
    EXPECT_NEAR(mx.x, (0.4 + 0.8 - 0.2) * 2.5 * 0.7, 1e-12);
    EXPECT_NEAR(mn.y, 0.0, 1e-12);
    EXPECT_NEAR(mx.y, 2.5, 1e-12);
}

TEST(TextMetrics, ObliqueShiftsInkButNotAdvance)
{
    GiTextStyle upright = txtStyle(2.0);
    GiTextStyle slanted = upright;
    // The angle is given as atan(0.25) so that its tangent is 0.25: ink at height y moves sideways
    // by 0.25 * y.
    slanted.setObliquingAngle(std::atan(0.25));
    EXPECT_NEAR(slanted.extents(L"gyH").x, upright.extents(L"gyH").x, 1e-12);

    Point2d mn0, mx0, mn1, mx1;
    upright.extentsBox(L"gyH", false, mn0, mx0);
    slanted.extentsBox(L"gyH", false, mn1, mx1);
    EXPECT_NEAR(mx1.x - mx0.x, 0.25 * 2.0, 1e-12) << "top leans right by height * tan";
    // mn0.y is negative because g and y have descenders, so the expected shift is negative too,
    // which means to the left.
    EXPECT_NEAR(mn1.x - mn0.x, 0.25 * mn0.y, 1e-12) << "descenders lean left";
    EXPECT_NEAR(mn1.y, mn0.y, 1e-12);
}

TEST(TextMetrics, DescendersReachBelowBaseline)
{
    struct Case {
        std::wstring font;
        std::wstring text;
        // Lowest ink at unit height: 0 without a descender, otherwise 0.3 below the baseline for
        // the shape fonts and 0.25 for Arial.
        double bottom;
    } cases[] = {
        {L"txt.shx", L"abc", 0.0}, {L"txt.shx", L"gap", -0.3}, {L"txt.shx", L"j", -0.3},
        {L"txt.shx", L"电缆", 0.0}, {L"Arial.ttf", L"y", -0.25}, {L"simplex.shx", L"q", -0.3},
    };
    for (const Case& c : cases) {
        Point2d mn, mx;
        GiTextStyle(c.font, L"", 1.0, 1.0).extentsBox(c.text, false, mn, mx);
        EXPECT_NEAR(mn.y, c.bottom, 1e-12) << narrow(c.font) << " " << narrow(c.text);
        // The top is the full text height even for "gap", which has no tall letter.
        EXPECT_NEAR(mx.y, 1.0, 1e-12);
    }
}

TEST(TextMetrics, ControlCodesUnlessRaw)
{
    const GiTextStyle style = txtStyle();
    struct Case {
        std::wstring coded;
        std::wstring shown;
    } cases[] = {
        {L"%%c50", L"\u220550"},  {L"30%%d", L"30\u00B0"}, {L"%%p0.5", L"\u00B10.5"},
        {L"100%%%", L"100%"},     {L"%%uAB%%u", L"AB"},    {L"%%oX", L"X"},
        {L"%%065", L"A"},         {L"%%", L"%%"},          {L"%%z", L"%%z"},
    };
    for (const Case& c : cases) {
        // The expected text is measured raw so that its own percent signs count as they stand.
        // %%065 gives the character with decimal code 65, and the unknown %%z keeps its three
        // characters.
        EXPECT_NEAR(style.extents(c.coded).x, style.extents(c.shown, false, true).x, 1e-12) << narrow(c.coded);
    }
    // Two percent signs at 0.6, c at 0.7 and two digits at 0.8 make 3.5.
    EXPECT_NEAR(style.extents(L"%%c50", false, true).x, 0.6 * 2 + 0.7 + 0.8 * 2, 1e-12) << "raw measures the codes";

    // %%u switches underlining on and the next %%u switches it off, so of the three characters
    // left only b carries the flag.
    const auto decoded = GiTextLayout::decode(L"a%%ub%%uc", false);
    ASSERT_EQ(decoded.size(), 3u);
    EXPECT_FALSE(decoded[0].underline);
    EXPECT_TRUE(decoded[1].underline);
    EXPECT_FALSE(decoded[2].underline);

    Point2d mn, mx;
    // Neither a nor b has a descender, so ink below zero can come only from the underline.
    style.extentsBox(L"%%uab", false, mn, mx);
    EXPECT_LT(mn.y, 0.0) << "an underline reaches below the baseline";
}

TEST(TextMetrics, FontNamesMapToModels)
{
    // A typeface outranks the file: txt.shx with 黑体 gives the CJK TrueType model. Folder, letter
    // case and a left-out .shx make no difference, and an unknown .shx falls back to txt.
    struct Case {
        std::wstring file, typeface;
        const wchar_t* model;
    } cases[] = {
        {L"txt.shx", L"", L"txt"},          {L"TXT", L"", L"txt"},
        {L"gbcbig.shx", L"", L"txt"},       {L"hztxt.shx", L"", L"txt"},
        {L"C:\\Fonts\\romans.shx", L"", L"roman"}, {L"simplex", L"", L"roman"},
        {L"unknown.shx", L"", L"txt"},      {L"arial.ttf", L"", L"truetype"},
        {L"simsun.ttc", L"", L"truetype-cjk"}, {L"", L"宋体", L"truetype-cjk"},
        {L"txt.shx", L"黑体", L"truetype-cjk"}, {L"", L"Arial", L"truetype"},
        {L"宋体", L"", L"truetype-cjk"},    {L"楷体_GB2312", L"", L"truetype-cjk"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(FontModel::forFonts(c.file, c.typeface).name(), c.model) << narrow(c.file);
    // Asked again, twice in a row and in the other order, each name keeps its model.
    for (auto c = std::rbegin(cases); c != std::rend(cases); ++c)
        for (int again = 0; again < 2; ++again)
            EXPECT_STREQ(FontModel::forFonts(c->file, c->typeface).name(), c->model) << narrow(c->file);

    EXPECT_TRUE(FontModel::isKnownShapeFont(L"GBCBIG.SHX"));
    EXPECT_TRUE(FontModel::isKnownShapeFont(L"hzdx"));
    EXPECT_TRUE(FontModel::isKnownShapeFont(L"fs.shx"));
    EXPECT_FALSE(FontModel::isKnownShapeFont(L"arial.ttf"));

    // TrueType faces are wider than the shape fonts for Latin and CJK text.
    const GiTextStyle arial(L"arial.ttf", L"", 1.0, 1.0);
    // File and big font stay empty, so the typeface set next is what selects the model.
    GiTextStyle song(L"", L"", 1.0, 1.0);
    song.setTypeface(L"宋体");
    EXPECT_GT(arial.extents(L"Cable").x, txtStyle().extents(L"Cable").x);
    // Two characters at 1.1 each, against 1.0 each in the txt model.
    EXPECT_NEAR(song.extents(L"桥架").x, 2.2, 1e-12);
}

TEST(TextMetrics, VerticalTextStacksCells)
{
    GiTextStyle style = txtStyle(2.0);
    style.setVertical(true);
    const Point2d box = style.extents(L"A中1");
    // At size 2.0 the cells are 1.6 for A, 2.0 for 中 and 0.8 for 1.
    EXPECT_NEAR(box.x, 2.0, 1e-12) << "the widest cell";
    EXPECT_NEAR(box.y, 3 * 2.0 + 2 * 0.5, 1e-12) << "three cells and two gaps";
    Point2d mn, mx;
    style.extentsBox(L"A中1", false, mn, mx);
    EXPECT_NEAR(mx.y, 0.0, 1e-12);
    // The column hangs down from the insertion point: its top is at 0 and its bottom at minus the
    // box height of 7.0.
    EXPECT_NEAR(mn.y, -7.0, 1e-12);
    // Half of the widest cell, 2.0, lies to the left of the insertion point.
    EXPECT_NEAR(mn.x, -1.0, 1e-12) << "cells are centred on the insertion point";
}

class TextStyleRecordTest : public GraphicsFixture {};

TEST_F(TextStyleRecordTest, ReadsStyleRecord)
{
    auto* rec = new TextStyleTableRecord();
    rec->setName(L"HZ8");
    rec->setFileName(L"romans.shx");
    rec->setBigFontFileName(L"hzdx.shx");
    rec->setXScale(0.7);
    rec->setObliquingAngle(0.1);
    const ObjectId id = addRecord<TextStyleTable>(db->textStyleTableId(), rec);

    GiTextStyle style;
    ASSERT_TRUE(style.fromTextStyleRecord(id));
    EXPECT_EQ(style.styleName(), L"HZ8");
    EXPECT_EQ(style.fileName(), L"romans.shx");
    EXPECT_EQ(style.bigFontFileName(), L"hzdx.shx");
    EXPECT_DOUBLE_EQ(style.xScale(), 0.7);
    EXPECT_DOUBLE_EQ(style.obliquingAngle(), 0.1);
    // The record was given no height, so this value does not come from a setter called above.
    EXPECT_DOUBLE_EQ(style.textSize(), 2.5) << "no fixed height: the last height used";
    EXPECT_GT(style.loadStyleRec(db.get()), 0);

    EXPECT_FALSE(style.fromTextStyleRecord(ObjectId()));
    // The layer table's id is a real object's id, but that object is not a text style record, so
    // it is refused like the null id.
    EXPECT_FALSE(style.fromTextStyleRecord(db->layerTableId()));
}
