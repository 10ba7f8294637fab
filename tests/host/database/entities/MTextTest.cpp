/*
 * Checks formatted multi-line text: stripping of its codes, layout, placement, drawing,
 * transforms, copying and the DXF form. A test builds an unposted MText through the fixture, then
 * reads the layout directly, explodes it into Text objects or draws it into a RecordingDraw.
 * Expected widths come from measuring strings with the same style the MText uses, so they follow
 * the font in use. Heights and baselines derive from the text height and one shared line pitch.
 */
#include "host/database/entities/EntityFixture.h"
#include "host/database/entities/RecordingDraw.h"

#include "host/database/entities/MText.h"
#include "host/database/entities/Text.h"

#include <cmath>

using namespace cad;

namespace {

// Baseline distance per unit of text height. At height 2 the baselines lie 10/3 apart, so a block
// of two lines is 2 + 10/3 = 5.333 high.
constexpr double kLinePitch = 5.0 / 3.0;

// The strings of the exploded texts, in order, and the texts themselves.
struct Exploded {
    std::vector<std::wstring> strings;
    EntityArray pieces;
    // The caller of MText::explode owns the pieces, so they are freed here even when an assertion
    // leaves the test early. The strings are copies and do not depend on them.
    ~Exploded()
    {
        for (Entity* e : pieces)
            delete e;
    }
    Text* text(std::size_t i) const { return Text::cast(pieces.at(i)); }
};

// Returns void because the ASSERT macros need it. A failure here ends only this helper, so callers
// check the string list before they index the pieces.
void explode(const MText& m, Exploded& out)
{
    ASSERT_EQ(m.explode(out.pieces), Status::ok);
    for (Entity* e : out.pieces) {
        ASSERT_NE(Text::cast(e), nullptr);
        out.strings.push_back(Text::cast(e)->textString());
    }
}

} // namespace

class MTextTest : public EntityFixture {
protected:
    // A width of 0 turns wrapping off. The style is taken from the database, although the text
    // itself is never posted.
    std::unique_ptr<MText> make(const std::wstring& contents, double width = 0.0)
    {
        auto m = std::make_unique<MText>();
        m->setTextStyle(db->textstyle());
        m->setTextHeight(2.0);
        m->setWidth(width);
        m->setContents(contents);
        return m;
    }
    double measure(const std::wstring& s, double height = 2.0)
    {
        GiTextStyle style;
        style.fromTextStyleRecord(db->textstyle());
        style.setTextSize(height);
        return style.extents(s, false, true).x;
    }
};

TEST_F(MTextTest, PlainTextLeavesOutTheFormattingCodes)
{
    auto m = make(L"{\\fArial|b1|i0;\\H2x;Big} text\\Pline %%c5 \\S1/2; a\\~b \\{x\\} \\\\ \\U+4E2D\\pxi2;\\Lu\\l");
    EXPECT_EQ(m->text(), L"Big text\nline \u22055 1/2 a b {x} \\ \u4E2Du");
}

TEST_F(MTextTest, LinesWrapAtBlanksAndBetweenIdeographs)
{
    const double wide = measure(L"aaa bbb");
    // Halfway between the widths of two and three words, so the first two fit and the third must
    // wrap, without the result hanging on rounding.
    auto m = make(L"aaa bbb ccc", (wide + measure(L"aaa bbb ccc")) / 2);
    EXPECT_EQ(m->layout().lineCount(), 2u);
    EXPECT_NEAR(m->actualWidth(), wide, 1e-9);
    EXPECT_NEAR(m->actualHeight(), 2.0 + kLinePitch * 2.0, 1e-9);

    Exploded parts;
    explode(*m, parts);
    ASSERT_EQ(parts.strings, (std::vector<std::wstring>{L"aaa bbb", L"ccc"})) << "the blank at the break goes";
    // The first baseline lies one text height below the top of the block, at -2; the next is 10/3
    // lower, at -5.333.
    expectPoint(parts.text(0)->position(), {0, -2.0, 0});
    expectPoint(parts.text(1)->position(), {0, -2.0 - kLinePitch * 2.0, 0});

    // There is no blank to break at. The extra 0.1 lets four characters fit despite rounding but
    // is too little for a fifth.
    auto chinese = make(L"弱电桥架系统", measure(L"弱电桥架") + 0.1);
    Exploded cjk;
    explode(*chinese, cjk);
    EXPECT_EQ(cjk.strings, (std::vector<std::wstring>{L"弱电桥架", L"系统"}));

    auto unwrapped = make(L"aaa bbb ccc\\Pd");
    EXPECT_EQ(unwrapped->layout().lineCount(), 2u) << "without a width only paragraphs break";
}

