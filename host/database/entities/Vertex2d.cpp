/*
 * Holds the data of one 2D polyline vertex and carries it to and from drawing files, while giving
 * no geometry of its own. The bulge, width and tangent setters test the number first, then ask for
 * write access, and store only when both succeed, so a refused call leaves the vertex as it was.
 * The DWG pair reads its fields in the very order they are written. The DXF pair shares one field
 * list, forEachDxfField, in which dxfFlags packs the kind and the tangent switch into one number
 * and setDxfFlags unpacks it.
 */
#include "host/database/entities/Vertex2d.h"

#include "host/base/RxClass.h"
#include "host/database/entities/CurveSupport.h"
#include "host/database/entities/DxfFieldReader.h"
#include "host/database/entities/DxfFieldWriter.h"
#include "host/filer/DwgFiler.h"

#include <cmath>

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(Vertex2d, Entity, L"VERTEX", [] { return new Vertex2d(); })

using namespace curvesupport;

namespace {

// Vertex flags of drawing files.
constexpr int kCurveFitVertex = 1;
// Independent of the three kind bits around it, so it can be combined with them.
constexpr int kTangentUsed = 2;
constexpr int kSplineFitVertex = 8;
constexpr int kSplineControl = 16;

// Zero is a valid width; negative values, NaN and infinities are not.
bool validVertexWidth(double w) { return std::isfinite(w) && w >= 0.0; }

} // namespace

// Stores the values without the setters' checks. A tangent given here stays unused, because
// tangentUsed_ remains false until setTangent or useTangent is called.
Vertex2d::Vertex2d(const Point3d& position, double bulge, double startWidth, double endWidth, double tangent)
    : position_(position), bulge_(bulge), startWidth_(startWidth), endWidth_(endWidth), tangent_(tangent)
{
}

Status Vertex2d::setPosition(const Point3d& position)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    position_ = position;
    return Status::ok;
}

// The bulge is the tangent of a quarter of the arc's angle: 0 is straight, and 1 is a half circle,
// since tan(180/4 degrees) = 1. The sign gives the side, so negative values pass.
Status Vertex2d::setBulge(double bulge)
{
    if (!std::isfinite(bulge))
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    bulge_ = bulge;
    return Status::ok;
}

Status Vertex2d::setStartWidth(double width)
{
    if (!validVertexWidth(width))
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    startWidth_ = width;
    return Status::ok;
}

Status Vertex2d::setEndWidth(double width)
{
    if (!validVertexWidth(width))
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    endWidth_ = width;
    return Status::ok;
}

Status Vertex2d::setTangent(double angle)
{
    if (!std::isfinite(angle))
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    tangent_ = angle;
    // Giving a direction also switches it on; ignoreTangent switches it off again but keeps the
    // angle for a later useTangent.
    tangentUsed_ = true;
    return Status::ok;
}

Status Vertex2d::useTangent()
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    tangentUsed_ = true;
    return Status::ok;
}

Status Vertex2d::ignoreTangent()
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    tangentUsed_ = false;
    return Status::ok;
}

Status Vertex2d::setVertexType(Type type)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    type_ = type;
    return Status::ok;
}

// Succeeds without adding a piece, so callers see an empty result and not an error.
Status Vertex2d::subGetGeomPieces(GeomPieceArray&, bool) const { return Status::ok; }

Status Vertex2d::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = Entity::dwgOutFields(filer); s != Status::ok)
        return s;
    filer->writePoint3d(position_);
    filer->writeDouble(bulge_);
    filer->writeDouble(startWidth_);
    filer->writeDouble(endWidth_);
    filer->writeDouble(tangent_);
    filer->writeBool(tangentUsed_);
    filer->writeUInt8(static_cast<std::uint8_t>(type_));
    return filer->filerStatus();
}

Status Vertex2d::dwgInFields(DwgFiler* filer)
{
    if (const Status s = Entity::dwgInFields(filer); s != Status::ok)
        return s;
    std::uint8_t type = 0;
    filer->readPoint3d(&position_);
    filer->readDouble(&bulge_);
    filer->readDouble(&startWidth_);
    filer->readDouble(&endWidth_);
    filer->readDouble(&tangent_);
    filer->readBool(&tangentUsed_);
    filer->readUInt8(&type);
    // A byte past the last enumerator, such as 7, becomes a simple vertex. This keeps type_ within
    // 0 to 3, which dxfFlags relies on when it indexes its table.
    type_ = type <= static_cast<std::uint8_t>(Type::splineCtlVertex) ? static_cast<Type>(type) : Type::simpleVertex;
    return filer->filerStatus();
}

std::int32_t Vertex2d::dxfFlags() const
{
    // Indexed by Type, so the entries must follow the enumerator order. A curve-fit vertex with
    // its tangent in use gives 1 | 2 = 3.
    const int typeFlags[] = {0, kCurveFitVertex, kSplineFitVertex, kSplineControl};
    return typeFlags[static_cast<int>(type_)] | (tangentUsed_ ? kTangentUsed : 0);
}

void Vertex2d::setDxfFlags(std::int32_t flags)
{
    tangentUsed_ = (flags & kTangentUsed) != 0;
    // The kinds exclude each other here but their bits may not in a file, so the order decides:
    // flags of 24 (16 + 8) give a spline control vertex.
    type_ = (flags & kSplineControl)    ? Type::splineCtlVertex
            : (flags & kSplineFitVertex) ? Type::splineFitVertex
            : (flags & kCurveFitVertex)  ? Type::curveFitVertex
                                         : Type::simpleVertex;
}

template <class Self, class Visit> void Vertex2d::forEachDxfField(Self& self, const Visit& visit)
{
    visit(DxfSubclass{L"AcDbVertex"});
    visit(DxfSubclass{L"AcDb2dVertex"});
    visit(dxfField(10, self.position_));
    visit(dxfField(40, self.startWidth_, DxfWrite::unlessDefault));
    visit(dxfField(41, self.endWidth_, DxfWrite::unlessDefault));
    visit(dxfField(42, self.bulge_, DxfWrite::unlessDefault));
    visit(dxfAccessor<std::int32_t>(70, self, &Vertex2d::dxfFlags, &Vertex2d::setDxfFlags));
    // Written only while the tangent is in use, so an unused angle is kept by DWG output but not
    // by DXF output.
    visit(dxfAngle(50, self.tangent_, self.tangentUsed_ ? DxfWrite::always : DxfWrite::never));
}

Status Vertex2d::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = Entity::dxfOutFields(filer); s != Status::ok)
        return s;
    forEachDxfField(*this, DxfFieldWriter(filer));
    return filer->filerStatus();
}

Status Vertex2d::dxfInFields(DxfFiler* filer)
{
    if (const Status s = Entity::dxfInFields(filer); s != Status::ok)
        return s;
    assertWriteEnabled();
    return readDxfFields(filer, [&](const auto& visit) { forEachDxfField(*this, visit); });
}

} // namespace cad
