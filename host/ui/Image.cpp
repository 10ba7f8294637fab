/*
 * Turns picture files into top-down RGBA pixels. load() reads the bytes and decode() looks at
 * their header: icon containers go to decodeIcon(), everything else straight to stb_image.
 * decodeIcon() picks one entry and also ends in decodeWithStb(), after wrapping a bare DIB as a
 * BMP file. Failures travel back as an empty optional.
 */
#include "host/ui/Image.h"

#include "host/platform/InputFile.h"
#include "host/platform/InputLimit.h"

#include <cstdlib>

// Static, so that another part of the host may build its own copy of stb.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_ONLY_JPEG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace cad {

namespace {

// Neither reader checks bounds; callers must make sure that the bytes exist.
std::uint32_t le16(const std::vector<std::uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }

std::uint32_t le32(const std::vector<std::uint8_t>& b, size_t at)
{
    // The top byte is cast before its shift because a byte promotes to a signed int, and 0x80 or
    // more would reach the sign bit.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

void putLe32(std::vector<std::uint8_t>& b, size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

struct IconEntry {
    int size = 0;
    int bitCount = 0;
    size_t offset = 0;
    size_t length = 0;
};

// Nearest to the preferred size, then the deepest colour; the largest
// entry when no size is preferred.
bool better(const IconEntry& a, const IconEntry& b, int preferred)
{
    if (preferred > 0) {
        // With 24 preferred, sizes 16 and 32 are both 8 away, so colour depth decides.
        const int da = std::abs(a.size - preferred), db = std::abs(b.size - preferred);
        if (da != db)
            return da < db;
    } else if (a.size != b.size) {
        return a.size > b.size;
    }
    return a.bitCount > b.bitCount;
}

} // namespace

Image::Image(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba))
{
}

std::optional<Image> Image::load(const std::filesystem::path& file, int preferredSize)
{
    std::string bytes;
    if (!readInputFile(file, bytes, inputLimit::image))
        return std::nullopt;
    return decode(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), preferredSize);
}

std::optional<Image> Image::decode(const std::vector<std::uint8_t>& bytes, int preferredSize)
{
    // The length test comes first so that the header reads stay in range; 6 bytes also cover the
    // entry count read by decodeIcon(). Type 1 is an icon, 2 a cursor.
    const bool icon = bytes.size() >= 6 && le16(bytes, 0) == 0 && (le16(bytes, 2) == 1 || le16(bytes, 2) == 2);
    if (icon)
        return decodeIcon(bytes, preferredSize);
    return decodeWithStb(bytes.data(), bytes.size());
}

std::optional<Image> Image::decodeWithStb(const std::uint8_t* data, size_t size)
{
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes stb expand every format to RGBA, so the buffer holds w * h * 4
    // bytes whatever the file's own channel count, which goes unused.
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!pixels)
        return std::nullopt;
    // The pixels are copied because stb's buffer must be released with stbi_image_free.
    std::vector<std::uint8_t> rgba(pixels, pixels + size_t(w) * h * 4);
    stbi_image_free(pixels);
    return Image(w, h, std::move(rgba));
}