TEST_F(MTextTest, ExplodeMakesOneTextPerRunWithItsFormat)
{
    auto m = make(L"{\\C1;red}\\Pplain {\\H2x;\\Lbig}");
    m->setColorIndex(3);
    m->setLocation({10, 20, 0});
    // A quarter turn sends the reading direction to +y and the downward direction to +x. The first
    // baseline, 2 below the location, therefore lands at x = 10 + 2 = 12.
    m->setRotation(kPi / 2);
    Exploded parts;
    explode(*m, parts);
    // The blank after "plain" stays, as the run ends there but the line does not. Underlining
    // travels inside the string as %%u.
    ASSERT_EQ(parts.strings, (std::vector<std::wstring>{L"red", L"plain ", L"%%ubig"}));
    EXPECT_EQ(parts.text(0)->colorIndex(), 1);
    EXPECT_EQ(parts.text(1)->colorIndex(), 3);
    EXPECT_DOUBLE_EQ(parts.text(2)->height(), 4.0);
    EXPECT_NEAR(parts.text(1)->rotation(), kPi / 2, 1e-12);
    // The second line is taller: its pitch follows its tallest characters.
    expectPoint(parts.text(0)->position(), {12, 20, 0});
    // The doubled height of 4 gives a pitch of 5/3 * 4 = 6.667, hence x = 18.667 for both runs of
    // the line. The third starts where "plain " ends.
    expectPoint(parts.text(1)->position(), {12 + kLinePitch * 4.0, 20, 0});
    expectPoint(parts.text(2)->position(), {12 + kLinePitch * 4.0, 20 + measure(L"plain "), 0});

    std::wstring joined;
    for (const std::wstring& s : parts.strings)
        joined += s;
    EXPECT_EQ(joined, L"redplain %%ubig");
}

TEST_F(MTextTest, AttachmentPlacesTheBlockRoundTheLocation)
{
    auto m = make(L"ab\\Pabcd");
    m->setAttachment(MText::kMiddleCenter);
    const double w = m->actualWidth(), h = m->actualHeight();
    EXPECT_NEAR(w, measure(L"abcd"), 1e-12);
    Point3dArray corners;
    m->getBoundingPoints(corners);
    // Corner 0 is the top left and corner 3 the bottom right, half the block's size either way
    // from the location.
    expectPoint(corners[0], {-w / 2, h / 2, 0});
    expectPoint(corners[3], {w / 2, -h / 2, 0});

    m->setAttachment(MText::kBottomRight);
    Exploded parts;
    explode(*m, parts);
    ASSERT_EQ(parts.strings.size(), 2u);
    // Lines are right-justified.
    expectPoint(parts.text(0)->position(), {-measure(L"ab"), h - 2.0, 0});
    // Bottom attachment puts the last baseline at y = 0 and the first at h - 2 = 3.333. Drawing
    // has to give the same position as exploding.
    expectPoint(parts.text(1)->position(), {-w, 0, 0});

    RecordingDraw draw;
    m->worldDraw(&draw);
    ASSERT_EQ(draw.texts.size(), 2u);
    expectPoint(draw.texts[1].position, {-w, 0, 0});
}

