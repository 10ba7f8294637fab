#pragma once

#include "host/base/Color.h"
#include "host/base/LineWeight.h"
#include "host/database/DbObject.h"
#include "host/database/SubentPath.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Matrix3d.h"
#include "host/geometry/Plane.h"

#include <vector>

namespace cad {

class Entity;
using EntityArray = std::vector<Entity*>;
class GeomPiece;
using GeomPieceArray = std::vector<GeomPiece>;

// Intersection with or without extending the operands: "this" is the entity
// asked, "arg" the entity passed.
enum class Intersect { onBothOperands, extendThis, extendArg, extendBoth };

enum class Visibility { visible = 0, invisible = 1 };

// Object snap kinds, numbered as the system uses them (node = 4).
enum class OsnapMode { end = 1, mid = 2, center = 3, node = 4, quad = 5, intersection = 6, insertion = 7,
                       perpendicular = 8, tangent = 9, near = 10, apparentIntersection = 11, parallel = 12,
                       startPoint = 13 };

// Anything drawn: lines, texts, block references and the system's own
// entities. Public operations forward to protected sub... overrides, which
// derived classes implement.
class CAD_API Entity : public DbObject {
    CAD_RX_DECLARE_MEMBERS(Entity)
public:
    ObjectId blockId() const { return ownerId(); }

    Color color() const { return color_; }
    Status setColor(const Color& color, bool doSubents = true);
    int colorIndex() const { return color_.colorIndex(); }
    Status setColorIndex(int index, bool doSubents = true);
    ObjectId layerId() const { return layer_; }
    std::wstring layer() const;
    // Fails with keyNotFound for a layer the database lacks, and for a
    // hidden layer unless allowHidden.
    Status setLayer(const std::wstring& name, bool doSubents = true, bool allowHidden = false);
    Status setLayer(ObjectId layerId, bool doSubents = true, bool allowHidden = false);
    ObjectId linetypeId() const { return linetype_; }
    std::wstring linetype() const;
    Status setLinetype(const std::wstring& name, bool doSubents = true);
    Status setLinetype(ObjectId linetypeId, bool doSubents = true);
    double linetypeScale() const { return linetypeScale_; }
    Status setLinetypeScale(double scale, bool doSubents = true);
    LineWeight lineWeight() const { return lineWeight_; }
    Status setLineWeight(LineWeight weight, bool doSubents = true);
    Visibility visibility() const { return visibility_; }
    Status setVisibility(Visibility v, bool doSubents = true);
    // Layer, colour, linetype and scale, lineweight and visibility of another entity.
    Status setPropertiesFrom(const Entity* other, bool doSubents = true);
    // The current layer, colour, linetype ... of the database (or the working one).
    void setDatabaseDefaults(Database* db = nullptr);

