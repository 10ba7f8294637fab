/*
 * Checks how single-line text, attributes and attribute definitions place, measure, transform,
 * draw and file themselves. Much of it turns on two points: the alignment point is what a caller
 * sets for justified text, and the position is derived from it with the width and height of the
 * glyphs. Expected places are therefore computed from the text's own giTextStyle rather than
 * written as fixed numbers, except where the font's measures are spelled out. The filing tests
 * fill a text with fillText, send it through a clone or drawing-file groups, and compare both
 * sides with the helpers below.
 */
#include "host/database/entities/EntityFixture.h"
#include "host/database/entities/RecordingDraw.h"

#include "host/database/ObjectGuard.h"
#include "host/database/entities/Attribute.h"
#include "host/database/entities/AttributeDefinition.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Text.h"
#include "host/filer/MemoryFiler.h"
#include "host/gi/FontModel.h"

#include <cmath>
#include <memory>
#include <tuple>

using namespace cad;

namespace {

constexpr double kDeg = kPi / 180.0;

// The values a copy keeps exactly.
auto exactTextFields(const Text& t)
{
    // The tuple holds copies, so one comparison covers these fields; a field added here is checked
    // in each test that uses expectSameText.
    return std::tuple(t.textStyle(), t.horizontalMode(), t.verticalMode(), t.isMirroredInX(), t.isMirroredInY(),
                      t.textString(), t.colorIndex(), t.layerId());
}

auto attributeFields(const AttributeText& t)
{
    // Limited to what definitions and attributes share. The prompt belongs to the definition, so
    // the tests compare it separately.
    return std::tuple(t.tag(), t.isInvisible(), t.isConstant(), t.isVerifiable(), t.isPreset(), t.fieldLength(),
                      t.lockPositionInBlock());
}

// Every value a text keeps; measures within tol.
void expectSameText(const Text& a, const Text& b, double tol = 0.0)
{
    expectPoint(a.position(), b.position(), tol);
    expectPoint(a.alignmentPoint(), b.alignmentPoint(), tol);
    // The extra 1e-15 allows for rounding in a unit vector even when tol is 0.
    EXPECT_NEAR(a.normal().x, b.normal().x, tol + 1e-15);
    EXPECT_NEAR(a.normal().y, b.normal().y, tol + 1e-15);
    EXPECT_NEAR(a.normal().z, b.normal().z, tol + 1e-15);
    EXPECT_DOUBLE_EQ(a.thickness(), b.thickness());
    EXPECT_DOUBLE_EQ(a.height(), b.height());
    // Angles have a fixed tolerance of their own, whatever tol is, because they may be converted
    // on the way through a file.
    EXPECT_NEAR(a.rotation(), b.rotation(), 1e-12);
    EXPECT_DOUBLE_EQ(a.widthFactor(), b.widthFactor());
    EXPECT_NEAR(a.oblique(), b.oblique(), 1e-12);
    EXPECT_EQ(exactTextFields(a), exactTextFields(b));
}

void expectSameAttribute(const AttributeText& a, const AttributeText& b)
{
    EXPECT_EQ(attributeFields(a), attributeFields(b));
}

// Fills every field of a text with a value other than its default.
template <class T> void fillText(T& t, ObjectId style)
{
    // Mixes characters outside ASCII with a control code, so a filer that narrows the text or
    // expands the code is caught.
    t.setTextString(L"弱电 %%c20");
    t.setTextStyle(style);
    t.setHeight(3.5);
    t.setWidthFactor(0.7);
    t.setOblique(15 * kDeg);
    t.setThickness(0.25);
    t.setRotation(30 * kDeg);
    t.mirrorInY(true);
    // Right and middle make the alignment point below the governing one, so the position compared
    // later is a derived value.
    t.setHorizontalMode(TextHorzMode::right);
    t.setVerticalMode(TextVertMode::middle);
    t.setAlignmentPoint({10.5, -4.25, 2});
    t.setColorIndex(3);
    t.setLayer(L"0");
}

bool hasGroup(const ResBuf& groups, int code, const std::wstring& text)
{
    // The code is compared first, so asText is asked just of groups with the wanted code.
    for (const TypedValue& v : groups)
        if (v.code() == code && v.asText() == text)
            return true;
    return false;
}

} // namespace

