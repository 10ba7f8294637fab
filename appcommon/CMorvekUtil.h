#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Point2d.h"
#include "host/geometry/Point3d.h"
#include "host/geometry/Scale3d.h"

#include <string>

namespace cad {
class BlockReference;
class Database;
} // namespace cad

// What the system drawings need of the working drawing: whole drawing files
// inserted at a point and scale with the entities that arrived, block
// references measured and rescaled, centres of entities and circles, and the
// screen's scaling for dialogs. Operations taking an id open the object
// themselves and answer the failure value for an id of another kind.
class CMorvekUtil {
public:
    CMorvekUtil() = default;
    virtual ~CMorvekUtil();

    // The display's horizontal pixel density against the standard 96 per
    // inch.
    static double GetScreenScaleFactor();

    // The middle of the entity's extents; the origin without extents.
    static cad::Point3d GetEntityCenter(const cad::ObjectId& id);
    // The size of the reference's extents, attributes included; 0 without.
    static double GetBlockHeight(const cad::ObjectId& blkRefId);
    static double GetBlockWidth(const cad::ObjectId& blkRefId);
    // The point of the symbol's curves nearest (x, y, 0).
    static bool GetClosestPointOnBlock(const cad::ObjectId& blkRefId, const cad::Point2d& point,
                                       cad::Point3d& closest);
    // The origin when the id is no circle.
    static cad::Point3d GetCircleCenter(const cad::ObjectId& circleId);
    // Appends the vertices of a lightweight polyline.
    static void GetPolylineVertices(const cad::ObjectId& polylineId, cad::Point3dArray& vertices);

    // Reads the drawing file, scales it about its base point and copies its
    // model space into the working drawing with its origin at the point.
    // On success ids holds the new entities, newest first; on failure ids
    // are left alone.
    static bool InsertDwgFile(const std::wstring& path, const cad::Point3d& insertionPoint, double scale,
                              cad::ObjectIdArray& ids);
    // Scales every model-space entity about the drawing's insertion base point.
    static void ScaleDatabase(cad::Database* db, double scale);

    static bool GetBlockScaleFactors(const cad::ObjectId& blkRefId, cad::Scale3d& factors);
    static bool SetBlockScaleFactors(const cad::ObjectId& blkRefId, const cad::Scale3d& factors);
    // Rescales the reference so that its height (or, when it has none or
    // useHeight is off, its width) becomes the size, whatever factors it had.
    static bool ScaleBlockToSize(const cad::ObjectId& blkRefId, double size, bool useHeight);
    // The same for a reference not in the drawing yet (drawn with a pen).
    static bool ScaleBlockToSize(cad::BlockReference* pBlkRef, double size, bool useHeight);

    // "x,y,z" with two decimals each.
    static std::wstring PointToText(double x, double y, double z);
    // Whether the id occurs at or after the start index.
    static bool ContainsId(const cad::ObjectIdArray& ids, const cad::ObjectId& id, int start);
};