// An icon entry is either a PNG stream or a DIB whose height counts the
// colour rows and the transparency mask rows; the DIB is given a file
// header and half its height so that the BMP decoder reads the colours,
// then the mask clears the transparent pixels.
std::optional<Image> Image::decodeIcon(const std::vector<std::uint8_t>& bytes, int preferredSize)
{
    const size_t count = le16(bytes, 4);
    std::optional<IconEntry> chosen;
    for (size_t i = 0; i < count; ++i) {
        // The directory follows the 6-byte header with 16 bytes per entry; a directory cut short
        // rejects the whole file.
        const size_t at = 6 + 16 * i;
        if (at + 16 > bytes.size())
            return std::nullopt;
        IconEntry e;
        // A size byte cannot hold 256, so the format writes it as 0.
        e.size = bytes[at] == 0 ? 256 : bytes[at];
        e.bitCount = static_cast<int>(le16(bytes, at + 6));
        e.length = le32(bytes, at + 8);
        e.offset = le32(bytes, at + 12);
        // Entries reaching past the file are skipped, not fatal. The minimum of 40 bytes is a full
        // DIB header, which keeps the fixed-offset reads below in range.
        if (e.offset + e.length > bytes.size() || e.length < 40)
            continue;
        // On a full tie better() is false, so the earlier entry stays.
        if (!chosen || better(e, *chosen, preferredSize))
            chosen = e;
    }
    if (!chosen)
        return std::nullopt;
    const std::uint8_t* entry = bytes.data() + chosen->offset;
    if (entry[0] == 0x89 && entry[1] == 'P')
        return decodeWithStb(entry, chosen->length);

    std::vector<std::uint8_t> dib(entry, entry + chosen->length);
    const int width = static_cast<int>(le32(dib, 4));
    const int height = static_cast<int>(le32(dib, 8)) / 2;
    const int bpp = static_cast<int>(le16(dib, 14));
    std::uint32_t colorsUsed = le32(dib, 32);
    if (width <= 0 || height <= 0 || bpp == 0)
        return std::nullopt;
    // A count of 0 means a full palette at 8 bits or fewer: 4 bits give 16 colours.
    if (bpp <= 8 && colorsUsed == 0)
        colorsUsed = 1u << bpp;
    // Must happen before dib is copied into file, or the decoder would take the mask rows for
    // picture rows.
    putLe32(dib, 8, static_cast<std::uint32_t>(height));
    const size_t headerSize = le32(dib, 0);
    // For a 16 by 16 icon at 4 bits with a 40-byte header, colours start at 40 + 16 * 4 = 104,
    // each row takes 8 bytes, and the mask starts at 104 + 128 = 232.
    const size_t colorOffset = headerSize + size_t(colorsUsed) * 4;
    // Rows are padded to 4 bytes: 17 pixels at 24 bits are 408 bits, stored in 52 bytes.
    const size_t colorRow = ((size_t(width) * bpp + 31) / 32) * 4;
    const size_t maskOffset = colorOffset + colorRow * height;

    std::vector<std::uint8_t> file(14, 0);
    file[0] = 'B';
    file[1] = 'M';
    putLe32(file, 2, static_cast<std::uint32_t>(14 + dib.size()));
    // Offsets in the file header count from the file's start, hence the extra 14.
    putLe32(file, 10, static_cast<std::uint32_t>(14 + colorOffset));
    file.insert(file.end(), dib.begin(), dib.end());
    auto image = decodeWithStb(file.data(), file.size());
    // 32-bit entries carry alpha in their pixels, so the mask is not applied to them.
    if (!image || bpp == 32)
        return image;
    const size_t maskRow = ((size_t(width) + 31) / 32) * 4;
    // When the mask is cut short the colours are still returned, without its transparency.
    if (maskOffset + maskRow * height > dib.size())
        return image;
    for (int y = 0; y < height; ++y) {
        // Mask rows are stored bottom up while the decoded picture runs top down, so y = 0 reads
        // the last stored row. Pixel x = 10 is bit 0x20 of byte 1.
        const std::uint8_t* row = dib.data() + maskOffset + maskRow * (height - 1 - y);
        for (int x = 0; x < width; ++x)
            if (row[x / 8] & (0x80 >> (x % 8)))
                image->rgba_[(size_t(y) * width + x) * 4 + 3] = 0;
    }
    return image;
}

ColorRef Image::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    // At width 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92, with its alpha at 95.
    const std::uint8_t* p = &rgba_[(size_t(y) * width_ + x) * 4];
    return rgb(p[0], p[1], p[2]);
}

std::uint8_t Image::alpha(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    return rgba_[(size_t(y) * width_ + x) * 4 + 3];
}

} // namespace cad
