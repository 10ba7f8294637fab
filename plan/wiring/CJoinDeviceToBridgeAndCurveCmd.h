#pragma once

#include "appcommon/CCommand.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <vector>

namespace cad {
class Entity;
}
class CJoinOutline;
class CJoinOutlineIndex;

// Gives every selected device that no pipe joins yet a straight pipe from
// its outline to the nearest point of the selected trays and curves. A
// device counts as joined when a pipe that meets one of the trays or curves
// also meets the device.
class CJoinDeviceToBridgeAndCurveCmd : public CCommand {
public:
    CJoinDeviceToBridgeAndCurveCmd();
    ~CJoinDeviceToBridgeAndCurveCmd() override;

    void Execute() override;

    // Every pipe in the working drawing's model space.
    static cad::ObjectIdArray GetAllPipeIds();
    // The pipes of the working drawing's model space that may meet the
    // targets seen from above: every one whose extents meet theirs (found
    // through the picker's index when the drawing is the current document's
    // and model space its current space), perhaps with others, in drawing
    // order.
    static cad::ObjectIdArray GetPipeIdsNear(const std::vector<CJoinOutline>& targets);
    // The pipes that meet the targets, each once, in target order.
    static std::vector<CJoinOutline> CollectTouchingPipes(const std::vector<CJoinOutline>& targets,
                                                          const cad::ObjectIdArray& pipeIds);
    // The pipes that meet one tray or curve, in drawing order.
    static std::vector<CJoinOutline> GetPipesTouching(const cad::Entity& target, const cad::ObjectIdArray& pipeIds);
    // Whether the pipe meets the entity: a tray by its outline, a curve
    // itself, a device by its own geometry.
    static bool PipeIntersects(const cad::ObjectId& pipeId, const cad::Entity& entity);
    static bool IsDeviceJoined(const CJoinOutlineIndex& touchingPipes, const cad::Entity& device);
    // The point of the trays and curves nearest the device's position in
    // plan (CJoinOutlineIndex::GetNearestPoint); false when none gives one.
    static bool GetNearestPoint(const std::vector<CJoinOutline>& targets, const cad::Point3d& position,
                                cad::Point3d& nearest);
    // The whole run on given selections: one pipe per device not yet joined.
    static void JoinDevices(const cad::ObjectIdArray& deviceIds, const cad::ObjectIdArray& targetIds);
};