using TextTest = EntityFixture;

TEST_F(TextTest, JustifiedTextTakesItsPositionFromTheAlignmentPoint)
{
    struct Case {
        TextHorzMode h;
        TextVertMode v;
        double xPart; // of the advance width
        // Which height of the text sits on the alignment point: the base line, half or full text
        // height, the descender, or the middle of the glyph box.
        enum { base, half, top, bottom, boxMiddle } y;
    };
    const Case cases[] = {
        {TextHorzMode::center, TextVertMode::base, 0.5, Case::base},
        {TextHorzMode::right, TextVertMode::base, 1.0, Case::base},
        {TextHorzMode::middle, TextVertMode::base, 0.5, Case::boxMiddle},
        {TextHorzMode::left, TextVertMode::top, 0.0, Case::top},
        {TextHorzMode::center, TextVertMode::middle, 0.5, Case::half},
        {TextHorzMode::right, TextVertMode::bottom, 1.0, Case::bottom},
    };
    const Point3d a(10, 20, 0);
    const double h = 2.0, r = 30 * kDeg;
    // Unit vectors along the base line and up from it; the offsets are measured in this turned
    // frame, not along world X and Y.
    const Vector3d xAxis(std::cos(r), std::sin(r), 0), yAxis(-std::sin(r), std::cos(r), 0);
    for (const Case& c : cases) {
        // The g reaches below the base line, which makes the bottom and box cases differ from the
        // base line case. The code %%d must count as one degree sign, as in the strings measured
        // below.
        Text t({0, 0, 0}, L"Tag g%%d", db->textstyle(), h, r);
        t.setHorizontalMode(c.h);
        t.setVerticalMode(c.v);
        t.setAlignmentPoint(a);

        const GiTextStyle style = t.giTextStyle();
        const double w = style.extents(L"Tag g\u00B0", false, true).x;
        Point2d lo, hi;
        style.extentsBox(L"Tag g\u00B0", true, lo, hi);
        double y = 0.0;
        switch (c.y) {
        case Case::base: break;
        case Case::half: y = h / 2; break;
        case Case::top: y = h; break;
        // Negative, since the descender lies below the base line. With a descent of 0.3 and height
        // 2, y is -0.6, so the text starts 0.6 above the alignment point.
        case Case::bottom: y = -FontModel::forFonts(style.fileName()).descent(U'g') * h; break;
        // Middle uses the actual glyph box, not the nominal height: a box from -0.6 to 2 gives 0.7
        // instead of 1.
        case Case::boxMiddle: y = (lo.y + hi.y) / 2; break;
        }
        // Packs both modes into one number, the horizontal in the tens, so a failure shows its
        // case.
        SCOPED_TRACE(static_cast<int>(c.h) * 10 + static_cast<int>(c.v));
        ASSERT_GT(w, 0.0);
        expectPoint(t.alignmentPoint(), a);
        // Steps back from the alignment point: right-justified on the base line, the text starts a
        // full width w before it.
        expectPoint(t.position(), a - xAxis * (w * c.xPart) - yAxis * y);
        Point3dArray snaps;
        IntArray ids;
        t.getOsnapPoints(OsnapMode::insertion, 0, a, a, Matrix3d(), snaps, ids);
        ASSERT_EQ(snaps.size(), 1u);
        // The insertion snap is the point the user placed, not the derived start of the base line.
        expectPoint(snaps[0], a);
    }
}

