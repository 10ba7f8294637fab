#pragma once

#include "host/database/entities/GeomPiece.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Point3d.h"

#include <memory>
#include <optional>

namespace cad {
class Curve;
class Entity;
} // namespace cad

// The line a pipe may end on or cross, taken once from a tray (its
// outline), a pipe or cable (its polyline) or any other curve (a copy),
// with its extents so that entities far from it are passed over without an
// intersection. The curve's geometric pieces are kept from the first
// closest-point question on, so that asking for every device of a run
// takes them once.
class CJoinOutline {
public:
    // How far apart in plan two boxes may be and still count as overlapping.
    static constexpr double kOverlapTol = 1e-6;

    // Empty (IsValid false) for an entity that gives no curve.
    explicit CJoinOutline(const cad::Entity* pEntity);
    ~CJoinOutline();
    CJoinOutline(CJoinOutline&&) noexcept;
    CJoinOutline& operator=(CJoinOutline&&) noexcept;

    bool IsValid() const { return m_pCurve != nullptr; }
    const cad::Extents3d& Extents() const { return m_extents; }
    // Whether the two meet, unextended: where they are, else seen from
    // above (a pipe at its elevation over a tray at 0).
    bool Meets(const CJoinOutline& other) const;
    // With the entity's extents, which the caller takes once for many
    // outlines.
    bool Meets(const cad::Entity& entity, const cad::Extents3d& extents) const;
    // The point of the curve nearest the point, without extending it;
    // false when it cannot be computed.
    bool GetClosestPoint(const cad::Point3d& pt, cad::Point3d& closest) const;

private:
    bool OverlapsInPlan(const cad::Extents3d& extents) const;
    bool Intersects(const cad::Entity& entity) const;

    std::unique_ptr<cad::Curve> m_pCurve;
    cad::Extents3d m_extents;
    mutable std::optional<cad::GeomPieceArray> m_pieces;
};
