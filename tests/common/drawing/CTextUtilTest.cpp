/*
 * Checks single-line and multiline texts: adding them, measuring them, aligning them, reading
 * their plain strings, drawing boxes around them and sorting them by position. Most tests add a
 * text through CTextUtil, read the entity back by its id and compare it with numbers worked out
 * from the txt shape font. Measuring comes in two forms, one for the advance of the characters and
 * one for the ink of the glyphs, and the boxes depend on the difference. Where it matters, a test
 * also checks that objects are left open or closed as they were found.
 */
#include "DrawingTestFixture.h"

#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "common/drawing/CTextUtil.h"

#include "common/geometry/CCoordinateUtil.h"

#include "host/database/entities/Attribute.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/MText.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"
#include "host/editor/Views.h"

#include <memory>
#include <numbers>
#include <string>
#include <tuple>

using cad::Point3d;

class CTextUtilTest : public DrawingTest {
protected:
    // The start value of -1 tells a result that was never written from a measured zero.
    struct Size {
        double width = -1, height = -1;
    };
    // Measures the advance box, by default with the current style at height 2.5 and full width.
    Size measure(const wchar_t* text, cad::ObjectId style = cad::ObjectId(), double height = 2.5,
                 double widthFactor = 1.0) const
    {
        Size size;
        EXPECT_TRUE(CTextUtil::GetTextHeightAndWidth(text, height, widthFactor, style, size.width, size.height));
        return size;
    }
};

TEST_F(CTextUtilTest, AddPostsALeftAlignedTextToModelSpace)
{
    CLayerUtil::Add(L"LABEL", 2, db());
    const cad::ObjectId style = CTextStyleUtil::Add(L"HZ", L"txt.shx", L"gbcbig.shx", 1.0, db());
    // An angle of 30 degrees, in radians as the entity stores it.
    const double angle = std::numbers::pi / 6;
    const cad::ObjectId id = CTextUtil::Add(Point3d(10, 20, 0), L"设备 A1", 3.5, 0.7, style, angle, L"LABEL", db());
    ASSERT_FALSE(id.isNull());
    EXPECT_TRUE(isClosed(id));
    const auto* text = cad::Text::cast(id.object());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->ownerId(), db()->modelSpaceId());
    EXPECT_EQ(text->textString(), L"设备 A1");
    EXPECT_EQ(text->position(), Point3d(10, 20, 0));
    EXPECT_EQ(text->horizontalMode(), cad::TextHorzMode::left);
    EXPECT_EQ(text->verticalMode(), cad::TextVertMode::base);
    EXPECT_DOUBLE_EQ(text->height(), 3.5);
    EXPECT_DOUBLE_EQ(text->widthFactor(), 0.7);
    EXPECT_DOUBLE_EQ(text->rotation(), angle);
    EXPECT_EQ(text->textStyle(), style);
    EXPECT_EQ(text->layer(), L"LABEL");

    // A missing layer leaves the text on the current layer; a drawing that
    // cannot be written gives the null id.
    const cad::ObjectId plain = CTextUtil::Add(Point3d(0, 0, 0), L"x", 2.5, 1.0, style, 0, L"NOLAYER", nullptr);
    // The database was passed as null here as well, and the text still reached the current
    // drawing.
    EXPECT_EQ(cad::Text::cast(plain.object())->layer(), L"0");
    // Without the lock the drawing cannot be written.
    unlock();
    EXPECT_TRUE(CTextUtil::Add(Point3d(0, 0, 0), L"x", 2.5, 1.0, style, 0, nullptr, db()).isNull());
}

TEST_F(CTextUtilTest, AdvanceBoxFollowsHeightAndWidthFactor)
{
    // The drawing's Standard style uses the txt shape font: capitals advance
    // 0.8 of the height.
    const Size ab = measure(L"AB", cad::ObjectId(), 2.5, 1.0);
    // Two capitals at height 2.5 advance 2 * 0.8 * 2.5 = 4.0.
    EXPECT_NEAR(ab.width, 4.0, 1e-9);
    EXPECT_NEAR(ab.height, 2.5, 1e-9);
    // The width factor scales the width alone: half the factor gives 2.0.
    const Size narrow = measure(L"AB", cad::ObjectId(), 2.5, 0.5);
    EXPECT_NEAR(narrow.width, 2.0, 1e-9);
    // A null text is measured as an empty one and still reports success.
    const Size empty = measure(nullptr);
    EXPECT_NEAR(empty.width, 0.0, 1e-9);
}

