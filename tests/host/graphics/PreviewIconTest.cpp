/*
 * Builds a block with two drawn entities, makes its preview icon and checks the bytes as a Windows
 * device-independent bitmap without a file header. The layout is a 40-byte header, 256 colours of
 * four bytes, then one byte per pixel. Two small readers take numbers from the byte array, and the
 * positions of the colour table and the pixels follow from the sizes before them.
 */
#include "DrawnEntity.h"
#include "GraphicsFixture.h"

#include "host/database/BlockTable.h"
#include "host/graphics/PreviewIcon.h"

using namespace cad;

namespace {

// Puts the four bytes together with the lowest first, as the format stores them. The top byte is
// widened to unsigned before the shift, because a value of 128 or more shifted by 24 would not fit
// a signed int.
std::uint32_t u32(const ByteArray& b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t u16(const ByteArray& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }

} // namespace

class PreviewIconTest : public GraphicsFixture {};

TEST_F(PreviewIconTest, EightBitBitmapOfTheBlock)
{
    auto* rec = new BlockTableRecord();
    rec->setName(L"Socket");
    const ObjectId blockId = addRecord<BlockTable>(db->blockTableId(), rec);
    // A red square in the lower-left quarter of a 0..100 frame drawn in colour 7.
    auto* square = new DrawnEntity([](GiWorldDraw* wd) {
        const Point3d pts[4] = {{0, 0, 0}, {50, 0, 0}, {50, 50, 0}, {0, 50, 0}};
        wd->geometry().polygon(4, pts);
    });
    square->setColorIndex(1);
    post(square, blockId);
    auto* frame = new DrawnEntity([](GiWorldDraw* wd) {
        const Point3d pts[4] = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
        wd->geometry().polyline(4, pts);
        wd->geometry().polyline(1, pts);
    });
    frame->setColorIndex(7);
    // The frame gives the block an extent of 0 to 100, so the square stays in one quarter. Alone,
    // the square would be fitted to the whole icon.
    post(frame, blockId);

    const ByteArray icon = makePreviewIcon(BlockTableRecord::cast(blockId.object()), 32);
    ASSERT_EQ(icon.size(), 40u + 256u * 4u + 32u * 32u);
    EXPECT_EQ(u32(icon, 0), 40u);
    EXPECT_EQ(u32(icon, 4), 32u);
    // A positive height means that the rows are stored from the bottom up, which the pixel lookup
    // below relies on.
    EXPECT_EQ(u32(icon, 8), 32u);
    EXPECT_EQ(u16(icon, 12), 1u);
    EXPECT_EQ(u16(icon, 14), 8u);
    EXPECT_EQ(u32(icon, 16), 0u);
    // After one plane, eight bits per pixel and no compression comes the size of the pixel data:
    // 32 x 32 = 1024 bytes.
    EXPECT_EQ(u32(icon, 20), 32u * 32u);
    EXPECT_EQ(u32(icon, 32), 256u);
    // Colour table: index 0 black, 1 red, 7 white, stored blue-green-red.
    const std::size_t table = 40;
    EXPECT_EQ(u32(icon, table + 0), 0x00000000u);
    EXPECT_EQ(u32(icon, table + 4), 0x00FF0000u);
    // Entry 7 starts at 7 x 4 = 28. Stored as blue, green, red, zero and read lowest byte first,
    // an entry comes out as 0x00RRGGBB.
    EXPECT_EQ(u32(icon, table + 28), 0x00FFFFFFu);

    const std::size_t bits = table + 1024;
    // Bitmap rows are padded to a multiple of four bytes. A width of 32 needs no padding, so the
    // row number times 32 is enough.
    auto at = [&](int x, int yFromBottom) { return icon[bits + static_cast<std::size_t>(yFromBottom) * 32 + x]; };
    EXPECT_EQ(at(10, 10), 1) << "the square fills the lower left (rows run bottom-up)";
    // Pixel 22 of 32 is near unit 69, past the square's edge at 50 and short of the frame at 100.
    EXPECT_EQ(at(22, 22), 0) << "black background";
    int white = 0;
    for (int i = 0; i < 32 * 32; ++i)
        white += icon[bits + i] == 7;
    EXPECT_GT(white, 60) << "the frame in colour 7 shows white";

    // No block gives an empty array, not a blank icon.
    EXPECT_TRUE(makePreviewIcon(nullptr).empty());
    EXPECT_EQ(makePreviewIcon(BlockTableRecord::cast(blockId.object())).size(), 40u + 1024u + 64u * 64u)
        << "64 x 64 by default";
}
