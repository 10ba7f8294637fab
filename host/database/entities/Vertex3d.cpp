/*
 * Holds the position and kind of one 3D polyline vertex and carries them to and from drawing
 * files, while giving no geometry of its own. DWG stores the kind as its enumerator number, read
 * back in the order written. DXF stores it as flag bits instead, through dxfFlags and setDxfFlags,
 * with one field list serving both reading and writing.
 */
#include "host/database/entities/Vertex3d.h"

#include "host/base/RxClass.h"
#include "host/database/entities/CurveSupport.h"
#include "host/database/entities/DxfFieldReader.h"
#include "host/database/entities/DxfFieldWriter.h"
#include "host/filer/DwgFiler.h"

namespace cad {

// Vertex2d registers under the same name, VERTEX, so the name alone does not tell the two classes
// apart; the second subclass marker and the 3D flag do.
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

// Succeeds with nothing added, so a vertex contributes no pieces of its own.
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
    // Numbers beyond the last enumerator fall back to a simple vertex, so type_ never holds a
    // value outside Type.
    type_ = type <= static_cast<std::uint8_t>(Type::fitVertex) ? static_cast<Type>(type) : Type::simpleVertex;
    return filer->filerStatus();
}

std::int32_t Vertex3d::dxfFlags() const
{
    const int kind = type_ == Type::controlVertex ? kControlVertexFlag : type_ == Type::fitVertex ? kFitVertexFlag : 0;
    // The 3D bit is present whatever the kind: a simple vertex gives 32, a fit vertex 32 | 8 = 40
    // and a control vertex 32 | 16 = 48.
    return kPolyline3dVertex | kind;
}

void Vertex3d::setDxfFlags(std::int32_t flags)
{
    // The control bit wins when both kind bits are set. The 3D bit is not looked at, because it
    // says nothing about the kind.
    type_ = (flags & kControlVertexFlag) ? Type::controlVertex
            : (flags & kFitVertexFlag)   ? Type::fitVertex
                                         : Type::simpleVertex;
}

template <class Self, class Visit> void Vertex3d::forEachDxfField(Self& self, const Visit& visit)
{
    visit(DxfSubclass{L"AcDbVertex"});
    visit(DxfSubclass{L"AcDb3dPolylineVertex"});
    visit(dxfField(10, self.position_));
    visit(dxfAccessor<std::int32_t>(70, self, &Vertex3d::dxfFlags, &Vertex3d::setDxfFlags));
}

Status Vertex3d::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = Entity::dxfOutFields(filer); s != Status::ok)
        return s;
    forEachDxfField(*this, DxfFieldWriter(filer));
    return filer->filerStatus();
}

Status Vertex3d::dxfInFields(DxfFiler* filer)
{
    if (const Status s = Entity::dxfInFields(filer); s != Status::ok)
        return s;
    assertWriteEnabled();
    return readDxfFields(filer, [&](const auto& visit) { forEachDxfField(*this, visit); });
}

} // namespace cad