TEST_F(TextTest, AlignedAndFitTextsSpanTheirTwoPoints)
{
    for (TextHorzMode mode : {TextHorzMode::aligned, TextHorzMode::fit}) {
        Text t({1, 1, 0}, L"ABCD", db->textstyle(), 2.0);
        t.setHorizontalMode(mode);
        // Straight above the start (1, 1) and 10 away, so the text must turn by 90 degrees and
        // become 10 long, while its position stays at the first point.
        t.setAlignmentPoint({1, 11, 0});
        EXPECT_NEAR(t.rotation(), 90 * kDeg, 1e-12);
        expectPoint(t.position(), {1, 1, 0});
        EXPECT_NEAR(t.giTextStyle().extents(L"ABCD", false, true).x, 10.0, 1e-9);
        // The two modes reach that length differently: aligned changes the height and keeps the
        // width factor, fit does the reverse.
        if (mode == TextHorzMode::aligned) {
            EXPECT_DOUBLE_EQ(t.widthFactor(), 1.0);
        } else {
            EXPECT_DOUBLE_EQ(t.height(), 2.0);
        }
    }
}

TEST_F(TextTest, ChangingJustificationKeepsTheInsertionPointUntilTheTextIsAdjusted)
{
    const Point3d p(5, 5, 0);
    auto* t = new Text(p, L"Label", db->textstyle(), 3.0);
    const ObjectId id = post(t);
    // Measured in a lambda so that the read guard is gone before the text is opened for writing
    // below.
    const double w = [&] {
        ObjectGuard<Text> r(id, OpenMode::forRead);
        return r->giTextStyle().extents(L"Label", false, true).x;
    }();

    {
        // The way a caller re-anchors a text at its insertion point.
        ObjectGuard<Text> text(id, OpenMode::forWrite);
        text->setHorizontalMode(TextHorzMode::right);
        text->setVerticalMode(TextVertMode::top);
        const Point3d insertion = text->position();
        // The new modes have not moved the text yet, since it is still open; code that reads the
        // position here gets the old insertion point.
        expectPoint(insertion, p);
        text->setPosition(insertion);
        text->setAlignmentPoint(insertion);
    }
    ObjectGuard<Text> text(id, OpenMode::forRead);
    expectPoint(text->alignmentPoint(), p);
    // Now right and top apply: the start lies one width to the left and one text height, 3, below
    // the point.
    expectPoint(text->position(), p - Vector3d(w, 3.0, 0));
    text.close();

    // A mode change alone is applied when the text is closed: a left text's
    // alignment point went along with its position.
    auto* other = new Text(p, L"Label", db->textstyle(), 3.0);
    const ObjectId otherId = post(other);
    {
        ObjectGuard<Text> t2(otherId, OpenMode::forWrite);
        t2->setHorizontalMode(TextHorzMode::center);
        expectPoint(t2->position(), p);
    }
    ObjectGuard<Text> t2(otherId, OpenMode::forRead);
    // The position moved although no alignment point was set, because the one used equals p.
    expectPoint(t2->position(), p - Vector3d(w / 2, 0, 0));
}

TEST_F(TextTest, ControlCodesAreMeasuredAsTheirCharactersAndDrawnAsWritten)
{
    Text coded({0, 0, 0}, L"%%uAB%%u%%c10", db->textstyle(), 2.0);
    coded.setHorizontalMode(TextHorzMode::right);
    coded.setAlignmentPoint({10, 0, 0});
    // The underline codes take no width and %%c counts as the single diameter sign, so the
    // measured string is five characters long.
    const double w = coded.giTextStyle().extents(L"AB\u220510", false, true).x;
    expectPoint(coded.position(), {10 - w, 0, 0});

    RecordingDraw draw;
    coded.worldDraw(&draw);
    ASSERT_EQ(draw.texts.size(), 1u);
    EXPECT_EQ(draw.texts[0].text, L"%%uAB%%u%%c10") << "the drawing side reads the codes";
    expectPoint(draw.texts[0].position, {10 - w, 0, 0});
}

