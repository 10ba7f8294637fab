#include "host/geometry/AreaProperties2d.h"

#include "host/geometry/CircArc2d.h"

#include <cmath>

namespace cad {

namespace {

// Signed integrals of a loop or piece: 1, x, y, x^2 (ixx: y^2), ...
struct Integrals {
    double a = 0, sx = 0, sy = 0, iyy = 0, ixx = 0, ixy = 0; // iyy = int x^2, ixx = int y^2

    Integrals& operator+=(const Integrals& o)
    {
        a += o.a, sx += o.sx, sy += o.sy, iyy += o.iyy, ixx += o.ixx, ixy += o.ixy;
        return *this;
    }
    Integrals operator*(double f) const { return {a * f, sx * f, sy * f, iyy * f, ixx * f, ixy * f}; }
};

// The triangle (origin, p, q), signed: Green's theorem over the edge p -> q.
Integrals edgeIntegrals(const Point2d& p, const Point2d& q)
{
    const double c = p.x * q.y - q.x * p.y;
    Integrals r;
    r.a = c / 2;
    r.sx = (p.x + q.x) * c / 6;
    r.sy = (p.y + q.y) * c / 6;
    r.iyy = (p.x * p.x + p.x * q.x + q.x * q.x) * c / 12;
    r.ixx = (p.y * p.y + p.y * q.y + q.y * q.y) * c / 12;
    r.ixy = (p.x * q.y + 2 * p.x * p.y + 2 * q.x * q.y + q.x * p.y) * c / 24;
    return r;
}

// The circular segment between an arc and its chord (positive integrals).
// Local frame: centre at the origin, the segment's axis of symmetry along +v.
// The formulas hold for any half angle up to pi (sector minus triangle, the
// triangle's terms changing sign past a half circle).
Integrals segmentIntegrals(const Point2d& centre, const Vector2d& v, double r, double halfAngle)
{
    const double s = std::sin(halfAngle), c = std::cos(halfAngle), r2 = r * r, r4 = r2 * r2;
    const double area = r2 * (halfAngle - s * c);
    const double my = 2.0 / 3.0 * r * r2 * (s - s * c * c); // int y' dA (sector 2/3 r^3 s, triangle 2/3 r^3 s c^2)
    const double iu = r4 / 4 * (halfAngle - s * c) - r4 * s * s * s * c / 6; // int x'^2
    const double iv = r4 / 4 * (halfAngle + s * c) - r4 * s * c * c * c / 2; // int y'^2
    const Vector2d u(v.y, -v.x);                                             // x' axis
    Integrals g;
    g.a = area;
    g.sx = centre.x * area + v.x * my;
    g.sy = centre.y * area + v.y * my;
    g.iyy = centre.x * centre.x * area + 2 * centre.x * v.x * my + u.x * u.x * iu + v.x * v.x * iv;
    g.ixx = centre.y * centre.y * area + 2 * centre.y * v.y * my + u.y * u.y * iu + v.y * v.y * iv;
    g.ixy = centre.x * centre.y * area + (centre.x * v.y + centre.y * v.x) * my + u.x * u.y * iu + v.x * v.y * iv;
    return g;
}

} // namespace

AreaProperties2d::AreaProperties2d(const Point2dArray& vertices, const DoubleArray& bulges)
{
    addLoop(vertices, bulges);
}

AreaProperties2d& AreaProperties2d::addLoop(const Point2dArray& vertices, const DoubleArray& bulges, bool isHole)
{
    const std::size_t n = vertices.size();
    if (n < 2)
        return *this;
    Integrals loop;
    for (std::size_t i = 0; i < n; ++i) {
        const Point2d& p = vertices[i];
        const Point2d& q = vertices[(i + 1) % n];
        const double b = i < bulges.size() ? bulges[i] : 0.0;
        loop += edgeIntegrals(p, q);
        extents_.addPoint(p);
        const CircArc2d arc(p, q, b);
        if (b == 0.0 || arc.isDegenerate()) {
            perimeter_ += p.distanceTo(q);
            continue;
        }
        // Arc = chord + circular segment; the segment lies right of p -> q for
        // a counterclockwise arc, which is outward for a counterclockwise loop.
        const Vector2d toMid = arc.midPoint() - arc.center();
        loop += segmentIntegrals(arc.center(), toMid / toMid.length(), arc.radius(), arc.sweep() / 2) *
                (b > 0 ? 1.0 : -1.0);
        perimeter_ += arc.length();
        extents_.addExt(arc.boundBlock());
    }
    const double sign = (loop.a < 0 ? -1.0 : 1.0) * (isHole ? -1.0 : 1.0);
    const Integrals add = loop * sign;
    area_ += add.a;
    sx_ += add.sx;
    sy_ += add.sy;
    ixx_ += add.ixx;
    iyy_ += add.iyy;
    ixy_ += add.ixy;
    return *this;
}

Point2d AreaProperties2d::centroid() const
{
    return area_ == 0.0 ? Point2d() : Point2d(sx_ / area_, sy_ / area_);
}

void AreaProperties2d::getMomentsOfInertia(double& aboutX, double& aboutY) const
{
    aboutX = ixx_;
    aboutY = iyy_;
}

void AreaProperties2d::getCentroidal(double& cxx, double& cyy, double& cxy) const
{
    const Point2d c = centroid();
    cxx = ixx_ - area_ * c.y * c.y;
    cyy = iyy_ - area_ * c.x * c.x;
    cxy = ixy_ - area_ * c.x * c.y;
}

double AreaProperties2d::principalAngle() const
{
    // The moment about the axis at angle a through the centroid is
    // cxx cos^2 a + cyy sin^2 a - 2 cxy sin a cos a; it is extreme where
    // tan 2a = 2 cxy / (cyy - cxx). atan keeps the axis within 45 degrees of X.
    double cxx, cyy, cxy;
    getCentroidal(cxx, cyy, cxy);
    if (std::fabs(cxy) <= 1e-12 * (std::fabs(cxx) + std::fabs(cyy)))
        return 0.0;
    if (cyy == cxx)
        return cxy > 0 ? kPi / 4 : -kPi / 4;
    return 0.5 * std::atan(2 * cxy / (cyy - cxx));
}

void AreaProperties2d::getPrincipalMoments(double& first, double& second) const
{
    double cxx, cyy, cxy;
    getCentroidal(cxx, cyy, cxy);
    const double a = principalAngle(), c = std::cos(a), s = std::sin(a);
    first = cxx * c * c + cyy * s * s - 2 * cxy * s * c;
    second = cxx * s * s + cyy * c * c + 2 * cxy * s * c;
}

void AreaProperties2d::getPrincipalAxes(Vector2d& first, Vector2d& second) const
{
    const double a = principalAngle();
    first = {std::cos(a), std::sin(a)};
    second = first.perpVector();
}

void AreaProperties2d::getRadiiOfGyration(double& aboutX, double& aboutY) const
{
    aboutX = area_ > 0.0 ? std::sqrt(std::fabs(ixx_) / area_) : 0.0;
    aboutY = area_ > 0.0 ? std::sqrt(std::fabs(iyy_) / area_) : 0.0;
}

} // namespace cad
