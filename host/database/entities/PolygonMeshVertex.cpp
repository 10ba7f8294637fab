#include "host/database/entities/PolygonMeshVertex.h"

#include "host/base/RxClass.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"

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
    type_ = type <= 2 ? static_cast<VertexType>(type) : VertexType::simple;
    return filer->filerStatus();
}

Status PolygonMeshVertex::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = Entity::dxfOutFields(filer); s != Status::ok)
        return s;
    filer->writeString(100, L"AcDbVertex");
    filer->writeString(100, L"AcDbPolygonMeshVertex");
    filer->writePoint3d(10, position_);
    int flags = kMeshVertexFlag;
    if (type_ == VertexType::control)
        flags |= kControlFlag;
    else if (type_ == VertexType::fit)
        flags |= kMeshVertexFitFlag;
    filer->writeInt16(70, static_cast<std::int16_t>(flags));
    return filer->filerStatus();
}

Status PolygonMeshVertex::dxfInFields(DxfFiler* filer)
{
    if (const Status s = Entity::dxfInFields(filer); s != Status::ok)
        return s;
    filer->atSubclassData(L"AcDbVertex");
    if (!filer->atSubclassData(L"AcDbPolygonMeshVertex"))
        return filer->filerStatus();
    assertWriteEnabled();
    TypedValue v;
    while (!filer->atEndOfObject() && filer->readItem(v) == Status::ok) {
        if (v.code() == 10) {
            position_ = v.asPoint();
        } else if (v.code() == 70) {
            const auto flags = v.asInt();
            type_ = (flags & kControlFlag) ? VertexType::control
                    : (flags & kMeshVertexFitFlag)   ? VertexType::fit
                                           : VertexType::simple;
        }
    }
    return filer->filerStatus();
}

} // namespace cad
