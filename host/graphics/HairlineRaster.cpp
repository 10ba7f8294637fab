#include "host/graphics/HairlineRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace cad {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;
// Keeps clipped ends off the image's left and top edges.
constexpr double kHairlineClipInset = 1e-9;

// The pixel whose centre a one-unit stroke through the coordinate covers,
// with the rule of cairo's aliased rasteriser (left and top edges count).
int pixelOf(double v) { return static_cast<int>(std::ceil(v - 1.0)); }

} // namespace

HairlineRaster::HairlineRaster(std::uint32_t* pixels, int strideInPixels, int width, int height)
    : pixels_(pixels), stride_(strideInPixels), width_(width), height_(height)
{
}

bool HairlineRaster::clip(Point2d& a, Point2d& b) const
{
    // Keep what lands on pixels of the image.
    const double lo = kHairlineClipInset, hiX = width_, hiY = height_;
    double t0 = 0.0, t1 = 1.0;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - lo, hiX - a.x, a.y - lo, hiY - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const Point2d start(a.x + t0 * dx, a.y + t0 * dy);
    b = Point2d(a.x + t1 * dx, a.y + t1 * dy);
    a = start;
    return true;
}

void HairlineRaster::dot(const Point2d& at, std::uint32_t rgb)
{
    const int x = pixelOf(at.x), y = pixelOf(at.y);
    if (x >= 0 && y >= 0 && x < width_ && y < height_)
        pixels_[static_cast<std::ptrdiff_t>(y) * stride_ + x] = kOpaque | rgb;
}

void HairlineRaster::line(const Point2d& from, const Point2d& to, std::uint32_t rgb)
{
    Point2d a = from, b = to;
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y) || !clip(a, b))
        return;
    int x0 = pixelOf(a.x), y0 = pixelOf(a.y);
    const int x1 = pixelOf(b.x), y1 = pixelOf(b.y);
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    const std::uint32_t colour = kOpaque | rgb;
    int error = dx + dy;
    // Half open, as a stroke with butt caps covers pixels: a chain of
    // segments draws each shared point once.
    while (x0 != x1 || y0 != y1) {
        pixels_[static_cast<std::ptrdiff_t>(y0) * stride_ + x0] = colour;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

} // namespace cad
