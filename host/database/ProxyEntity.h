#pragma once

#include "host/database/Entity.h"
#include "host/database/ProxyOf.h"

namespace cad {

// An entity kept for a class the host does not know (or whose module is
// unloaded). It keeps its data and extents, draws its outline, and may be
// erased or transformed only when its class allows it.
class CAD_API ProxyEntity : public ProxyOf<Entity> {
    CAD_RX_DECLARE_MEMBERS(ProxyEntity)
public:
    using ProxyOf::ProxyOf;

    // Extents and polylines of the original's graphics, when they were taken.
    void setGraphics(const Extents3d& extents, std::vector<Point3dArray> polylines);
    const std::vector<Point3dArray>& polylines() const { return polylines_; }

    // Records a drawing file keeps with the entity (vertices, attributes,
    // the closing SEQEND) become proxies it owns.
    ObjectIdArray subentityIds() const override { return subentities_; }
    Status appendSubentity(Entity* subentity) override;

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    // The kept groups, with the common entity groups (layer, colour ...) of
    // the entity as it is now.
    Status dxfOutFields(DxfFiler* filer) const override;
    // Keeps every group and takes the common entity groups.
    Status dxfInFields(DxfFiler* filer) override;

protected:
    Status subGetGeomExtents(Extents3d& extents) const override;
    Status subTransformBy(const Matrix3d& xform) override;
    bool subWorldDraw(GiWorldDraw* wd) override;

private:
    // Takes the proxy graphics out of the common entity groups of a record.
    static ByteArray takeProxyGraphics(ResBuf& groups);

    Extents3d extents_;
    std::vector<Point3dArray> polylines_;
    ObjectIdArray subentities_;
};

} // namespace cad