TEST_F(CTextUtilTest, AStackedGroupIsNotMeasured)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* measuredAs;
    };
    // The width of the raw string is compared with that of a plain string, so these cases need no
    // font numbers of their own.
    for (const Case& c : {Case{L"AB{1^2}CD", L"ABCD"},    // the group between the braces goes
                          Case{L"{1^2}AB{3^4}", L"AB-3-4-"}, // only the first group goes; braces
                                                              // and carets measure as punctuation
                          Case{L"AB^x}CD", L"CD"},        // no "{": everything up to the "}"
                          Case{L"AB^x{y}CD", L"AB^x{y}CD"}, // "{" after "^": measured whole
                          Case{L"AB{xy}CD", L"AB{xy}CD"}}) {  // no "^": measured whole
        EXPECT_NEAR(measure(c.text).width, measure(c.measuredAs).width, 1e-9) << c.text;
    }
    // Guards the case above against passing merely because both sides had been shortened in the
    // same way.
    EXPECT_GT(measure(L"AB^x{y}CD").width, measure(L"ABCD").width);
}

TEST_F(CTextUtilTest, ANullStyleMeansTheCurrentStyle)
{
    // A second font with other character widths is needed, or the comparison with the current
    // style would prove nothing.
    const cad::ObjectId roman = CTextStyleUtil::Add(L"ROMAN", L"simplex.shx", L"gbcbig.shx", 1.0, db());
    const cad::ObjectId standard = CTextStyleUtil::GetAt(L"Standard", db());
    EXPECT_NE(measure(L"abcd", roman).width, measure(L"abcd", standard).width);
    EXPECT_DOUBLE_EQ(measure(L"abcd").width, measure(L"abcd", standard).width);
    // From here a null style id has to follow the new current style.
    ASSERT_EQ(db()->setTextstyle(roman), cad::Status::ok);
    EXPECT_DOUBLE_EQ(measure(L"abcd").width, measure(L"abcd", roman).width);
}

TEST_F(CTextUtilTest, GlyphBoxWithTheLowestPoint)
{
    double width = -1, height = -1, bottom = -1;
    // The form with a third output measures the ink of the glyphs and tells how far it reaches
    // below the baseline.
    ASSERT_TRUE(CTextUtil::GetTextHeightAndWidth(L"ABC", 2.0, 1.0, cad::ObjectId(), width, height, bottom));
    EXPECT_NEAR(bottom, 0.0, 1e-9); // capitals sit on the baseline
    EXPECT_NEAR(height, 2.0, 1e-9);
    EXPECT_GT(width, 0.0);
    EXPECT_LT(width, measure(L"ABC", cad::ObjectId(), 2.0).width); // ink, not advance

    ASSERT_TRUE(CTextUtil::GetTextHeightAndWidth(L"gjpqy", 2.0, 1.0, cad::ObjectId(), width, height, bottom));
    EXPECT_LT(bottom, 0.0); // descenders reach below it
    // The height runs from the lowest ink to the highest: with a bottom of -0.6 it would be 2.6.
    EXPECT_NEAR(height, 2.0 - bottom, 1e-9);

    double stackedWidth = 0, h = 0, b = 0, plainWidth = 0;
    // This form drops the stacked group in braces as the other one does.
    CTextUtil::GetTextHeightAndWidth(L"AB{1^2}CD", 2.0, 1.0, cad::ObjectId(), stackedWidth, h, b);
    CTextUtil::GetTextHeightAndWidth(L"ABCD", 2.0, 1.0, cad::ObjectId(), plainWidth, h, b);
    EXPECT_DOUBLE_EQ(stackedWidth, plainWidth);
}

TEST_F(CTextUtilTest, AStyleThatCannotBeReadGivesZeros)
{
    double width = -1, height = -1, bottom = -1;
    // The layer table's id is valid but no text style, so the style cannot be opened.
    EXPECT_FALSE(CTextUtil::GetTextHeightAndWidth(L"AB", 2.5, 1.0, db()->layerTableId(), width, height));
    EXPECT_EQ(width, 0.0);
    EXPECT_EQ(height, 0.0);
    // Set again, so that the zeros left by the first form cannot satisfy the checks of the second.
    width = height = -1;
    EXPECT_FALSE(CTextUtil::GetTextHeightAndWidth(L"AB", 2.5, 1.0, db()->layerTableId(), width, height, bottom));
    EXPECT_EQ(width, 0.0);
    EXPECT_EQ(height, 0.0);
    EXPECT_EQ(bottom, 0.0);
}

