/*
 * Checks how picture files become pixels and how colours are looked up. Image tests find their
 * files by resource number through the fixture's resources, decode them and compare single pixels
 * and alpha values. Input that cannot be decoded gives an empty result, and an image list answers
 * -1 for a resource it cannot add. The palette test needs no fixture.
 */
#include "UiTestFixture.h"

#include "host/ui/ColorPalette.h"
#include "host/ui/Image.h"
#include "host/ui/ImageList.h"
#include "host/ui/SystemColors.h"

using namespace cad;

class ImageTest : public UiTestFixture {};

TEST_F(ImageTest, DecodesBmpPngAndIcon)
{
    const auto bmp = Image::load(Resources::instance().imagePath(300));
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->width(), 2);
    EXPECT_EQ(bmp->pixel(1, 0), rgb(0, 255, 0));
    EXPECT_EQ(bmp->pixel(0, 1), rgb(0, 0, 255));

    const auto png = Image::load(Resources::instance().imagePath(302));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->alpha(1, 0), 128);

    // The size asks for the 16 pixel picture of the icon; the same file loaded without a size
    // gives the 32 pixel one.
    const auto small = Image::load(Resources::instance().imagePath(301), 16);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width(), 16);
    EXPECT_EQ(small->pixel(12, 3), rgb(0, 128, 0));
    EXPECT_EQ(small->alpha(2, 3), 0);  // the mask's transparent half
    EXPECT_EQ(small->alpha(12, 3), 255);
    const auto large = Image::load(Resources::instance().imagePath(301));
    ASSERT_TRUE(large);
    EXPECT_EQ(large->width(), 32);

    EXPECT_FALSE(Image::load("/no/such/file.png"));
    EXPECT_FALSE(Image::decode({0, 0, 1, 0, 1, 0}));  // an icon header without entries
    // Starts like a bitmap but ends after five bytes, so decoding must give up before reading a
    // full header.
    EXPECT_FALSE(Image::decode({'B', 'M', 1, 2, 3}));
}

TEST_F(ImageTest, ImageListTakesResources)
{
    ImageList images(16, 16);
    EXPECT_EQ(images.addResource(301), 0);
    EXPECT_EQ(images.addResource(4242), -1);
    EXPECT_EQ(images.image(0)->width(), 16);
}

TEST(ColorPaletteTest, IndexColoursOfTheStandardTable)
{
    const std::pair<int, ColorRef> rows[] = {
        {0, rgb(255, 255, 255)},  {1, rgb(255, 0, 0)},     {5, rgb(0, 0, 255)},      {7, rgb(255, 255, 255)},
        {8, rgb(128, 128, 128)},  {9, rgb(192, 192, 192)},  {10, rgb(255, 0, 0)},    {11, rgb(255, 127, 127)}, {12, rgb(165, 0, 0)},
        {13, rgb(165, 82, 82)},   {17, rgb(76, 38, 38)},   {19, rgb(38, 19, 19)},    {20, rgb(255, 63, 0)},
        {250, rgb(84, 84, 84)},   {255, rgb(255, 255, 255)},
    };
    for (const auto& [index, color] : rows)
        EXPECT_EQ(ColorPalette::colorOf(index), color) << index;
    // Red stands in the table at both 1 and 10; the lower index is the answer.
    EXPECT_EQ(ColorPalette::indexOf(rgb(255, 0, 0)), 1);
    // This colour is not in the table, so the close match, pure red, is taken.
    EXPECT_EQ(ColorPalette::indexOf(rgb(250, 2, 1)), 1);
    EXPECT_EQ(ColorPalette::indexOf(rgb(165, 82, 82)), 13);
    EXPECT_EQ(SystemColors::get(SystemColor::buttonFace), rgb(240, 240, 240));
    EXPECT_EQ(SystemColors::get(SystemColor::windowText), 0u);
}