TEST_F(TextTest, TransformTurnsScalesAndMirrorsTheText)
{
    Text t({2, 0, 0}, L"AB", db->textstyle(), 1.0);
    // The right-hand matrix acts first: (2, 0) is scaled to (4, 0), then turned to (0, 4).
    ASSERT_EQ(t.transformBy(Matrix3d::rotation(kPi / 2, Vector3d::kZAxis) * Matrix3d::scaling(2.0)), Status::ok);
    expectPoint(t.position(), {0, 4, 0});
    EXPECT_NEAR(t.rotation(), kPi / 2, 1e-12);
    EXPECT_NEAR(t.height(), 2.0, 1e-12);

    Text m({2, 0, 0}, L"AB", db->textstyle(), 1.0);
    Extents3d before, after;
    m.getGeomExtents(before);
    // Mirrors in the plane x = 0. The text becomes backward instead of turned by 180 degrees, so
    // its rotation stays 0.
    ASSERT_EQ(m.transformBy(Matrix3d::mirroring(Plane(Point3d(), Vector3d::kXAxis))), Status::ok);
    EXPECT_TRUE(m.isMirroredInX());
    EXPECT_FALSE(m.isMirroredInY());
    EXPECT_NEAR(m.rotation(), 0.0, 1e-12);
    m.getGeomExtents(after);
    // A mirror swaps the ends: the new minimum is the old maximum with its sign changed.
    EXPECT_NEAR(after.minPoint().x, -before.maxPoint().x, 1e-9) << "the glyphs lie where the mirror put them";
    EXPECT_NEAR(after.maxPoint().x, -before.minPoint().x, 1e-9);

    Text s({0, 0, 0}, L"AB", db->textstyle(), 1.0);
    // Stretching along the base line of an unrotated text can be expressed by the width factor
    // alone, so the height stays 1.
    ASSERT_EQ(s.transformBy(Matrix3d::scaling(2, 1, 1)), Status::ok);
    EXPECT_NEAR(s.widthFactor(), 2.0, 1e-12);
    EXPECT_NEAR(s.height(), 1.0, 1e-12);

    Text skew({0, 0, 0}, L"AB", db->textstyle(), 1.0, 45 * kDeg);
    // At 45 degrees the same stretch takes the directions (1, 1) and (-1, 1) to (2, 1) and (-2,
    // 1), which are no longer perpendicular, so rotation, height and width factor cannot express
    // it. The text must stay unchanged.
    EXPECT_EQ(skew.transformBy(Matrix3d::scaling(2, 1, 1)), Status::cannotScaleNonUniformly);
    EXPECT_NEAR(skew.rotation(), 45 * kDeg, 1e-12);
}

TEST_F(TextTest, ExtentsAreTheGlyphBoxTurnedWithTheText)
{
    Text t({1, 1, 0}, L"Ag", db->textstyle(), 2.0, 90 * kDeg);
    Point2d lo, hi;
    t.giTextStyle().extentsBox(L"Ag", true, lo, hi);
    Extents3d e;
    ASSERT_EQ(t.getGeomExtents(e), Status::ok);
    // A quarter turn takes (x, y) to (-y, x), so the top of the box becomes its left side. A box
    // from (0, -0.6) to (2.6, 2) would give x from -1 to 1.6 and y from 1 to 3.6.
    expectPoint(e.minPoint(), {1 - hi.y, 1 + lo.x, 0});
    expectPoint(e.maxPoint(), {1 - lo.y, 1 + hi.x, 0});
}

TEST_F(TextTest, TextBoxIsTheGlyphBoxFromTheBaseLineStartUnrotated)
{
    // The txt model at height 2: "A" advances 1.6, "g" 1.4; the right
    // bearing is 0.4, the descender 0.6.
    struct Case {
        TextHorzMode h;
        double rotation, widthFactor;
        bool backward;
        Point3d lowerLeft, upperRight;
    };
    // The width is 1.6 + 1.4 - 0.4 = 2.6. A width factor of 0.5 halves x alone, and backward text
    // runs to the left of its start, from -2.6 to 0.
    const Case cases[] = {
        {TextHorzMode::left, 0, 1.0, false, {0, -0.6, 0}, {2.6, 2, 0}},
        {TextHorzMode::left, 90 * kDeg, 1.0, false, {0, -0.6, 0}, {2.6, 2, 0}}, // the rotation is left out
        {TextHorzMode::right, 30 * kDeg, 1.0, false, {0, -0.6, 0}, {2.6, 2, 0}}, // from the derived base line
        {TextHorzMode::left, 0, 0.5, false, {0, -0.6, 0}, {1.3, 2, 0}},
        {TextHorzMode::left, 0, 1.0, true, {-2.6, -0.6, 0}, {0, 2, 0}},
    };
    for (const Case& c : cases) {
        Text t({5, 5, 0}, L"Ag", db->textstyle(), 2.0, c.rotation);
        t.setWidthFactor(c.widthFactor);
        t.mirrorInX(c.backward);
        t.setHorizontalMode(c.h);
        t.setAlignmentPoint({5, 5, 0});
        Point3d lowerLeft, upperRight;
        // The box is relative to the start of the base line, so the point (5, 5) and the rotation
        // must not show up in the result.
        ASSERT_EQ(t.textBox(lowerLeft, upperRight), Status::ok);
        expectPoint(lowerLeft, c.lowerLeft, 1e-12);
        expectPoint(upperRight, c.upperRight, 1e-12);
    }
}

