#pragma once

#include "host/base/Status.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cad {

// An opaque raster image: rows top to bottom, pixels 0x00RRGGBB. Devices
// render into it; it encodes itself as PNG, BMP or ICO.
class CAD_API Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, std::uint32_t rgb = 0xFFFFFF);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isEmpty() const { return width_ <= 0 || height_ <= 0; }
    std::uint32_t pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    void setPixel(int x, int y, std::uint32_t rgb) { pixels_[static_cast<std::size_t>(y) * width_ + x] = rgb; }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    std::vector<std::uint32_t>& pixels() { return pixels_; }
    void fill(std::uint32_t rgb);
    // How many pixels have exactly this colour.
    std::size_t count(std::uint32_t rgb) const;

    std::string encodePng() const;
    Status writePng(const std::wstring& path) const;
    // An uncompressed 24-bit BMP file, rows bottom-up (what Windows' image
    // loaders and the host's Image read).
    std::string encodeBmp() const;
    // An icon file holding this picture as its one image: a 24-bit DIB with
    // an all-opaque mask. Empty for an empty bitmap or one above 256 pixels.
    std::string encodeIco() const;
    // A PNG file or its bytes; an empty bitmap when they are not a PNG.
    static Bitmap decodePng(const std::string& bytes);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

} // namespace cad
