#pragma once

#include "entities/OstrelWeakCurrentDBExport.h"
#include "entities/tray/EntityFiling.h"

#include "host/base/RxClass.h"
#include "host/database/Curve.h"

namespace cad {
class Polyline;
}

// What the cable and the conduit path share: an open polyline through
// vertices with bulges, in the plane of normal +Z at an elevation, drawn
// with a constant width. The vertex and bulge lists are kept apart as the
// entities file them; a bulge missing at the end of the list counts as a
// straight segment. Both answer no curve query themselves: drawing, snaps,
// extents, intersections and explode are those of the polyline each builds
// on demand (GetPolyline).
class OSTRELWEAKCURRENTDB_API CableCurve : public cad::Curve {
public:
    ~CableCurve() override;

    // The first and last vertex at the elevation; (0, 0, Elevation) with no
    // vertex, when the setters do nothing.
    cad::Point3d GetStartPoint() const;
    cad::Point3d GetEndPoint() const;
    void SetStartPoint(const cad::Point3d& pt);
    void SetEndPoint(const cad::Point3d& pt);
    // Each list is replaced alone: a caller that replaces one replaces the
    // other too.
    cad::Point2dArray GetVerts() const { return m_verts; }
    void SetVerts(const cad::Point2dArray& verts);
    cad::DoubleArray GetBulges() const { return m_bulges; }
    void SetBulges(const cad::DoubleArray& bulges);
    void AppendVert(const cad::Point2d& pt, double dBulge);
    double GetElevation() const { return m_dElevation; }
    void SetElevation(double dElevation);
    double GetLineWidth() const { return m_dLineWidth; }
    void SetLineWidth(double dWidth);

    // The middle along the polyline.
    cad::Point3d GetMiddlePoint() const;
    // A new polyline the caller deletes.
    virtual cad::Polyline* GetPolyline() const = 0;

protected:
    CableCurve();
    // Two straight vertices at the x and y of the points, at start's z.
    CableCurve(const cad::Point3d& ptStart, const cad::Point3d& ptEnd);

    // The vertices with their bulges, the width and the elevation, on the
    // entity's layer in its colour.
    cad::Polyline* NewPolyline() const;
    // Moves the vertices with the transform taken into the plane; answers
    // the elevation the plane has after it (the caller decides whether to
    // keep it).
    double TransformVerts(const cad::Matrix3d& xform);
    // The counted vertices, the counted bulges, the elevation and the width.
    void WriteGeometry(cad::DwgFiler* pFiler) const;
    void ReadGeometry(cad::DwgFiler* pFiler);
    // The binary record of a class built on the curve: the entity's record,
    // the class version, the geometry, then what writeOwn and readOwn file.
    // A record cut short before its version holds nothing of the class.
    template <class WriteOwn>
    cad::Status WriteCurveRecord(cad::DwgFiler* pFiler, std::uint16_t version, WriteOwn writeOwn) const
    {
        assertReadEnabled();
        return EntityFiling::WriteVersioned(pFiler, cad::Curve::dwgOutFields(pFiler), version, [&] {
            WriteGeometry(pFiler);
            writeOwn();
        });
    }
    template <class ReadOwn>
    cad::Status ReadCurveRecord(cad::DwgFiler* pFiler, std::uint16_t currentVersion, ReadOwn readOwn)
    {
        assertWriteEnabled();
        const cad::Status parentStatus = cad::Curve::dwgInFields(pFiler);
        return EntityFiling::ReadVersioned(pFiler, parentStatus, currentVersion, [&](std::uint16_t version) {
            if (version == 0)
                return;
            ReadGeometry(pFiler);
            readOwn();
        });
    }

    // The polyline, or for proxy graphics the bare vertices lifted to the
    // elevation; nothing with no vertex.
    bool subWorldDraw(cad::GiWorldDraw* pWd) override;
    cad::Status subGetOsnapPoints(cad::OsnapMode osnapMode, cad::GsMarker gsSelectionMark,
                                  const cad::Point3d& pickPoint, const cad::Point3d& lastPoint,
                                  const cad::Matrix3d& viewXform, cad::Point3dArray& snapPoints,
                                  cad::IntArray& geomIds) const override;
    cad::Status subGetGeomExtents(cad::Extents3d& extents) const override;
    cad::Status subIntersectWith(const cad::Entity* pEnt, cad::Intersect intType, cad::Point3dArray& points,
                                 cad::GsMarker thisGsMarker, cad::GsMarker otherGsMarker) const override;
    cad::Status subIntersectWith(const cad::Entity* pEnt, cad::Intersect intType, const cad::Plane& projPlane,
                                 cad::Point3dArray& points, cad::GsMarker thisGsMarker,
                                 cad::GsMarker otherGsMarker) const override;
    // One new polyline as GetPolyline builds it; notApplicable with no
    // vertex, so the entity stays.
    cad::Status subExplode(cad::EntityArray& entitySet) const override;

    cad::Point2dArray m_verts;
    cad::DoubleArray m_bulges;
    double m_dElevation = 0.0;
    double m_dLineWidth = 0.0;
};