TEST_F(TextTest, AttributeFromDefinitionFollowsTheBlockTransform)
{
    AttributeDefinition def({2, 0, 0}, L"default", L"TAG", L"Enter value");
    def.setHorizontalMode(TextHorzMode::center);
    def.setAlignmentPoint({2, 0, 0});
    def.setHeight(1.0);
    def.setInvisible(true);
    def.setFieldLength(12);
    def.setTextStyle(db->textstyle());

    // Applied from right to left: (2, 0) is scaled to (6, 0), turned to (0, 6) and moved to (10,
    // 16). The height triples and the quarter turn becomes the rotation.
    const Matrix3d xform = Matrix3d::translation({10, 10, 0}) * Matrix3d::rotation(kPi / 2, Vector3d::kZAxis) *
                           Matrix3d::scaling(3.0);
    Attribute att;
    ASSERT_EQ(att.setAttributeFromBlock(&def, xform), Status::ok);
    EXPECT_EQ(att.tag(), L"TAG");
    EXPECT_EQ(att.textString(), L"default");
    EXPECT_TRUE(att.isInvisible());
    EXPECT_EQ(att.fieldLength(), 12);
    EXPECT_EQ(att.horizontalMode(), TextHorzMode::center);
    expectPoint(att.alignmentPoint(), {10, 16, 0});
    EXPECT_NEAR(att.height(), 3.0, 1e-12);
    EXPECT_NEAR(att.rotation(), kPi / 2, 1e-12);

    RecordingDraw draw;
    att.worldDraw(&draw);
    EXPECT_TRUE(draw.texts.empty()) << "invisible attributes draw nothing";
    // Uses the same recorder, which the attribute left empty, so the one text must come from the
    // definition. The definition is marked invisible too and still draws.
    def.worldDraw(&draw);
    ASSERT_EQ(draw.texts.size(), 1u);
    EXPECT_EQ(draw.texts[0].text, L"TAG") << "a definition shows its tag";
}

TEST_F(TextTest, CloneRestoresEveryField)
{
    Text text;
    fillText(text, db->textstyle());
    std::unique_ptr<Text> textCopy(Text::cast(text.clone()));
    ASSERT_TRUE(textCopy);
    expectSameText(*textCopy, text);

    AttributeDefinition def;
    fillText(def, db->textstyle());
    def.setTag(L"NO");
    def.setPrompt(L"Number?");
    // The definition sets constant, verifiable and preset but not invisible, the attribute below
    // just invisible, so a copy that mixed up these flags would differ.
    def.setConstant(true);
    def.setVerifiable(true);
    def.setPreset(true);
    def.setFieldLength(8);
    def.setLockPositionInBlock(true);
    std::unique_ptr<AttributeDefinition> defCopy(AttributeDefinition::cast(def.clone()));
    ASSERT_TRUE(defCopy);
    expectSameText(*defCopy, def);
    expectSameAttribute(*defCopy, def);
    EXPECT_EQ(defCopy->prompt(), L"Number?");

    Attribute att;
    fillText(att, db->textstyle());
    att.setTag(L"NO");
    att.setInvisible(true);
    att.setFieldLength(3);
    std::unique_ptr<Attribute> attCopy(Attribute::cast(att.clone()));
    ASSERT_TRUE(attCopy);
    expectSameText(*attCopy, att);
    expectSameAttribute(*attCopy, att);
}