namespace {

// A null polyline gives an empty list, so a caller can compare sizes without a check of its own.
cad::Point2dArray Vertices(const cad::Polyline* polyline)
{
    cad::Point2dArray points;
    for (unsigned i = 0; polyline && i < polyline->numVerts(); ++i) {
        cad::Point2d p;
        polyline->getPointAt(i, p);
        points.push_back(p);
    }
    return points;
}

// Compares vertex by vertex, so the starting corner and the direction count as well as the shape.
void ExpectVertices(const cad::Polyline* polyline, const cad::Point2dArray& expected, const std::string& what)
{
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_NE(polyline, nullptr) << what;
    EXPECT_TRUE(polyline->isClosed()) << what;
    const cad::Point2dArray actual = Vertices(polyline);
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_TRUE(actual[i].isEqualTo(expected[i], cad::Tol(1e-9, 1e-9)))
            << what << " vertex " << i << ": " << actual[i].x << "," << actual[i].y;
}

} // namespace

TEST_F(CTextUtilTest, PlainAndOffsetLabels)
{
    // The form without a width factor; the tuple below shows that it uses 1.0.
    const cad::ObjectId plain = CTextUtil::Add(Point3d(1, 2, 0), L"A", 3.0, cad::ObjectId(), 0.5, nullptr, db());
    const auto* text = cad::Text::cast(plain.object());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::tuple(text->position(), text->height(), text->rotation(), text->widthFactor()),
              std::tuple(Point3d(1, 2, 0), 3.0, 0.5, 1.0));
    EXPECT_TRUE(text->isDefaultAlignment());

    // The label grows away from the point into the quadrant of the offset.
    struct Case {
        // The offset from the point, then the justification expected for its signs. A zero offset
        // counts as positive.
        double dx, dy;
        cad::TextHorzMode h;
        cad::TextVertMode v;
    };
    for (const Case& c : {Case{2, 3, cad::TextHorzMode::left, cad::TextVertMode::base},
                          Case{-2, 3, cad::TextHorzMode::right, cad::TextVertMode::base},
                          Case{2, -3, cad::TextHorzMode::left, cad::TextVertMode::top},
                          Case{-2, -3, cad::TextHorzMode::right, cad::TextVertMode::top},
                          Case{0, 0, cad::TextHorzMode::left, cad::TextVertMode::base}}) {
        const cad::ObjectId id =
            CTextUtil::Add(Point3d(10, 20, 1), L"标注", c.dx, c.dy, 2.5, cad::ObjectId(), 0, L"0", db());
        const auto* label = cad::Text::cast(id.object());
        ASSERT_NE(label, nullptr);
        // For the offset (-2, -3) the anchor is (8, 17, 1), and the label is right and top
        // justified, so it extends further left and down. The elevation is kept.
        const Point3d anchor(10 + c.dx, 20 + c.dy, 1);
        EXPECT_EQ(std::pair(label->horizontalMode(), label->verticalMode()), std::pair(c.h, c.v)) << c.dx << c.dy;
        EXPECT_TRUE(label->alignmentPoint().isEqualTo(anchor)) << c.dx << c.dy;
        // A left and baseline text is placed by its position, so that has to be the anchor too;
        // with another justification the position is derived from the anchor and the text size.
        if (label->isDefaultAlignment()) {
            EXPECT_TRUE(label->position().isEqualTo(anchor));
        }
    }
}

