#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/base/Handle.h"
#include "host/base/ObjectId.h"
#include "host/base/Status.h"
#include "host/geometry/Matrix3d.h"
#include "host/geometry/Plane.h"
#include "host/geometry/Point3d.h"

#include <string>
#include <vector>

namespace cad {
class Entity;
class RxClass;
enum class Intersect;
} // namespace cad

// Operations on single drawing entities and on lists of them. Operations
// taking an id open the entity themselves (for read, or for write where
// they change it, so entities on locked layers are then skipped) and close
// it before they return; an entity that does not open is passed over and
// getters answer their neutral value. Operations taking an entity expect the
// caller to hold it open in the mode they need.
class VRELCOMMONLIB_API CEntityUtil {
public:
    CEntityUtil() = default;
    virtual ~CEntityUtil();

    // Handles and layers -------------------------------------------------------
    // The hexadecimal text of the handle, as the host writes it.
    static std::wstring GetHandleString(const cad::Handle& handle);
    static std::wstring GetHandleString(cad::ObjectId id);
    static std::wstring GetLayer(const cad::Entity* pEnt);
    static std::wstring GetLayer(const cad::ObjectId& id);
    static cad::ObjectId GetLayerId(const cad::ObjectId& id);
    // Sub-entities included, hidden layers refused; a layer the drawing
    // lacks leaves the entity as it is.
    static void SetLayer(const cad::ObjectId& id, const wchar_t* szLayerName);
    static void SetLayer(const cad::ObjectId& id, const cad::ObjectId& layerId);
    static void SetLayer(const cad::ObjectIdArray& ids, const wchar_t* szLayerName);
    static void SetLayer(const cad::ObjectIdArray& ids, const cad::ObjectId& layerId);

    // Colour, visibility and type ---------------------------------------------
    // Sets the colour index (cut to 16 bits), sub-entities included.
    static void SetColor(cad::ObjectId id, int nColorIndex);
    // The colour index, a by-layer colour (256) resolved to the layer's; 256
    // when the layer does not open. By block (0) stays 0.
    static int GetRealColor(const cad::Entity* pEnt);
    // Whether the entity's layer is neither off nor frozen (the entity's own
    // visibility is not consulted).
    static bool IsVisible(const cad::Entity* pEnt);
    static bool IsKindOf(cad::ObjectId id, const cad::RxClass* pClass);
    // The ids, in input order, of the entities of the class (or derived).
    static cad::ObjectIdArray FilterEnts(const cad::ObjectIdArray& ids, const cad::RxClass* pClass);
    // The ids whose layer name is the name (or one of the names) ignoring
    // case; an entity that does not open counts as on the layer "".
    static cad::ObjectIdArray FilterEnts(const cad::ObjectIdArray& ids, const wchar_t* szLayerName);
    static cad::ObjectIdArray FilterEnts(const cad::ObjectIdArray& ids, const std::vector<std::wstring>& layerNames);

    // Erasing and deleting -----------------------------------------------------
    static void Erase(const cad::ObjectId& id);
    static void Erase(const cad::ObjectIdArray& ids);
    // Every model-space entity of the working drawing on the layer.
    static void EraseEntsOnLayer(const wchar_t* szLayerName);
    // Deletes entities that never joined a database (clones, exploded pieces).
    static void DeleteEnts(std::vector<cad::Entity*> entities);

    // Geometry -----------------------------------------------------------------
    // The entity is open for write.
    static void Move(cad::Entity* pEnt, const cad::Vector3d& offset);
    static void Move(cad::Entity* pEnt, const cad::Point3d& ptFrom, const cad::Point3d& ptTo);
    static void TransformBy(const cad::ObjectIdArray& ids, const cad::Matrix3d& xform);
    // A copy outside any database, owned by the caller; null when the entity
    // does not open.
    static cad::Entity* Clone(const cad::ObjectId& id);
    // The middle of the entity's geometric extents; the origin for no entity.
    static cad::Point3d GetCenterPoint(const cad::Entity* pEnt);
    // Appends the meetings of the first entity with the second, projected on
    // the plane; the host's status, or failure (20050) when either does not
    // open.
    static cad::Status IntersectWith(const cad::ObjectId& firstId, const cad::ObjectId& secondId,
                                     cad::Intersect type, const cad::Plane& projectionPlane,
                                     cad::Point3dArray& points);
    // Appends the meetings of every pair of the entities (bounded; on the
    // world XY plane when bProjectToXY), each point once within 1e-7 per
    // coordinate of the points the list holds already.
    static void IntersectEachOther(const cad::ObjectIdArray& ids, bool bProjectToXY, cad::Point3dArray& points);

    // Highlighting -------------------------------------------------------------
    static void Highlight(const cad::ObjectIdArray& ids, bool bHighlight);
    // Highlights and unhighlights the entities together every interval for
    // the duration (one cycle at least, the first highlighting), keeping the
    // application responsive while it waits; Escape stops it with the
    // highlight removed. Afterwards they keep the last cycle's state.
    static void Blink(const cad::ObjectIdArray& ids, int nInterval, int nDuration);
    static void Blink(const cad::ObjectId& id, int nInterval, int nDuration);

    // Other ---------------------------------------------------------------------
    // Labels are kept apart where they are drawn, so this moves nothing: true,
    // with the offsets left as the caller set them.
    static bool AvoidOverlapping(cad::Entity* pEnt, double dX, double dY, double dDistance, double& dOffsetX,
                                 double& dOffsetY);
};
