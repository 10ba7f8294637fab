/*
 * Turns the boundary loops of a hatch into nested rings and derives the fill from them: clipped
 * pattern lines, solid faces and the enclosed area. The constructor does the shared work once,
 * sampling the loops, counting how many rings enclose each one and keeping those the style admits;
 * the const methods then only read rings_. For a pattern, patternSegments numbers the parallel
 * lines of a family, addCrossings collects where ring edges cut them, and the sorted crossings
 * pair up into inside spans that are cut into dashes. Whether a ring's depth is even or odd
 * decides between fill and hole in faces and area.
 */
#include "host/database/entities/HatchFill.h"

#include "host/geometry/AreaProperties2d.h"
#include "host/geometry/PolygonMath.h"

#include <algorithm>
#include <cmath>

namespace cad {

namespace {

// Distance from p to the nearest edge, the closing edge included. The projection is clamped to the
// edge: for p = (3, 4) and an edge from (0, 0) to (10, 0), t is 0.3 and the distance 4. A repeated
// point has len2 = 0 and is measured as a point; an empty polygon gives 1e300.
double distanceToPolygon(const Point2d& p, const Point2dArray& poly)
{
    double best = 1e300;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Point2d& a = poly[i];
        const Point2d& b = poly[(i + 1) % poly.size()];
        const Vector2d ab = b - a;
        const double len2 = ab.lengthSqrd();
        const double t = len2 > 0.0 ? std::clamp((p - a).dotProduct(ab) / len2, 0.0, 1.0) : 0.0;
        best = std::min(best, p.distanceTo(a + ab * t));
    }
    return best;
}

// A cheap necessary condition for nesting, tested before the edge-by-edge ringInside. Equal boxes
// pass in both directions, so it cannot decide on its own.
bool extentsInside(const Extents2d& inner, const Extents2d& outer, double tol)
{
    return inner.minPoint().x >= outer.minPoint().x - tol && inner.minPoint().y >= outer.minPoint().y - tol &&
           inner.maxPoint().x <= outer.maxPoint().x + tol && inner.maxPoint().y <= outer.maxPoint().y + tol;
}

double extentsArea(const Extents2d& e)
{
    return (e.maxPoint().x - e.minPoint().x) * (e.maxPoint().y - e.minPoint().y);
}

// Whether ring polygon a lies inside polygon b: tested at the first edge
// midpoint of a that is clear of b's boundary.
bool ringInside(const Point2dArray& a, const Point2dArray& b, double clearance)
{
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Point2d mid = a[i] + (a[(i + 1) % a.size()] - a[i]) * 0.5;
        if (distanceToPolygon(mid, b) > clearance)
            return polygonmath::isInside(mid, b);
    }
    // With every midpoint close to b's boundary, as for two copies of one loop, neither ring
    // counts as inside the other and both keep their depth.
    return false;
}

} // namespace

