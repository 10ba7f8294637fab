#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Point2d.h"
#include "host/geometry/Point3d.h"

#include <string>

namespace cad {
class Database;
class Entity;
class ViewTableRecord;
} // namespace cad

// The current view of the current document, and the stored views of
// drawing databases.
class VRELCOMMONLIB_API CViewUtil {
public:
    CViewUtil() = default;
    virtual ~CViewUtil();

    // The box of the two points (either order), grown by the factor about
    // its centre, becomes the current view.
    static void Set(const cad::Point3d& ptA, const cad::Point3d& ptB, double dFactor);
    // The entity's extents grown by the factor; false (view unchanged) when
    // the entity has no extents.
    static bool Set(const cad::Entity* pEnt, double dFactor);
    // False for an id that does not open for read.
    static bool Set(const cad::ObjectId& id, double dFactor);
    // Moves the view's centre, keeping its size.
    static void SetCenter(const cad::Point2d& ptCenter);
    // The current view as the system variables describe it.
    static void GetCurrentView(cad::ViewTableRecord& view);
    // Looks at the target along the direction (from the target towards the
    // viewer), keeping the view's size.
    static void SetIsoView(const cad::Point3d& ptTarget, const cad::Vector3d& vecDirection);
    // The database's "*ACTIVE" viewport shows its model space with a margin
    // of a tenth of its size on each side.
    static void ModelSpaceZoomExtent(cad::Database* pDb);
    // The layout's own viewport is centred on the viewport it shows, 1.2
    // times its height; nothing when the layout has fewer than two viewports.
    static void LayoutZoomExtent(cad::Database* pDb, const std::wstring& strLayoutName);
    // "*" (exactly) clears the visual style; otherwise the id, or when it is
    // null the working database's visual style of that name (none when there
    // is no such style).
    static void SetCurrentVisualStyle(const std::wstring& strName, cad::ObjectId visualStyleId);
};
