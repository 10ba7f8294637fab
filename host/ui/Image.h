#pragma once

#include "host/CadApi.h"
#include "host/ui/ColorRef.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace cad {

// A decoded picture: rows top to bottom, 4 bytes per pixel (R, G, B, A).
class CAD_API Image {
public:
    // BMP, PNG and JPEG files, and ICO files (the entry nearest to the
    // preferred size; the largest when 0). Empty for a missing or damaged file.
    static std::optional<Image> load(const std::filesystem::path& file, int preferredSize = 0);
    static std::optional<Image> decode(const std::vector<std::uint8_t>& bytes, int preferredSize = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    ColorRef pixel(int x, int y) const;
    std::uint8_t alpha(int x, int y) const;
    const std::vector<std::uint8_t>& rgba() const { return rgba_; }

private:
    Image(int width, int height, std::vector<std::uint8_t> rgba);
    static std::optional<Image> decodeIcon(const std::vector<std::uint8_t>& bytes, int preferredSize);
    static std::optional<Image> decodeWithStb(const std::uint8_t* data, size_t size);

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> rgba_;
};

} // namespace cad
