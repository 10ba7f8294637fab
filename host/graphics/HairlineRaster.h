#pragma once

#include "host/geometry/Point2d.h"

#include <cstdint>

namespace cad {

// Draws one-pixel lines without anti-aliasing straight into the pixels of a
// 32-bit image (cairo's RGB24 and ARGB32 layouts), clipped to the image.
// Stroking such lines through a general rasteriser costs most of a frame
// when a drawing has a hundred thousand entities; these are what a drawing
// window shows most. Host-internal: the display lists' painter.
class HairlineRaster {
public:
    HairlineRaster(std::uint32_t* pixels, int strideInPixels, int width, int height);

    // The pixels from the one holding `from` up to the one holding `to`,
    // that one left out.
    void line(const Point2d& from, const Point2d& to, std::uint32_t rgb);
    void dot(const Point2d& at, std::uint32_t rgb);

private:
    // Cuts the segment to the image (Liang-Barsky); false when it misses it.
    bool clip(Point2d& a, Point2d& b) const;

    std::uint32_t* pixels_;
    int stride_;
    int width_;
    int height_;
};

} // namespace cad
