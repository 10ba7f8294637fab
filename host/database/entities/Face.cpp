/*
 * Keeps a face as four corners plus a mask in which a set bit hides an edge, and derives drawing,
 * extents, snaps, intersection pieces, listing and filing from those two fields. A triangle is
 * held as a quadrilateral whose last two corners coincide, so code that collects edges has to pass
 * over the zero-length one. Transforms, grip moves and edge changes ask for write access before
 * they alter anything. The binary reader and writer are paired by hand and must keep the same
 * order, while both drawing-file directions run through one shared field list.
 */
#include "host/database/entities/Face.h"

#include "host/base/RxClass.h"
#include "host/database/entities/DxfFieldReader.h"
#include "host/database/entities/DxfFieldWriter.h"
#include "host/database/entities/EdgeSnaps.h"
#include "host/database/entities/GeomPiece.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"
#include "host/gi/GiCommonDraw.h"
#include "host/gi/GiEdgeData.h"
#include "host/platform/CommandLineOutput.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(Face, Entity, L"3DFACE", [] { return new Face(); })

namespace {

// A file's edge flags: the four edge bits count, other bits are dropped.
bool readEdgeBits(std::int16_t& bits)
{
    bits &= 0x0f;
    return true;
}

} // namespace

Face::Face() = default;

Face::Face(const Point3d& pt0, const Point3d& pt1, const Point3d& pt2, const Point3d& pt3, bool e0vis, bool e1vis,
           bool e2vis, bool e3vis)
    : vertices_{pt0, pt1, pt2, pt3}
{
    // The arguments say visible but the mask stores hidden, so each flag is inverted: e1vis and
    // e3vis false set bits 1 and 3, a mask of 10.
    const bool visible[4] = {e0vis, e1vis, e2vis, e3vis};
    for (int i = 0; i < 4; ++i)
        if (!visible[i])
            invisibleEdges_ |= static_cast<std::uint8_t>(1u << i);
}

// The third corner also fills the fourth slot, so edge 2 runs from a point to itself and edge 3
// closes the triangle back to pt0.
Face::Face(const Point3d& pt0, const Point3d& pt1, const Point3d& pt2, bool e0vis, bool e1vis, bool e2vis)
    : Face(pt0, pt1, pt2, pt2, e0vis, e1vis, e2vis, true)
{
}

Status Face::getVertexAt(std::uint16_t index, Point3d& point) const { return vertices_.get(index, point); }

Status Face::setVertexAt(std::uint16_t index, const Point3d& point) { return vertices_.set(index, point, *this); }

Status Face::isEdgeVisibleAt(std::uint16_t index, bool& visible) const
{
    // The index is unsigned, so one comparison covers the whole range; on a bad index the output
    // is left as it was.
    if (index > 3)
        return Status::invalidIndex;
    visible = (invisibleEdges_ & (1u << index)) == 0;
    return Status::ok;
}

Status Face::makeEdgeVisibleAt(std::uint16_t index) { return setEdgeVisibility(index, true); }

Status Face::makeEdgeInvisibleAt(std::uint16_t index) { return setEdgeVisibility(index, false); }

Status Face::setEdgeVisibility(std::uint16_t index, bool visible)
{
    if (index > 3)
        return Status::invalidIndex;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    const auto bit = static_cast<std::uint8_t>(1u << index);
    // Touches one bit and keeps the others: with a mask of 5, hiding edge 1 gives 7, and showing
    // edge 0 gives 4.
    invisibleEdges_ = visible ? (invisibleEdges_ & ~bit) : (invisibleEdges_ | bit);
    return Status::ok;
}

bool Face::isTriangle() const { return vertices_.isTriangle(); }

bool Face::subWorldDraw(GiWorldDraw* wd)
{
    // The list starts with the corner count, then names the corners, hence five numbers. Taking
    // them in order 0 to 3 makes edge i of the shell match mask bit i.
    const std::int32_t faces[5] = {4, 0, 1, 2, 3};
    std::uint8_t visibility[4];
    for (int i = 0; i < 4; ++i)
        visibility[i] = static_cast<std::uint8_t>((invisibleEdges_ & (1u << i)) ? GiVisibility::invisible
                                                                                   : GiVisibility::visible);
    GiEdgeData edges;
    edges.visibility = visibility;
    wd->geometry().shell(4, vertices_.points.data(), 5, faces, &edges);
    return true;
}

Status Face::subGetGeomExtents(Extents3d& extents) const
{
    // Starts from empty extents, so whatever the caller passed in is replaced, not extended.
    extents = Extents3d();
    for (const Point3d& p : vertices_.points)
        extents.addPoint(p);
    return Status::ok;
}

