#include "host/database/entities/Vertex2d.h"

#include "host/base/RxClass.h"
#include "host/database/entities/CurveSupport.h"
#include "host/filer/DwgFiler.h"

#include <cmath>

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(Vertex2d, Entity, L"VERTEX", [] { return new Vertex2d(); })

using namespace curvesupport;

namespace {

// Vertex flags of drawing files.
constexpr int kCurveFitVertex = 1;
constexpr int kTangentUsed = 2;
constexpr int kSplineFitVertex = 8;
constexpr int kSplineControl = 16;

bool validVertexWidth(double w) { return std::isfinite(w) && w >= 0.0; }

} // namespace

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
    type_ = type <= static_cast<std::uint8_t>(Type::splineCtlVertex) ? static_cast<Type>(type) : Type::simpleVertex;
    return filer->filerStatus();
}

Status Vertex2d::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = Entity::dxfOutFields(filer); s != Status::ok)
        return s;
    filer->writeString(100, L"AcDbVertex");
    filer->writeString(100, L"AcDb2dVertex");
    filer->writePoint3d(10, position_);
    if (startWidth_ != 0.0 || filer->includesDefaultValues())
        filer->writeDouble(40, startWidth_);
    if (endWidth_ != 0.0 || filer->includesDefaultValues())
        filer->writeDouble(41, endWidth_);
    if (bulge_ != 0.0 || filer->includesDefaultValues())
        filer->writeDouble(42, bulge_);
    const int typeFlags[] = {0, kCurveFitVertex, kSplineFitVertex, kSplineControl};
    filer->writeInt16(70, static_cast<std::int16_t>(typeFlags[static_cast<int>(type_)] | (tangentUsed_ ? kTangentUsed : 0)));
    if (tangentUsed_)
        filer->writeDouble(50, toDegrees(tangent_));
    return filer->filerStatus();
}

Status Vertex2d::dxfInFields(DxfFiler* filer)
{
    if (const Status s = Entity::dxfInFields(filer); s != Status::ok)
        return s;
    assertWriteEnabled();
    return readGroups(filer, [&](const TypedValue& v) {
        switch (v.code()) {
        case 10: position_ = v.asPoint(); break;
        case 40: startWidth_ = v.asReal(); break;
        case 41: endWidth_ = v.asReal(); break;
        case 42: bulge_ = v.asReal(); break;
        case 50: tangent_ = toRadians(v.asReal()); break;
        case 70: {
            const int flags = static_cast<int>(v.asInt());
            tangentUsed_ = (flags & kTangentUsed) != 0;
            type_ = (flags & kSplineControl)    ? Type::splineCtlVertex
                    : (flags & kSplineFitVertex) ? Type::splineFitVertex
                    : (flags & kCurveFitVertex)  ? Type::curveFitVertex
                                                 : Type::simpleVertex;
            break;
        }
        default: break;
        }
    });
}

} // namespace cad
