/*
 * Turns the raw bytes of an uncompressed bitmap into a picture, in one pass with no state kept
 * between calls. The header fields are read and checked first, then the sizes of the colour table
 * and the rows are worked out and compared with the bytes at hand, and only then is the picture
 * created and filled. That order matters: the pixel loop does no bounds checks of its own and
 * relies on the earlier ones.
 */
#include "common/drawing/DeviceIndependentBitmap.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace block_support {

namespace {

constexpr std::size_t kHeaderSize = 40;
constexpr std::uint32_t kUncompressed = 0;
// Larger icons are not icons: refusing them keeps a damaged header from
// asking for a huge picture.
constexpr std::int64_t kMaxSide = 4096;

std::uint32_t ReadU32(const cad::ByteArray& b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t ReadU16(const cad::ByteArray& b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// Blue, green, red (and a reserved byte) to 0x00RRGGBB.
std::uint32_t Rgb(const cad::ByteArray& b, std::size_t at) { return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16); }

std::uint32_t PaletteIndex(const cad::ByteArray& b, std::size_t rowStart, int x, int bits)
{
    // Leftmost pixels sit in the highest bits of a byte. At 4 bits, x = 3 starts at bit 12: byte
    // 1, shift 8 - 4 - 4 = 0, the low half.
    const std::size_t bit = static_cast<std::size_t>(x) * bits;
    const std::uint8_t byte = b[rowStart + bit / 8];
    const int shift = 8 - bits - static_cast<int>(bit % 8);
    return (byte >> shift) & ((1u << bits) - 1);
}

} // namespace

cad::Bitmap DecodeDeviceIndependentBitmap(const cad::ByteArray& bytes)
{
    // The size test must come first, since the header reads below use fixed offsets up to byte 35.
    if (bytes.size() < kHeaderSize || ReadU32(bytes, 0) < kHeaderSize)
        return cad::Bitmap();
    const std::size_t headerSize = ReadU32(bytes, 0);
    const std::int64_t width = static_cast<std::int32_t>(ReadU32(bytes, 4));
    const std::int64_t signedHeight = static_cast<std::int32_t>(ReadU32(bytes, 8));
    const int bits = ReadU16(bytes, 14);
    const std::uint32_t compression = ReadU32(bytes, 16);
    const std::uint32_t coloursUsed = ReadU32(bytes, 32);
    // Taken in 64 bits because the most negative 32-bit height has no positive 32-bit counterpart;
    // the size limit then refuses it.
    const std::int64_t height = std::llabs(signedHeight);
    const bool indexed = bits == 1 || bits == 4 || bits == 8;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || compression != kUncompressed ||
        !(indexed || bits == 24 || bits == 32))
        return cad::Bitmap();

    const std::size_t fullTable = indexed ? std::size_t{1} << bits : 0;
    // A 4-bit bitmap that uses 10 colours has 10 entries, so its pixels start 40 bytes after the
    // header; 0, or 16 and above, means the full 16.
    const std::size_t colours = indexed && coloursUsed != 0 && coloursUsed < fullTable ? coloursUsed : fullTable;
    const std::size_t tableStart = headerSize;
    const std::size_t pixelsStart = tableStart + 4 * colours;
    // Rows are padded to whole 4-byte words: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4
    // words, 16 bytes.
    const std::size_t stride = static_cast<std::size_t>((width * bits + 31) / 32 * 4);
    // The first test keeps the unsigned subtraction in the second from wrapping round.
    if (pixelsStart > bytes.size() || stride * static_cast<std::size_t>(height) > bytes.size() - pixelsStart)
        return cad::Bitmap();

    cad::Bitmap image(static_cast<int>(width), static_cast<int>(height));
    for (int row = 0; row < height; ++row) {
        const std::size_t rowStart = pixelsStart + static_cast<std::size_t>(row) * stride;
        const int y = signedHeight > 0 ? static_cast<int>(height) - 1 - row : row;
        for (int x = 0; x < width; ++x) {
            std::uint32_t rgb = 0;
            if (indexed) {
                const std::uint32_t index = PaletteIndex(bytes, rowStart, x, bits);
                // An index beyond a shortened table gives black; looking it up would take pixel
                // bytes for a colour.
                rgb = index < colours ? Rgb(bytes, tableStart + 4 * index) : 0;
            } else {
                rgb = Rgb(bytes, rowStart + static_cast<std::size_t>(x) * (bits / 8));
            }
            image.setPixel(x, y, rgb);
        }
    }
    return image;
}

} // namespace block_support
