/*
 * Builds a closed four-vertex polyline from two opposite corners and reshapes it when its corner
 * grips are dragged. The vertices belong to the base polyline, while the two corners are extra
 * fields set by the constructor and filed after the base polyline's data. A grip edit reads a
 * vertex and its two neighbours, shifts them and writes them back through the base class.
 */
#include "entities/device/OstrelRectangle.h"

#include "entities/device/AnnotationSupport.h"
#include "entities/tray/EntityClassRecord.h"
#include "entities/tray/EntityFiling.h"

#include "host/filer/DwgFiler.h"
#include "host/geometry/Vector2d.h"

CAD_RX_DEFINE_MEMBERS(OstrelRectangle)

namespace {

constexpr unsigned kCorners = 4;

} // namespace

// Delegates so that a default-made object also has four vertices and is closed, the count that
// subMoveGripPointsAt tests for.
OstrelRectangle::OstrelRectangle() : OstrelRectangle(cad::Point2d(), cad::Point2d()) {}

OstrelRectangle::OstrelRectangle(const cad::Point2d& ptCorner1, const cad::Point2d& ptCorner2)
    : m_ptCorner1(ptCorner1), m_ptCorner2(ptCorner2)
{
    addVertexAt(0, ptCorner1);
    addVertexAt(1, cad::Point2d(ptCorner2.x, ptCorner1.y));
    addVertexAt(2, ptCorner2);
    addVertexAt(3, cad::Point2d(ptCorner1.x, ptCorner2.y));
    setClosed(true);
}

OstrelRectangle::~OstrelRectangle() = default;

void OstrelRectangle::rxInit() { rxInit(nullptr); }

void OstrelRectangle::rxInit(cad::AppNameChangeFuncPtr appNameChange)
{
    EntityClassRecord::Register<OstrelRectangle>(L"OstrelRectangle", L"Polyline", L"OSTRELRECTANGLE",
                                                 L"OstrelWeakCurrentDB", appNameChange);
}

cad::Status OstrelRectangle::dwgOutFields(cad::DwgFiler* pFiler) const
{
    assertReadEnabled();
    // The base call is an argument, so the polyline's data is written before WriteVersioned
    // starts. dwgInFields reads in the same order.
    return EntityFiling::WriteVersioned(pFiler, cad::Polyline::dwgOutFields(pFiler), kCurrentVersion, [&] {
        pFiler->writePoint2d(m_ptCorner1);
        pFiler->writePoint2d(m_ptCorner2);
    });
}

cad::Status OstrelRectangle::dwgInFields(cad::DwgFiler* pFiler)
{
    assertWriteEnabled();
    return EntityFiling::ReadVersioned(pFiler, cad::Polyline::dwgInFields(pFiler), kCurrentVersion,
                                       [&](std::uint16_t version) {
        // Raising kCurrentVersion means widening this test too, or the corners of newer records
        // stay unread.
        if (version != 1)
            return;
        pFiler->readPoint2d(&m_ptCorner1);
        pFiler->readPoint2d(&m_ptCorner2);
    });
}

cad::Status OstrelRectangle::subMoveGripPointsAt(const cad::IntArray& indices, const cad::Vector3d& offset)
{
    if (const cad::Status s = assertWriteEnabled(); s != cad::Status::ok)
        return s;
    // A polyline that no longer has its four corners has no rectangle to keep.
    if (numVerts() != kCorners)
        return cad::Status::ok;
    for (const int index : indices) {
        if (index < 0 || static_cast<unsigned>(index) >= kCorners)
            continue;
        const auto k = static_cast<unsigned>(index);
        // Neighbours wrap round the ring: k = 0 gives 3 and 1, k = 3 gives 2 and 0.
        const unsigned previous = (k + kCorners - 1) % kCorners, next = (k + 1) % kCorners;
        cad::Point2d vertex, before, after;
        getPointAt(k, vertex);
        getPointAt(previous, before);
        getPointAt(next, after);
        vertex += cad::Vector2d(offset.x, offset.y);
        // Corners 0 and 2 share their Y with the next vertex, 1 and 3 their X.
        if (k % 2 == 0) {
            // With vertices (0,0), (10,0), (10,5), (0,5), dragging corner 0 by (1,2) puts it at
            // (1,2), vertex 3 at (1,5) and vertex 1 at (10,2); corner 2 stays.
            before.x += offset.x;
            after.y += offset.y;
        } else {
            before.y += offset.y;
            after.x += offset.x;
        }
        setPointAt(k, vertex);
        setPointAt(previous, before);
        setPointAt(next, after);
    }
    recordGraphicsModified();
    return cad::Status::ok;
}
