#include "host/database/entities/Vertex3d.h"

#include "host/base/RxClass.h"
#include "host/database/entities/CurveSupport.h"
#include "host/filer/DwgFiler.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(Vertex3d, Entity, L"VERTEX", [] { return new Vertex3d(); })

namespace {

// Vertex flags of drawing files.
constexpr int kFitVertexFlag = 8;
constexpr int kControlVertexFlag = 16;
constexpr int kPolyline3dVertex = 32;

} // namespace

Status Vertex3d::setPosition(const Point3d& position)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    position_ = position;
    return Status::ok;
}

Status Vertex3d::setVertexType(Type type)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    type_ = type;
    return Status::ok;
}

Status Vertex3d::subGetGeomPieces(GeomPieceArray&, bool) const { return Status::ok; }

Status Vertex3d::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = Entity::dwgOutFields(filer); s != Status::ok)
        return s;
    filer->writePoint3d(position_);
    filer->writeUInt8(static_cast<std::uint8_t>(type_));
    return filer->filerStatus();
}

Status Vertex3d::dwgInFields(DwgFiler* filer)
{
    if (const Status s = Entity::dwgInFields(filer); s != Status::ok)
        return s;
    std::uint8_t type = 0;
    filer->readPoint3d(&position_);
    filer->readUInt8(&type);
    type_ = type <= static_cast<std::uint8_t>(Type::fitVertex) ? static_cast<Type>(type) : Type::simpleVertex;
    return filer->filerStatus();
}

Status Vertex3d::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = Entity::dxfOutFields(filer); s != Status::ok)
        return s;
    filer->writeString(100, L"AcDbVertex");
    filer->writeString(100, L"AcDb3dPolylineVertex");
    filer->writePoint3d(10, position_);
    const int kind = type_ == Type::controlVertex ? kControlVertexFlag : type_ == Type::fitVertex ? kFitVertexFlag : 0;
    filer->writeInt16(70, static_cast<std::int16_t>(kPolyline3dVertex | kind));
    return filer->filerStatus();
}

Status Vertex3d::dxfInFields(DxfFiler* filer)
{
    if (const Status s = Entity::dxfInFields(filer); s != Status::ok)
        return s;
    assertWriteEnabled();
    return curvesupport::readGroups(filer, [&](const TypedValue& v) {
        if (v.code() == 10) {
            position_ = v.asPoint();
        } else if (v.code() == 70) {
            const int flags = static_cast<int>(v.asInt());
            type_ = (flags & kControlVertexFlag)     ? Type::controlVertex
                    : (flags & kFitVertexFlag) ? Type::fitVertex
                                                 : Type::simpleVertex;
        }
    });
}

} // namespace cad
