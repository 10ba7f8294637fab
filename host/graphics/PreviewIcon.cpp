/*
 * Renders a block to a small picture and packs it as an 8-bit device-independent bitmap in memory:
 * header, 256-colour palette, then pixel rows, with no file header in front. The pixels are
 * palette indexes, so each rendered colour is matched to its nearest palette entry.
 */
#include "host/graphics/PreviewIcon.h"

#include "host/base/Color.h"
#include "host/database/BlockTableRecord.h"
#include "host/graphics/Bitmap.h"
#include "host/graphics/DrawingRenderer.h"

#include <unordered_map>

namespace cad {

namespace {

constexpr std::uint32_t kIconHeaderSize = 40;
constexpr std::uint32_t kColors = 256;

// Low byte first, whatever the byte order of the machine; put32 does the same.
void put16(ByteArray& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(ByteArray& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Entry 0 is fixed to black to match the icon's background.
std::uint32_t paletteRgb(int index) { return index == 0 ? 0x000000 : Color::indexToRgb24(index); }

} // namespace

ByteArray makePreviewIcon(const BlockTableRecord* block, int size)
{
    if (!block || size < 1 || size > 1024)
        return {};
    RenderOptions options;
    options.width = options.height = size;
    options.background = 0x000000;
    options.lineweights = false;
    // Smoothed edges would bring in blended shades that the palette can only approximate.
    options.antialias = false;
    Bitmap image;
    if (DrawingRenderer(block->database()).renderBlock(block->objectId(), options, image) != Status::ok) {
        // A block outside any database has no id to render by: an empty icon.
        image = Bitmap(size, size, 0x000000);
    }

    // Bitmap rows are padded to a multiple of four bytes: size 30 gives 32, and size 32 stays 32.
    const std::uint32_t stride = (static_cast<std::uint32_t>(size) + 3) & ~3u;
    ByteArray out;
    out.reserve(kIconHeaderSize + kColors * 4 + stride * size);
    put32(out, kIconHeaderSize);
    put32(out, static_cast<std::uint32_t>(size));
    put32(out, static_cast<std::uint32_t>(size)); // positive: rows bottom-up
    // One plane, then eight bits per pixel.
    put16(out, 1);
    put16(out, 8);
    put32(out, 0); // no compression
    put32(out, stride * size);
    put32(out, 0);
    put32(out, 0);
    put32(out, kColors);
    put32(out, 0);
    for (int i = 0; i < static_cast<int>(kColors); ++i) {
        const std::uint32_t rgb = paletteRgb(i);
        // Palette entries are stored blue, green, red and a reserved zero.
        out.push_back(static_cast<std::uint8_t>(rgb));
        out.push_back(static_cast<std::uint8_t>(rgb >> 8));
        out.push_back(static_cast<std::uint8_t>(rgb >> 16));
        out.push_back(0);
    }
    // Remembers the index found for each colour, so the palette search runs once per colour rather
    // than per pixel. Black is entered beforehand, which ties the background to entry 0.
    std::unordered_map<std::uint32_t, std::uint8_t> indexOf{{0x000000, 0}};
    // The last image row goes first, as the positive height in the header requires.
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            const std::uint32_t rgb = image.pixel(x, y);
            auto it = indexOf.find(rgb);
            if (it == indexOf.end())
                it = indexOf.emplace(rgb, static_cast<std::uint8_t>(Color::nearestIndex(
                                              static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                                              static_cast<std::uint8_t>(rgb))))
                         .first;
            out.push_back(it->second);
        }
        // Fills the row up to the stride, two bytes for size 30.
        out.insert(out.end(), stride - size, 0);
    }
    return out;
}

} // namespace cad
