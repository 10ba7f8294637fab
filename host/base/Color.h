#pragma once

#include "host/CadApi.h"

#include <cstdint>

namespace cad {

// An entity or layer colour: by layer, by block, a colour index (1-255) or a
// true colour. Index 0 means by block and 256 by layer, as in drawing files.
class CAD_API Color {
public:
    enum class Method : std::uint8_t { byLayer, byBlock, byAci, byColor, none };

    static constexpr int kByBlock = 0;
    static constexpr int kByLayer = 256;

    Color() = default;
    static Color fromIndex(int index);
    static Color fromRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b);

    Method method() const { return method_; }
    bool isByLayer() const { return method_ == Method::byLayer; }
    bool isByBlock() const { return method_ == Method::byBlock; }
    bool isByAci() const { return method_ == Method::byAci; }
    bool isByColor() const { return method_ == Method::byColor; }

    // The colour index: 0 by block, 256 by layer, 1-255, or for a true colour
    // the nearest index.
    int colorIndex() const;
    void setColorIndex(int index) { *this = fromIndex(index); }
    void setRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { *this = fromRgb(r, g, b); }
    std::uint8_t red() const;
    std::uint8_t green() const;
    std::uint8_t blue() const;
    // 0x00RRGGBB as drawing files store true colours (group 420).
    std::uint32_t rgb24() const;
    static Color fromRgb24(std::uint32_t value);

    // The 0x00RRGGBB value of an index (index 7 is white; 0 and 256 give white).
    static std::uint32_t indexToRgb24(int index);
    static int nearestIndex(std::uint8_t r, std::uint8_t g, std::uint8_t b);

    bool operator==(const Color& o) const = default;

private:
    Method method_ = Method::byLayer;
    std::uint8_t index_ = 0;
    std::uint32_t rgb_ = 0;
};

} // namespace cad