HatchFill::HatchFill(const std::vector<BoundaryLoop>& loops, int style)
{
    Extents2d all;
    for (const BoundaryLoop& loop : loops)
        if (!loop.isEmpty())
            all.addExt(loop.extents());
    if (all.isEmpty())
        return;
    // Tolerances follow the size of the hatch: a 300 by 400 box has a diagonal of 500, so
    // deviation_ is 0.05, curves for clipping use 0.00005 and ringInside a clearance of 0.5.
    deviation_ = std::max(all.minPoint().distanceTo(all.maxPoint()) * 1e-4, 1e-9);
    std::vector<Ring> rings;
    for (std::size_t index = 0; index < loops.size(); ++index) {
        const BoundaryLoop& loop = loops[index];
        Ring r;
        // Skipped loops make ring numbers differ from loop numbers, so the caller's index is kept
        // for faces to report.
        r.loop = static_cast<int>(index);
        // Clipping and areas take curves more finely than drawing needs.
        loop.getBulgePolyline(r.points, r.bulges, deviation_ * 1e-3);
        r.polygon = loop.samplePolygon(deviation_);
        if (r.points.size() < 2 || r.polygon.size() < 3)
            continue;
        r.extents = loop.extents();
        rings.push_back(std::move(r));
    }
    // Depth is the number of rings around this one, and the parent is the enclosing ring with the
    // smallest box. A ring within two others gets depth 2 and the inner of them as parent.
    for (std::size_t i = 0; i < rings.size(); ++i) {
        double parentArea = 1e300;
        for (std::size_t j = 0; j < rings.size(); ++j) {
            if (i == j || !extentsInside(rings[i].extents, rings[j].extents, deviation_) ||
                !ringInside(rings[i].polygon, rings[j].polygon, deviation_ * 10))
                continue;
            ++rings[i].depth;
            if (extentsArea(rings[j].extents) < parentArea) {
                parentArea = extentsArea(rings[j].extents);
                rings[i].parent = static_cast<int>(j);
            }
        }
    }
    // Keep the rings of the style, renumbering the parents.
    std::vector<int> newIndex(rings.size(), -1);
    for (std::size_t i = 0; i < rings.size(); ++i) {
        const int depth = rings[i].depth;
        // Depths are counted over all rings before this filter, so dropping a ring does not change
        // the depth of those kept. A style outside 0 to 2 keeps nothing.
        if (style == 0 || (style == 1 && depth <= 1) || (style == 2 && depth == 0)) {
            newIndex[i] = static_cast<int>(rings_.size());
            rings_.push_back(rings[i]);
        }
    }
    for (Ring& r : rings_) {
        r.parent = r.parent >= 0 ? newIndex[r.parent] : -1;
        extents_.addExt(r.extents);
    }
}

// Appends to crossings[k - firstLine] the position along line k of each place where the ring cuts
// it. Line k lies at height h0 + k * spacing, heights being measured along across; both vectors
// must be unit length and perpendicular. Positions arrive unsorted, and rings add to the same
// lists.
void HatchFill::addCrossings(const Ring& ring, const Vector2d& along, const Vector2d& across, double h0,
                             double spacing, long long firstLine, std::vector<DoubleArray>& crossings) const
{
    const auto lineCount = static_cast<long long>(crossings.size());
    const auto height = [&](const Point2d& p) { return p.asVector().dotProduct(across); };
    // Lines crossed going from a to b: those whose height hk has a and b on
    // different sides, a point at exactly hk counting as above it, so that a
    // line through a vertex is crossed once or not at all.
    const auto forCrossedLines = [&](double ha, double hb, const auto& crossAt) {
        // An edge parallel to the lines crosses none; leaving here also keeps the interpolation
        // for straight edges from dividing by hq - hp = 0.
        if (ha == hb)
            return;
        const double lo = std::min(ha, hb), hi = std::max(ha, hb);
        const long long kLo = std::max(firstLine, static_cast<long long>(std::floor((lo - h0) / spacing)));
        const long long kHi = std::min(firstLine + lineCount - 1, static_cast<long long>(std::ceil((hi - h0) / spacing)));
        for (long long k = kLo; k <= kHi; ++k) {
            const double hk = h0 + static_cast<double>(k) * spacing;
            if ((ha >= hk) != (hb >= hk))
                crossings[k - firstLine].push_back(crossAt(hk));
        }
    };
    const std::size_t n = ring.points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Point2d& p = ring.points[i];
        const Point2d& q = ring.points[(i + 1) % n];
        const double hp = height(p), hq = height(q);
        const CircArc2d arc(p, q, ring.bulges[i]);
        if (ring.bulges[i] == 0.0 || arc.isDegenerate()) {
            forCrossedLines(hp, hq, [&](double hk) {
                const Point2d x = p + (q - p) * ((hk - hp) / (hq - hp));
                return x.asVector().dotProduct(along);
            });
            continue;
        }
        // The arc in pieces along which the height only rises or only falls:
        // split where it passes the highest and lowest points of its circle.
        const Point2d c = arc.center();
        const double r = arc.radius();
        std::vector<std::pair<double, Point2d>> cuts{{arc.startAng(), p}};
        for (const Point2d& extreme : {c + across * r, c - across * r}) {
            double t = arc.paramOf(extreme);
            // The parameter may come back a turn too low for the arc's range. The strict tests
            // below leave out an extreme that coincides with an end of the arc.
            if (t < arc.startAng())
                t += kTwoPi;
            if (t > arc.startAng() && t < arc.endAng())
                cuts.emplace_back(t, extreme);
        }
        std::sort(cuts.begin() + 1, cuts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // The outer cuts are p and q themselves, not evaluated arc points, so neighbouring edges
        // see identical heights at the vertex they share.
        cuts.emplace_back(arc.endAng(), q);
        const double hc = height(c), tc = c.asVector().dotProduct(along);
        for (std::size_t j = 0; j + 1 < cuts.size(); ++j) {
            const Point2d mid = arc.evalPoint((cuts[j].first + cuts[j + 1].first) / 2);
            const double side = (mid - c).dotProduct(along) >= 0.0 ? 1.0 : -1.0;
            forCrossedLines(height(cuts[j].second), height(cuts[j + 1].second), [&](double hk) {
                const double w = hk - hc;
                return tc + side * std::sqrt(std::max(0.0, r * r - w * w));
            });
        }
    }
}

