// BMP and ICO files written from a rendering read back, pixel for pixel,
// through the host's image loader (the reader of menu icons, frame icons
// and dialog pictures).

#include "host/graphics/Bitmap.h"
#include "host/ui/Image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace cad;

namespace {

// Odd width, so that every row needs padding to four bytes.
Bitmap checkerboardOf5x3()
{
    Bitmap image(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixel(x, y, (x * 50u) << 16 | (y * 100u) << 8 | ((x + y) % 2 ? 0xFFu : 0x10u));
    return image;
}

std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

void expectSamePixels(const Bitmap& written, const Image& read)
{
    ASSERT_EQ(read.width(), written.width());
    ASSERT_EQ(read.height(), written.height());
    for (int y = 0; y < written.height(); ++y)
        for (int x = 0; x < written.width(); ++x) {
            const std::uint32_t rgb = written.pixel(x, y);
            EXPECT_EQ(read.pixel(x, y), (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16) << x << "," << y;
            EXPECT_EQ(read.alpha(x, y), 255) << x << "," << y;
        }
}

} // namespace

TEST(BitmapFilesTest, BmpAndIcoReadBackPixelForPixel)
{
    const Bitmap image = checkerboardOf5x3();
    const std::string bmp = image.encodeBmp();
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(bmp.size(), 14u + 40u + 3u * 16u); // rows of 15 bytes padded to 16
    const auto fromBmp = Image::decode(bytesOf(bmp));
    ASSERT_TRUE(fromBmp);
    expectSamePixels(image, *fromBmp);

    const auto fromIco = Image::decode(bytesOf(image.encodeIco()), 16);
    ASSERT_TRUE(fromIco);
    expectSamePixels(image, *fromIco);
}

TEST(BitmapFilesTest, NothingIsEncodedForAnEmptyOrOversizedIcon)
{
    EXPECT_TRUE(Bitmap().encodeBmp().empty());
    EXPECT_TRUE(Bitmap().encodeIco().empty());
    EXPECT_TRUE(Bitmap(257, 16).encodeIco().empty());
    EXPECT_FALSE(Bitmap(256, 256).encodeIco().empty());
}