Status Face::subTransformBy(const Matrix3d& xform)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    for (Point3d& p : vertices_.points)
        p.transformBy(xform);
    return Status::ok;
}

Status Face::subGetGripPoints(Point3dArray& grips, IntArray&, IntArray&) const
{
    vertices_.addGrips(grips);
    return Status::ok;
}

Status Face::subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    vertices_.moveGrips(indices, offset);
    return Status::ok;
}

Status Face::subGetOsnapPoints(OsnapMode mode, GsMarker, const Point3d& pickPoint, const Point3d& lastPoint,
                               const Matrix3d&, Point3dArray& snapPoints, IntArray&) const
{
    std::vector<LineSeg3d> edges;
    for (int i = 0; i < 4; ++i) {
        const Point3d& a = vertices_.points[i];
        const Point3d& b = vertices_.points[(i + 1) % 4];
        // Both ends of a collapsed edge coincide, so it would offer a segment without direction;
        // hidden edges are left out as well.
        if ((invisibleEdges_ & (1u << i)) == 0 && !a.isEqualTo(b))
            edges.emplace_back(a, b);
    }
    // Corners stay available to end snaps even when the edges beside them are hidden, so each one
    // is added as a zero-length segment.
    if (mode == OsnapMode::end) {
        for (const Point3d& p : vertices_.points)
            edges.emplace_back(p, p);
    }
    surfaces::addEdgeSnaps(mode, edges, pickPoint, lastPoint, snapPoints);
    return Status::ok;
}

Status Face::subGetGeomPieces(GeomPieceArray& pieces, bool) const
{
    // Appends to the list without clearing it; a face with all four edges hidden adds nothing.
    for (int i = 0; i < 4; ++i) {
        const Point3d& a = vertices_.points[i];
        const Point3d& b = vertices_.points[(i + 1) % 4];
        if ((invisibleEdges_ & (1u << i)) == 0 && !a.isEqualTo(b))
            pieces.emplace_back(LineSeg3d(a, b));
    }
    return Status::ok;
}

void Face::subList() const
{
    Entity::subList();
    std::wstring text;
    for (int i = 0; i < 4; ++i) {
        text += vertices_.listed(i);
        if (invisibleEdges_ & (1u << i))
            text += L"  (edge invisible)";
    }
    printToCommandLine(text);
}

Status Face::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = Entity::dwgOutFields(filer); s != Status::ok)
        return s;
    // Corners first, then the mask as one byte; dwgInFields reads in this same order.
    vertices_.dwgOut(filer);
    filer->writeUInt8(invisibleEdges_);
    return filer->filerStatus();
}

Status Face::dwgInFields(DwgFiler* filer)
{
    if (const Status s = Entity::dwgInFields(filer); s != Status::ok)
        return s;
    vertices_.dwgIn(filer);
    filer->readUInt8(&invisibleEdges_);
    // Keeps the mask within 0 to 15, so stray high bits from a file are not carried along and
    // written out again.
    invisibleEdges_ &= 0x0f;
    return filer->filerStatus();
}

// Serves both directions: Self and EdgeBits are const when writing and mutable when reading, so a
// field added here is read and written alike.
template <class Self, class EdgeBits, class Visit>
void Face::forEachDxfField(Self& self, EdgeBits& invisibleEdges, const Visit& visit)
{
    visit(DxfSubclass{L"AcDbFace"});
    QuadCorners::forEachDxfField(self.vertices_, visit);
    visit(dxfField(70, invisibleEdges, &readEdgeBits, DxfWrite::unlessDefault));
}

Status Face::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = Entity::dxfOutFields(filer); s != Status::ok)
        return s;
    // The flags group is 16 bits wide while the member has 8, so the visitor works on a widened
    // copy.
    const auto invisibleEdges = static_cast<std::int16_t>(invisibleEdges_);
    forEachDxfField(*this, invisibleEdges, DxfFieldWriter(filer));
    return filer->filerStatus();
}

Status Face::dxfInFields(DxfFiler* filer)
{
    if (const Status s = Entity::dxfInFields(filer); s != Status::ok)
        return s;
    // Without this subclass section the corners and the mask keep their present values.
    if (!filer->atSubclassData(L"AcDbFace"))
        return filer->filerStatus();
    assertWriteEnabled();
    // The visitor fills this copy, seeded from the current mask. It goes back into the member
    // after the read, whether or not the read succeeded.
    auto invisibleEdges = static_cast<std::int16_t>(invisibleEdges_);
    const Status s = readDxfFields(filer, [&](const auto& visit) { forEachDxfField(*this, invisibleEdges, visit); });
    vertices_.endReading();
    invisibleEdges_ = static_cast<std::uint8_t>(invisibleEdges);
    return s;
}

} // namespace cad