Status HatchFill::patternSegments(const HatchPatternLines& pattern, std::size_t maxSegments,
                                  std::vector<Segment>& segments) const
{
    segments.clear();
    if (rings_.empty())
        return Status::ok;
    const Point2d corners[4] = {extents_.minPoint(), {extents_.maxPoint().x, extents_.minPoint().y},
                                extents_.maxPoint(), {extents_.minPoint().x, extents_.maxPoint().y}};
    const double size = extents_.minPoint().distanceTo(extents_.maxPoint());
    for (const HatchPatternLine& family : pattern) {
        const Vector2d along(std::cos(family.angle), std::sin(family.angle));
        const Vector2d across = along.perpVector();
        Vector2d offset = family.offset;
        double spacing = offset.dotProduct(across);
        // Lines without spacing would coincide, and the divisions by spacing below need it
        // nonzero.
        if (std::fabs(spacing) <= 1e-12 * std::max(1.0, size))
            continue;
        // Negating the whole offset gives the same set of lines numbered the other way, and shift
        // keeps matching the direction of k.
        if (spacing < 0.0) {
            offset = -offset;
            spacing = -spacing;
        }
        const double h0 = family.basePoint.asVector().dotProduct(across);
        const double t0 = family.basePoint.asVector().dotProduct(along);
        const double shift = offset.dotProduct(along);
        double hMin = 1e300, hMax = -1e300;
        for (const Point2d& p : corners) {
            hMin = std::min(hMin, p.asVector().dotProduct(across));
            hMax = std::max(hMax, p.asVector().dotProduct(across));
        }
        // Line numbers covering the box: with h0 = 0, spacing 3 and heights from -4 to 10 they run
        // from -2 to 4, seven lines. The limit is tested while the count is still a double, before
        // the cast and the allocation.
        const double first = std::floor((hMin - h0) / spacing), last = std::ceil((hMax - h0) / spacing);
        if (last - first + 1 > static_cast<double>(maxSegments)) {
            segments.clear();
            return Status::failure;
        }
        const auto firstLine = static_cast<long long>(first);
        std::vector<DoubleArray> crossings(static_cast<std::size_t>(last - first + 1));
        for (const Ring& ring : rings_)
            addCrossings(ring, along, across, h0, spacing, firstLine, crossings);

        double patternLength = 0.0;
        for (double d : family.dashes)
            patternLength += std::fabs(d);
        // Gaps alone draw nothing, however long the lines.
        const auto gap = [](double d) { return d < 0.0; };
        // Must come before the test for continuous, which would draw a family of tiny gaps as
        // solid lines.
        if (!family.dashes.empty() && std::all_of(family.dashes.begin(), family.dashes.end(), gap))
            continue;
        // Dots alone have a pattern length of 0, which cannot be divided by, so they too are drawn
        // as unbroken lines.
        const bool continuous = family.dashes.empty() || patternLength <= 1e-12 * std::max(1.0, size);
        for (std::size_t line = 0; line < crossings.size(); ++line) {
            DoubleArray& ts = crossings[line];
            std::sort(ts.begin(), ts.end());
            const double k = static_cast<double>(firstLine + static_cast<long long>(line));
            const double hk = h0 + k * spacing;
            // Each line's dash pattern starts shifted by the along part of the offset, which
            // staggers the dashes from line to line.
            const double origin = t0 + k * shift;
            const auto emit = [&](double a, double b) {
                // The limit counts pieces over all families; exactly maxSegments still succeeds
                // and one more fails.
                segments.emplace_back(Point2d() + across * hk + along * a, Point2d() + across * hk + along * b);
                return segments.size() <= maxSegments;
            };
            // Sorted crossings alternate between entering and leaving, so each pair bounds a span
            // inside the area, and holes fall between pairs.
            for (std::size_t i = 0; i + 1 < ts.size(); i += 2) {
                const double ta = ts[i], tb = ts[i + 1];
                if (continuous) {
                    if (tb > ta && !emit(ta, tb))
                        return segments.clear(), Status::failure;
                    continue;
                }
                // The repeats are counted, not stepped through: far from the
                // origin a step of a dash may not move the position at all.
                const double firstRepeat = std::floor((ta - origin) / patternLength);
                // With origin 1, dashes {2, -1} and a span from 5 to 9, firstRepeat is 1 and
                // repeats 2: the dashes 4 to 6 and 7 to 9 are clipped to 5 to 6 and 7 to 9.
                const double repeats = std::ceil((tb - origin) / patternLength) - firstRepeat;
                // Written as a negation so that a NaN count fails too.
                if (!(repeats <= static_cast<double>(maxSegments)))
                    return segments.clear(), Status::failure;
                for (double r = 0.0; r < repeats; ++r) {
                    double pos = origin + (firstRepeat + r) * patternLength;
                    for (double dash : family.dashes) {
                        const double end = pos + std::fabs(dash);
                        bool ok = true;
                        if (dash > 0.0 && std::min(end, tb) > std::max(pos, ta))
                            ok = emit(std::max(pos, ta), std::min(end, tb));
                        else if (dash == 0.0 && pos >= ta && pos <= tb)
                            ok = emit(pos, pos);
                        if (!ok)
                            return segments.clear(), Status::failure;
                        pos = end;
                    }
                }
            }
        }
    }
    return Status::ok;
}

// Even depths are filled, so an island at depth 2 starts a face of its own instead of joining the
// outer one.
std::vector<HatchFill::Face> HatchFill::faces() const
{
    std::vector<Face> out;
    std::vector<int> faceOf(rings_.size(), -1);
    for (std::size_t i = 0; i < rings_.size(); ++i) {
        if (rings_[i].depth % 2 != 0)
            continue;
        faceOf[i] = static_cast<int>(out.size());
        out.push_back({rings_[i].polygon, {}, rings_[i].loop, {}});
    }
    // Needs a second pass, because a hole may precede its parent in rings_.
    for (const Ring& r : rings_) {
        if (r.depth % 2 != 0 && r.parent >= 0 && faceOf[r.parent] >= 0) {
            out[faceOf[r.parent]].holes.push_back(r.polygon);
            out[faceOf[r.parent]].holeLoops.push_back(r.loop);
        }
    }
    return out;
}

// Works on points and bulges rather than the coarser polygon; the flag is set for rings of odd
// depth, the holes.
double HatchFill::area() const
{
    AreaProperties2d props;
    for (const Ring& r : rings_)
        props.addLoop(r.points, r.bulges, r.depth % 2 != 0);
    return props.area();
}

} // namespace cad