TEST_F(CTextUtilTest, TextsInTheViewPlaneReadAlongTheView)
{
    // The arguments after the text are height, rotation and width factor.
    const cad::ObjectId narrow = CTextUtil::AddInDcs(Point3d(1, 1, 0), L"AB", 2.0, 1.0, 0.7, nullptr, db());
    const cad::ObjectId wide = CTextUtil::AddInDcs(Point3d(1, 1, 0), L"AB", 2.0, 1.0, 1.2, nullptr, db());
    const auto* plan = cad::Text::cast(narrow.object());
    EXPECT_DOUBLE_EQ(plan->widthFactor(), 0.7);
    // Factors above 1 are cut down to 1, so 1.2 becomes 1.0 while 0.7 is kept.
    EXPECT_DOUBLE_EQ(cad::Text::cast(wide.object())->widthFactor(), 1.0);
    EXPECT_EQ(plan->normal(), cad::Vector3d(0, 0, 1));
    EXPECT_NEAR(plan->rotation(), 0.0, 1e-12); // the given rotation gives way to the view's
    EXPECT_EQ(plan->textStyle(), db()->textstyle());

    // Seen from the side, the text stands in the view plane and runs along
    // the view's X axis.
    ASSERT_EQ(cad::Views::setViewDirection(cad::Vector3d(1, 1, 0)), cad::Status::ok);
    // The rotation of 0.3 must have no effect, which the direction check at the end confirms.
    const cad::ObjectId id = CTextUtil::AddInDcs(Point3d(4, 5, 6), L"AB", 2.0, 0.3, 1.0, nullptr, db());
    const auto* side = cad::Text::cast(id.object());
    EXPECT_FALSE(side->normal().isParallelTo(cad::Vector3d::kZAxis));
    EXPECT_TRUE(side->normal().isCodirectionalTo(CCoordinateUtil::GetCurrentDcsZAxis()));
    EXPECT_TRUE(side->position().isEqualTo(Point3d(4, 5, 6)));
    cad::Point3dArray corners;
    side->getBoundingPoints(corners);
    // The first two bounding points span the lower edge of the text and so give its reading
    // direction.
    EXPECT_TRUE((corners[1] - corners[0]).isCodirectionalTo(CCoordinateUtil::GetCurrentDcsXAxis()));
}

TEST_F(CTextUtilTest, SetAlignmentAnchorsAtTheInsertionPoint)
{
    const cad::ObjectId id = CTextUtil::Add(Point3d(3, 4, 0), L"ABC", 2.0, cad::ObjectId(), 0, nullptr, db());
    // The text starts out left and baseline justified at (3, 4), and that position becomes its
    // anchor.
    CTextUtil::SetAlignment(id, cad::TextHorzMode::right, cad::TextVertMode::top);
    const auto* text = cad::Text::cast(id.object());
    EXPECT_EQ(text->horizontalMode(), cad::TextHorzMode::right);
    EXPECT_EQ(text->verticalMode(), cad::TextVertMode::top);
    EXPECT_TRUE(text->alignmentPoint().isEqualTo(Point3d(3, 4, 0)));
    // Right justification moves the start back by the advance: three capitals at height 2 take 3 *
    // 1.6 = 4.8, which gives an x of -1.8.
    EXPECT_NEAR(text->position().x, 3 - measure(L"ABC", cad::ObjectId(), 2.0).width, 1e-9);
    // The baseline lies one text height below the anchor, 4 - 2 = 2.
    EXPECT_NEAR(text->position().y, 2.0, 1e-9); // hangs from its top
    EXPECT_TRUE(isClosed(id));

    // Nothing happens to what is no single-line text.
    const cad::ObjectId line = add(new cad::Line(Point3d(0, 0, 0), Point3d(1, 0, 0)));
    CTextUtil::SetAlignment(line, cad::TextHorzMode::center, cad::TextVertMode::middle);
    EXPECT_TRUE(isClosed(line));
}

TEST_F(CTextUtilTest, PlainStringsOfTextsAndMultilineTexts)
{
    const cad::ObjectId text = CTextUtil::Add(Point3d(0, 0, 0), L"%%c20 管", 2.0, cad::ObjectId(), 0, nullptr, db());
    auto* mtext = new cad::MText();
    // Holds a paragraph break and a colour change in braces, both of which must be absent from the
    // plain string.
    mtext->setContents(L"第一行\\P{\\C1;second} line");
    const cad::ObjectId multi = add(mtext);
    // Control codes of single-line text are not resolved; the string comes back as it was stored.
    EXPECT_EQ(CTextUtil::GetTextString(text), L"%%c20 管");
    // The paragraph break leaves no character behind, so the two lines run together.
    EXPECT_EQ(CTextUtil::GetMTextString(multi), L"第一行second line");
    // Each operation reads only its own kind.
    EXPECT_EQ(CTextUtil::GetTextString(multi), L"");
    EXPECT_EQ(CTextUtil::GetMTextString(text), L"");
    EXPECT_EQ(CTextUtil::GetMTextString(cad::ObjectId()), L"");
    EXPECT_TRUE(isClosed(text));
    EXPECT_TRUE(isClosed(multi));
}