TEST_F(MTextTest, StackedFractionDrawsBothPartsAndABar)
{
    auto m = make(L"1\\S3/4;");
    RecordingDraw draw;
    m->worldDraw(&draw);
    ASSERT_EQ(draw.texts.size(), 3u);
    EXPECT_EQ(draw.texts[1].text, L"3");
    EXPECT_EQ(draw.texts[2].text, L"4");
    EXPECT_NEAR(draw.texts[1].height, 2.0 * MTextLayout::kStackScale, 1e-12);
    EXPECT_GT(draw.texts[1].position.y, draw.texts[2].position.y);
    EXPECT_EQ(draw.polylines.size(), 1u);
}

TEST_F(MTextTest, TransformTurnsAndScalesAndRefusesUnevenScaling)
{
    auto m = make(L"abc", 10.0);
    m->setLocation({1, 0, 0});
    // The point (1,0,0) is scaled to (2,0,0) and turned to (0,2,0). Text height and wrapping width
    // double with it, which keeps the line breaks.
    ASSERT_EQ(m->transformBy(Matrix3d::rotation(kPi / 2, Vector3d::kZAxis) * Matrix3d::scaling(2.0)), Status::ok);
    expectPoint(m->location(), {0, 2, 0});
    EXPECT_NEAR(m->rotation(), kPi / 2, 1e-12);
    EXPECT_NEAR(m->textHeight(), 4.0, 1e-12);
    EXPECT_NEAR(m->width(), 20.0, 1e-12);
    EXPECT_EQ(m->transformBy(Matrix3d::scaling(2, 1, 1)), Status::cannotScaleNonUniformly);
}

TEST_F(MTextTest, CloneAndDrawingFileFormRestoreEveryField)
{
    auto m = make(std::wstring(300, L'x') + L"\\P" + std::wstring(300, L'y'), 40.0);
    m->setLocation({1, 2, 3});
    // Already of unit length (0.36 + 0.64 = 1).
    m->setNormal({0, 0.6, 0.8});
    m->setRotation(0.5);
    m->setAttachment(MText::kBottomCenter);
    m->setFlowDirection(MText::kTtoB);
    m->setLineSpacingStyle(MText::kExactly);
    m->setLineSpacingFactor(1.5);
    m->setColorIndex(6);
    m->setLayer(L"0");

    // A clone is compared with tolerance 0, a DXF round trip with 1e-12. Vectors are added to the
    // origin because expectPoint compares points.
    auto check = [&](const MText& c, double tol) {
        expectPoint(c.location(), m->location(), tol);
        expectPoint(Point3d() + c.normal(), Point3d() + m->normal(), tol + 1e-15);
        expectPoint(Point3d() + c.direction(), Point3d() + m->direction(), tol + 1e-15);
        EXPECT_EQ(c.width(), 40.0);
        EXPECT_EQ(c.textHeight(), 2.0);
        EXPECT_EQ(c.attachment(), MText::kBottomCenter);
        EXPECT_EQ(c.flowDirection(), MText::kTtoB);
        EXPECT_EQ(c.lineSpacingStyle(), MText::kExactly);
        EXPECT_EQ(c.lineSpacingFactor(), 1.5);
        EXPECT_EQ(c.textStyle(), db->textstyle());
        EXPECT_EQ(c.contents(), m->contents());
        EXPECT_EQ(c.colorIndex(), 6);
        EXPECT_EQ(c.layerId(), m->layerId());
    };
    auto copy = cloneOf(*m);
    ASSERT_TRUE(copy);
    check(*copy, 0.0);

    MemoryDxfFiler groups(db.get());
    m->dxfOutFields(&groups);
    int chunks = 0;
    // The contents have 300 + 2 + 300 = 602 characters: two full pieces under code 3, and the last
    // 102 under a different code.
    for (const TypedValue& v : groups.groups())
        chunks += v.code() == 3;
    EXPECT_EQ(chunks, 2) << "contents go in pieces of 250 characters";
    check(*dxfRoundTrip(*m), 1e-12);

    auto lines = make(L"a\nb");
    EXPECT_EQ(dxfRoundTrip(*lines)->contents(), L"a\\Pb") << "line feeds are written as paragraph codes";
}
