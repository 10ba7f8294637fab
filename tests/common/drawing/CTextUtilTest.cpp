#include "DrawingTestFixture.h"

#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "common/drawing/CTextUtil.h"

#include "host/database/entities/Text.h"

#include <numbers>

using cad::Point3d;

class CTextUtilTest : public DrawingTest {
protected:
    struct Size {
        double width = -1, height = -1;
    };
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
    EXPECT_EQ(cad::Text::cast(plain.object())->layer(), L"0");
    unlock();
    EXPECT_TRUE(CTextUtil::Add(Point3d(0, 0, 0), L"x", 2.5, 1.0, style, 0, nullptr, db()).isNull());
}

TEST_F(CTextUtilTest, AdvanceBoxFollowsHeightAndWidthFactor)
{
    // The drawing's Standard style uses the txt shape font: capitals advance
    // 0.8 of the height.
    const Size ab = measure(L"AB", cad::ObjectId(), 2.5, 1.0);
    EXPECT_NEAR(ab.width, 4.0, 1e-9);
    EXPECT_NEAR(ab.height, 2.5, 1e-9);
    const Size narrow = measure(L"AB", cad::ObjectId(), 2.5, 0.5);
    EXPECT_NEAR(narrow.width, 2.0, 1e-9);
    const Size empty = measure(nullptr);
    EXPECT_NEAR(empty.width, 0.0, 1e-9);
}

TEST_F(CTextUtilTest, AStackedGroupIsNotMeasured)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* measuredAs;
    };
    for (const Case& c : {Case{L"AB{1^2}CD", L"ABCD"},    // the group between the braces goes
                          Case{L"{1^2}AB{3^4}", L"AB-3-4-"}, // only the first group goes; braces
                                                              // and carets measure as punctuation
                          Case{L"AB^x}CD", L"CD"},        // no "{": everything up to the "}"
                          Case{L"AB^x{y}CD", L"AB^x{y}CD"}, // "{" after "^": measured whole
                          Case{L"AB{xy}CD", L"AB{xy}CD"}}) {  // no "^": measured whole
        EXPECT_NEAR(measure(c.text).width, measure(c.measuredAs).width, 1e-9) << c.text;
    }
    EXPECT_GT(measure(L"AB^x{y}CD").width, measure(L"ABCD").width);
}

TEST_F(CTextUtilTest, ANullStyleMeansTheCurrentStyle)
{
    const cad::ObjectId roman = CTextStyleUtil::Add(L"ROMAN", L"simplex.shx", L"gbcbig.shx", 1.0, db());
    const cad::ObjectId standard = CTextStyleUtil::GetAt(L"Standard", db());
    EXPECT_NE(measure(L"abcd", roman).width, measure(L"abcd", standard).width);
    EXPECT_DOUBLE_EQ(measure(L"abcd").width, measure(L"abcd", standard).width);
    ASSERT_EQ(db()->setTextstyle(roman), cad::Status::ok);
    EXPECT_DOUBLE_EQ(measure(L"abcd").width, measure(L"abcd", roman).width);
}

TEST_F(CTextUtilTest, GlyphBoxWithTheLowestPoint)
{
    double width = -1, height = -1, bottom = -1;
    ASSERT_TRUE(CTextUtil::GetTextHeightAndWidth(L"ABC", 2.0, 1.0, cad::ObjectId(), width, height, bottom));
    EXPECT_NEAR(bottom, 0.0, 1e-9); // capitals sit on the baseline
    EXPECT_NEAR(height, 2.0, 1e-9);
    EXPECT_GT(width, 0.0);
    EXPECT_LT(width, measure(L"ABC", cad::ObjectId(), 2.0).width); // ink, not advance

    ASSERT_TRUE(CTextUtil::GetTextHeightAndWidth(L"gjpqy", 2.0, 1.0, cad::ObjectId(), width, height, bottom));
    EXPECT_LT(bottom, 0.0); // descenders reach below it
    EXPECT_NEAR(height, 2.0 - bottom, 1e-9);

    double stackedWidth = 0, h = 0, b = 0, plainWidth = 0;
    CTextUtil::GetTextHeightAndWidth(L"AB{1^2}CD", 2.0, 1.0, cad::ObjectId(), stackedWidth, h, b);
    CTextUtil::GetTextHeightAndWidth(L"ABCD", 2.0, 1.0, cad::ObjectId(), plainWidth, h, b);
    EXPECT_DOUBLE_EQ(stackedWidth, plainWidth);
}

TEST_F(CTextUtilTest, AStyleThatCannotBeReadGivesZeros)
{
    double width = -1, height = -1, bottom = -1;
    EXPECT_FALSE(CTextUtil::GetTextHeightAndWidth(L"AB", 2.5, 1.0, db()->layerTableId(), width, height));
    EXPECT_EQ(width, 0.0);
    EXPECT_EQ(height, 0.0);
    width = height = -1;
    EXPECT_FALSE(CTextUtil::GetTextHeightAndWidth(L"AB", 2.5, 1.0, db()->layerTableId(), width, height, bottom));
    EXPECT_EQ(width, 0.0);
    EXPECT_EQ(height, 0.0);
    EXPECT_EQ(bottom, 0.0);
}