TEST_F(CTextUtilTest, TextBoxesAroundTheGlyphsTurnWithTheText)
{
    // "Ag" at height 2 in the txt model: ink from 0 to 2.6, descender 0.6.
    struct Case {
        const char* what;
        double rotation;
        cad::TextHorzMode h;
        cad::Point2dArray vertices;
    };
    const double quarter = std::numbers::pi / 2;
    // Plain: the insertion point is (10, 5), so x runs from 10 to 12.6 and y from 5 - 0.6 = 4.4 to
    // 5 + 2 = 7. A quarter turn takes (x, y) to (-y, x), so the corner (0, -0.6) lands at (10.6,
    // 5). Right-justified text goes back by its advance of 3 and not by its ink, hence 7 to 9.6.
    const Case cases[] = {
        {"plain", 0, cad::TextHorzMode::left, {{10, 4.4}, {12.6, 4.4}, {12.6, 7}, {10, 7}}},
        {"turned", quarter, cad::TextHorzMode::left, {{10.6, 5}, {10.6, 7.6}, {8, 7.6}, {8, 5}}},
        {"right-justified", 0, cad::TextHorzMode::right, {{7, 4.4}, {9.6, 4.4}, {9.6, 7}, {7, 7}}},
    };
    for (const Case& c : cases) {
        auto* text = new cad::Text(Point3d(10, 5, 3), L"Ag", cad::ObjectId(), 2.0, c.rotation);
        text->setHorizontalMode(c.h);
        // The justified case needs the alignment point, and it must follow the justification it
        // belongs to.
        text->setAlignmentPoint(Point3d(10, 5, 3));
        const cad::ObjectId id = add(text);
        // The caller owns the returned polyline.
        std::unique_ptr<cad::Polyline> box(CTextUtil::GetTextBox(id));
        ExpectVertices(box.get(), c.vertices, c.what);
        // The text stands at z = 3, but its box is drawn at elevation 0.
        EXPECT_EQ(box->elevation(), 0.0);
        EXPECT_TRUE(isClosed(id));
    }
    // Attributes have boxes; other entities none.
    const cad::ObjectId attribute = add(new cad::Attribute(Point3d(0, 0, 0), L"Ag", L"TAG"));
    std::unique_ptr<cad::Polyline> box(CTextUtil::GetTextBox(attribute));
    EXPECT_EQ(Vertices(box.get()).size(), 4u);
    EXPECT_EQ(CTextUtil::GetTextBox(add(new cad::Line(Point3d(0, 0, 0), Point3d(1, 0, 0)))), nullptr);
}

TEST_F(CTextUtilTest, ATextHeldOpenIsMeasuredAsHeldAndStaysOpen)
{
    const cad::ObjectId id = CTextUtil::Add(Point3d(0, 0, 0), L"Ag", 2.0, cad::ObjectId(), 0, nullptr, db());
    {
        // The block ends the write access before the text is opened for reading further down.
        cad::ObjectGuard<cad::Text> text(id, cad::OpenMode::forWrite);
        text->setTextString(L"AAAA"); // not closed yet: the box follows the change
        std::unique_ptr<cad::Polyline> box(CTextUtil::GetTextBox(text.object()));
        // Three advances of 1.6 and the last letter's ink of 1.2 make 6.0. Capitals have no
        // descender, so the box starts at y = 0.
        ExpectVertices(box.get(), {{0, 0}, {6.0, 0}, {6.0, 2}, {0, 2}}, "changed");
        EXPECT_EQ(text->setHeight(3.0), cad::Status::ok); // still open for write
    }
    // Read access is enough for the form that takes an open text.
    cad::ObjectGuard<cad::Text> reader(id, cad::OpenMode::forRead);
    std::unique_ptr<cad::Polyline> box(CTextUtil::GetTextBox(reader.object()));
    EXPECT_EQ(Vertices(box.get()).size(), 4u);
    EXPECT_FALSE(isClosed(id)); // the caller's read stays
}

