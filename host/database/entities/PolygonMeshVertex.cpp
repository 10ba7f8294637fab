/*
 * Stores a mesh vertex as a position and a kind, and carries both through copies in two file
 * forms. The setters and the transform ask for write access first and change nothing if it is
 * refused. The binary form files the kind as a byte, while the drawing-file form packs it into
 * flag bits through dxfFlags and setDxfFlags. One field list, forEachDxfField, serves both
 * drawing-file directions, so the written and the read groups stay in step.
 */
#include "host/database/entities/PolygonMeshVertex.h"

#include "host/base/RxClass.h"
#include "host/database/entities/DxfFieldReader.h"
#include "host/database/entities/DxfFieldWriter.h"
#include "host/filer/DwgFiler.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(PolygonMeshVertex, Entity, L"VERTEX", [] { return new PolygonMeshVertex(); })

namespace {

// Vertex flags of drawing files.
constexpr int kMeshVertexFitFlag = 8;
constexpr int kControlFlag = 16;
constexpr int kMeshVertexFlag = 64;

} // namespace

Status PolygonMeshVertex::setPosition(const Point3d& position)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    position_ = position;
    return Status::ok;
}

Status PolygonMeshVertex::setVertexType(VertexType type)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    type_ = type;
    return Status::ok;
}

Status PolygonMeshVertex::subGetGeomExtents(Extents3d& extents) const
{
    // A single point gives a box of no size, with both corners at the position.
    extents = Extents3d(position_, position_);
    return Status::ok;
}

Status PolygonMeshVertex::subTransformBy(const Matrix3d& xform)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    position_.transformBy(xform);
    return Status::ok;
}

Status PolygonMeshVertex::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = Entity::dwgOutFields(filer); s != Status::ok)
        return s;
    filer->writePoint3d(position_);
    // The kind follows the position as one byte; dwgInFields must read the two in this same order.
    filer->writeUInt8(static_cast<std::uint8_t>(type_));
    return filer->filerStatus();
}

Status PolygonMeshVertex::dwgInFields(DwgFiler* filer)
{
    if (const Status s = Entity::dwgInFields(filer); s != Status::ok)
        return s;
    std::uint8_t type = 0;
    filer->readPoint3d(&position_);
    filer->readUInt8(&type);
    // An out-of-range byte becomes a simple vertex, so the cast cannot give a value outside the
    // enum: 2 gives fit, 3 gives simple.
    type_ = type <= 2 ? static_cast<VertexType>(type) : VertexType::simple;
    return filer->filerStatus();
}

std::int32_t PolygonMeshVertex::dxfFlags() const
{
    // The mesh bit is set for every kind: control gives 64 | 16 = 80, fit gives 64 | 8 = 72,
    // simple gives 64.
    const int kind = type_ == VertexType::control ? kControlFlag : type_ == VertexType::fit ? kMeshVertexFitFlag : 0;
    return kMeshVertexFlag | kind;
}

void PolygonMeshVertex::setDxfFlags(std::int32_t flags)
{
    // The control bit is tested first, so it wins when both are set: 88 (64 + 16 + 8) gives
    // control. Other bits are not kept.
    type_ = (flags & kControlFlag)         ? VertexType::control
            : (flags & kMeshVertexFitFlag) ? VertexType::fit
                                           : VertexType::simple;
}

template <class Self, class Visit> void PolygonMeshVertex::forEachDxfField(Self& self, const Visit& visit)
{
    visit(DxfSubclass{L"AcDbVertex"});
    visit(DxfSubclass{L"AcDbPolygonMeshVertex"});
    visit(dxfField(10, self.position_));
    visit(dxfAccessor<std::int32_t>(70, self, &PolygonMeshVertex::dxfFlags, &PolygonMeshVertex::setDxfFlags));
}

Status PolygonMeshVertex::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = Entity::dxfOutFields(filer); s != Status::ok)
        return s;
    forEachDxfField(*this, DxfFieldWriter(filer));
    return filer->filerStatus();
}

Status PolygonMeshVertex::dxfInFields(DxfFiler* filer)
{
    if (const Status s = Entity::dxfInFields(filer); s != Status::ok)
        return s;
    // The result for this marker is not checked, so it may be absent. Without the next one,
    // position and kind keep their values.
    filer->atSubclassData(L"AcDbVertex");
    if (!filer->atSubclassData(L"AcDbPolygonMeshVertex"))
        return filer->filerStatus();
    assertWriteEnabled();
    return readDxfFields(filer, [&](const auto& visit) { forEachDxfField(*this, visit); });
}

} // namespace cad