TEST_F(TextTest, DrawingFileFormsReadBackEveryField)
{
    Text text;
    fillText(text, db->textstyle());
    // Compared within 1e-12 where the clone had to match exactly, since the values go through
    // drawing-file groups.
    expectSameText(*dxfRoundTrip(text), text, 1e-12);

    Text tilted;
    fillText(tilted, db->textstyle());
    // Not a unit vector, its length is about 0.94. With a tilted normal the points are converted
    // to the text's own plane and back, which is why the tolerance is 1e-9.
    tilted.setNormal({0.3, -0.4, 0.8});
    tilted.mirrorInX(true);
    // Back to plain left text, so the case without justification is filed as well.
    tilted.setHorizontalMode(TextHorzMode::left);
    tilted.setVerticalMode(TextVertMode::base);
    expectSameText(*dxfRoundTrip(tilted), tilted, 1e-9);

    AttributeDefinition def;
    fillText(def, db->textstyle());
    def.setTag(L"NO");
    def.setPrompt(L"Number?");
    def.setConstant(true);
    def.setFieldLength(8);
    def.setLockPositionInBlock(true);
    auto defCopy = dxfRoundTrip(def);
    expectSameText(*defCopy, def, 1e-12);
    expectSameAttribute(*defCopy, def);
    EXPECT_EQ(defCopy->prompt(), L"Number?");

    Attribute att;
    fillText(att, db->textstyle());
    att.setTag(L"NO");
    att.setInvisible(true);
    att.setPreset(true);
    att.setFieldLength(3);
    auto attCopy = dxfRoundTrip(att);
    expectSameText(*attCopy, att, 1e-12);
    expectSameAttribute(*attCopy, att);

    // The subclass layout drawing files expect.
    MemoryDxfFiler textGroups(db.get()), attGroups(db.get());
    text.dxfOutFields(&textGroups);
    att.dxfOutFields(&attGroups);
    int textMarkers = 0;
    for (const TypedValue& v : textGroups.groups())
        textMarkers += v.code() == 100 && v.asText() == L"AcDbText";
    // Each matching marker adds 1, so a missing second marker is noticed, which a search for the
    // name alone would not do.
    EXPECT_EQ(textMarkers, 2) << "the vertical mode has its own AcDbText subclass";
    EXPECT_TRUE(hasGroup(attGroups.groups(), 100, L"AcDbAttribute"));
    EXPECT_TRUE(hasGroup(attGroups.groups(), 2, L"NO"));
    EXPECT_TRUE(hasGroup(textGroups.groups(), 7, L"Standard"));
}

TEST_F(TextTest, DamagedStreamIsRefused)
{
    Text text;
    MemoryFiler filer;
    text.dwgOutFields(&filer);
    // Drops the last three items, so reading runs out of data near the end, after most fields have
    // been read.
    filer.items().resize(filer.items().size() - 3);
    // Writing left the filer at its end; reading has to start from the first item.
    filer.rewind();
    Text copy;
    EXPECT_NE(copy.dwgInFields(&filer), Status::ok);
}

TEST_F(TextTest, TextsMeetOtherEntitiesAtTheEdgesOfTheirBox)
{
    const Text t({0, 0, 0}, L"AB", db->textstyle(), 1.0);
    Point2d lo, hi;
    t.giTextStyle().extentsBox(L"AB", true, lo, hi);
    // Runs at half the text height and sticks out on both sides, so it crosses the left and right
    // edges of the box and not the top or bottom.
    const Line line({-1, 0.5, 0}, {10, 0.5, 0});
    Point3dArray points;
    ASSERT_EQ(t.intersectWith(&line, Intersect::onBothOperands, points), Status::ok);
    ASSERT_EQ(points.size(), 2u);
    // Taking the smaller and larger x makes the check independent of the order in which the points
    // are returned.
    EXPECT_NEAR(std::min(points[0].x, points[1].x), lo.x, 1e-9);
    EXPECT_NEAR(std::max(points[0].x, points[1].x), hi.x, 1e-9);
}