TEST_F(CTextUtilTest, MultilineTextBoxesFollowTheAttachment)
{
    // "MAa" at height 4 in the txt model is 10 wide; one line is 4 high.
    auto* mtext = new cad::MText();
    mtext->setContents(L"MAa");
    mtext->setTextHeight(4.0);
    const cad::ObjectId id = add(mtext);
    struct Case {
        cad::MText::AttachmentPoint attachment;
        cad::Point2dArray vertices;
    };
    // The location is the origin, so the vertices show which part of the 10 by 4 box the
    // attachment puts there. The starting corner and the direction differ between attachments: top
    // left runs clockwise, top centre counter-clockwise.
    const Case cases[] = {
        {cad::MText::kTopLeft, {{0, 0}, {10, 0}, {10, -4}, {0, -4}}},
        {cad::MText::kTopCenter, {{-5, 0}, {-5, -4}, {5, -4}, {5, 0}}},
        {cad::MText::kTopRight, {{0, 0}, {-10, 0}, {-10, -4}, {0, -4}}},
        {cad::MText::kMiddleLeft, {{0, -2}, {10, -2}, {10, 2}, {0, 2}}},
        {cad::MText::kMiddleCenter, {{-5, -2}, {5, -2}, {5, 2}, {-5, 2}}},
        {cad::MText::kMiddleRight, {{0, -2}, {0, 2}, {-10, 2}, {-10, -2}}},
        {cad::MText::kBottomLeft, {{0, 0}, {10, 0}, {10, 4}, {0, 4}}},
        {cad::MText::kBottomCenter, {{-5, 0}, {5, 0}, {5, 4}, {-5, 4}}},
        {cad::MText::kBottomRight, {{0, 0}, {0, 4}, {-10, 4}, {-10, 0}}},
    };
    for (const Case& c : cases) {
        // One guard for each pass, so the text is closed before the next case opens it for
        // writing.
        cad::ObjectGuard<cad::MText> open(id, cad::OpenMode::forWrite);
        open->setAttachment(c.attachment);
        // Checked first, so that a change in the font model is not mistaken for a wrong box.
        ASSERT_NEAR(open->actualWidth(), 10.0, 1e-9);
        ASSERT_NEAR(open->actualHeight(), 4.0, 1e-9);
        std::unique_ptr<cad::Polyline> box(CTextUtil::GetMTextBox(open.object()));
        ExpectVertices(box.get(), c.vertices, "attachment " + std::to_string(c.attachment));
    }
    // Turned a quarter about a bottom-left location at (1, 1).
    cad::ObjectGuard<cad::MText> open(id, cad::OpenMode::forWrite);
    open->setAttachment(cad::MText::kBottomLeft);
    open->setLocation(Point3d(1, 1, 0));
    open->setRotation(std::numbers::pi / 2);
    std::unique_ptr<cad::Polyline> box(CTextUtil::GetMTextBox(open.object()));
    // The lower right corner (10, 0) turns to (0, 10) and moves to (1, 11); the upper right corner
    // (10, 4) turns to (-4, 10) and moves to (-3, 11).
    ExpectVertices(box.get(), {{1, 1}, {1, 11}, {-3, 11}, {-3, 1}}, "turned");
}

TEST_F(CTextUtilTest, SortByAxisKeepsTheListOrderOfEqualKeys)
{
    const auto at = [this](double x, double y) {
        return CTextUtil::Add(Point3d(x, y, 0), L"T", 1.0, cad::ObjectId(), 0, nullptr, db());
    };
    // The texts a and c share x = 5 while the y values all differ, so ties occur in the sorts by x
    // alone.
    const cad::ObjectId a = at(5, 0), b = at(1, 3), c = at(5, 1), d = at(3, 2);
    const cad::ObjectId line = add(new cad::Line(Point3d(0, 0, 0), Point3d(1, 0, 0)));
    struct Case {
        bool byX, descending;
        cad::ObjectIdArray order;
    };
    // In ascending order a stays before c, as in the list. The descending result is the exact
    // reverse of the ascending one, so the tied pair comes out as c, a.
    for (const Case& k : {Case{true, false, {b, d, a, c}}, Case{true, true, {c, a, d, b}},
                          Case{false, false, {a, c, d, b}}, Case{false, true, {b, d, c, a}}}) {
        // The list is rebuilt for each case because sorting changes it in place. The line in the
        // middle is no text and is dropped from the result.
        cad::ObjectIdArray ids{a, b, line, c, d};
        CTextUtil::SortByAxis(ids, k.byX, k.descending);
        EXPECT_EQ(ids, k.order) << k.byX << k.descending;
    }
}