    Status getGeomExtents(Extents3d& extents) const { return subGetGeomExtents(extents); }
    Status transformBy(const Matrix3d& xform) { return subTransformBy(xform); }
    // A transformed clone outside any database, owned by the caller.
    Status getTransformedCopy(const Matrix3d& xform, Entity*& copy) const { return subGetTransformedCopy(xform, copy); }
    // New pieces in world coordinates outside any database, owned by the caller.
    Status explode(EntityArray& pieces) const { return subExplode(pieces); }
    Status getGripPoints(Point3dArray& grips, IntArray& osnapModes, IntArray& geomIds) const
    {
        return subGetGripPoints(grips, osnapModes, geomIds);
    }
    Status getGripPoints(Point3dArray& grips) const;
    Status moveGripPointsAt(const IntArray& indices, const Vector3d& offset) { return subMoveGripPointsAt(indices, offset); }
    Status getStretchPoints(Point3dArray& points) const { return subGetStretchPoints(points); }
    Status moveStretchPointsAt(const IntArray& indices, const Vector3d& offset)
    {
        return subMoveStretchPointsAt(indices, offset);
    }
    Status getOsnapPoints(OsnapMode mode, GsMarker gsSelectionMark, const Point3d& pickPoint, const Point3d& lastPoint,
                          const Matrix3d& viewXform, Point3dArray& snapPoints, IntArray& geomIds) const
    {
        return subGetOsnapPoints(mode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    }
    // Intersection points are appended to the list, each once. Any two
    // entities intersect through their geometric pieces (getGeomPieces);
    // extending an operand makes its straight pieces unbounded lines and its
    // arcs full circles (an open polyline at its two ends only).
    Status intersectWith(const Entity* other, Intersect type, Point3dArray& points, GsMarker thisMarker = 0,
                         GsMarker otherMarker = 0) const
    {
        return subIntersectWith(other, type, points, thisMarker, otherMarker);
    }
    // The same, both entities projected onto the plane (along its normal)
    // first; the points are those of this entity that project onto the
    // meetings.
    Status intersectWith(const Entity* other, Intersect type, const Plane& projectionPlane, Point3dArray& points,
                         GsMarker thisMarker = 0, GsMarker otherMarker = 0) const
    {
        return subIntersectWith(other, type, projectionPlane, points, thisMarker, otherMarker);
    }
    // The entity's geometry as world-coordinate pieces (straight pieces,
    // circular and elliptical arcs, splines), appended to the list; with
    // extended, as intersections with extension see it. Entities that do not
    // supply their own give the pieces of what they draw.
    Status getGeomPieces(GeomPieceArray& pieces, bool extended = false) const
    {
        return subGetGeomPieces(pieces, extended);
    }
    // The world boxes of the symbols the entity draws at its places (a
    // block reference, a device, a cabinet): a pick inside one means this
    // entity before those that only pass through the point (EntityPicker).
    // None for what draws no symbol (lines, runs, grids), the default.
    void getSymbolExtents(std::vector<Extents3d>& boxes) const { subGetSymbolExtents(boxes); }
    // The closed outlines (world corners in order) of what the entity
    // covers in plan and its symbol boxes cannot follow, such as a tray's
    // run at any angle: a pick inside one means this entity, as a pick
    // inside a symbol does. None by default.
    void getSymbolOutlines(std::vector<Point3dArray>& outlines) const { subGetSymbolOutlines(outlines); }
    // Prints the entity's description to the command line.
    void list() const { subList(); }
    Status getSubentPathsAtGsMarker(SubentType type, GsMarker marker, const Point3d& pickPoint,
                                    const Matrix3d& viewXform, std::vector<FullSubentPath>& paths) const
    {
        return subGetSubentPathsAtGsMarker(type, marker, pickPoint, viewXform, paths);
    }
    // A new entity for the sub-entity, owned by the caller; null when none.
    Entity* subentPtr(const FullSubentPath& path) const { return subSubentPtr(path); }

    // Entities this one owns that drawing files write right after it
    // (polyline vertices, block-reference attributes), in order.
    virtual ObjectIdArray subentityIds() const { return {}; }
    // Takes a new owned sub-entity read from a file (a vertex, an attribute);
    // notApplicable for entities that own none.
    virtual Status appendSubentity(Entity* subentity);

    void highlight(const FullSubentPath& path = FullSubentPath(), bool highlightAll = false) const;
    void unhighlight(const FullSubentPath& path = FullSubentPath(), bool highlightAll = false) const;
    bool isHighlighted() const { return highlighted_; }
    // Asks views to draw the entity again.
    void recordGraphicsModified(bool setModified = true);
    bool cloneMeForDragging() const { return true; }

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

protected:
    virtual Status subGetGeomExtents(Extents3d& extents) const;
    virtual Status subTransformBy(const Matrix3d& xform);
    virtual Status subGetTransformedCopy(const Matrix3d& xform, Entity*& copy) const;
    virtual Status subExplode(EntityArray& pieces) const;
    virtual Status subGetGripPoints(Point3dArray& grips, IntArray& osnapModes, IntArray& geomIds) const;
    virtual Status subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset);
    virtual Status subGetStretchPoints(Point3dArray& points) const;
    virtual Status subMoveStretchPointsAt(const IntArray& indices, const Vector3d& offset);
    virtual Status subGetOsnapPoints(OsnapMode mode, GsMarker gsSelectionMark, const Point3d& pickPoint,
                                     const Point3d& lastPoint, const Matrix3d& viewXform, Point3dArray& snapPoints,
                                     IntArray& geomIds) const;
    virtual Status subIntersectWith(const Entity* other, Intersect type, Point3dArray& points, GsMarker thisMarker,
                                    GsMarker otherMarker) const;
    virtual Status subIntersectWith(const Entity* other, Intersect type, const Plane& projectionPlane,
                                    Point3dArray& points, GsMarker thisMarker, GsMarker otherMarker) const;
    virtual Status subGetGeomPieces(GeomPieceArray& pieces, bool extended) const;
    virtual void subGetSymbolExtents(std::vector<Extents3d>& boxes) const;
    virtual void subGetSymbolOutlines(std::vector<Point3dArray>& outlines) const;
    // For an entity that is one symbol: its extents, when it has them.
    void addExtentsAsSymbol(std::vector<Extents3d>& boxes) const;
    virtual void subList() const;
    virtual Status subGetSubentPathsAtGsMarker(SubentType type, GsMarker marker, const Point3d& pickPoint,
                                               const Matrix3d& viewXform, std::vector<FullSubentPath>& paths) const;
    virtual Entity* subSubentPtr(const FullSubentPath& path) const;
    virtual Status subSetColor(const Color& color, bool doSubents);
    virtual Status subSetLayer(ObjectId layerId, bool doSubents);

    bool subWorldDraw(GiWorldDraw* wd) override;
    std::uint32_t subSetAttributes(GiDrawableTraits* traits) override;

private:
    // In this order the fields leave no padding (the flag fills the end of
    // DbObject's): a large drawing holds many entities.
    mutable bool highlighted_ = false;
    ObjectId layer_;
    ObjectId linetype_;
    double linetypeScale_ = 1.0;
    Color color_;
    LineWeight lineWeight_ = LineWeight::byLayer;
    Visibility visibility_ = Visibility::visible;
};

} // namespace cad
