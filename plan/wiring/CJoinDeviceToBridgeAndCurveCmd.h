#pragma once

#include "appcommon/CCommand.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <vector>

namespace cad {
class Entity;
class Extents3d;
} // namespace cad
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
    // The pipes that meet the targets, each once, in target order
    // (GetPipesTouching target by target).
    static std::vector<CJoinOutline> CollectTouchingPipes(const std::vector<CJoinOutline>& targets,
                                                          const cad::ObjectIdArray& pipeIds);
    // The places in the index of the pipes that meet one tray or curve and
    // are not taken yet, in drawing order; they are taken.
    static std::vector<int> GetPipesTouching(const CJoinOutline& target, const CJoinOutlineIndex& pipes,
                                             std::vector<char>& taken);
    // Whether the pipe meets a tray (by its outline) or a curve, where they
    // are or else seen from above.
    static bool PipeIntersects(const CJoinOutline& pipe, const CJoinOutline& target);
    // Whether the pipe meets a device by its own geometry, whose extents the
    // caller takes once for many pipes.
    static bool PipeIntersects(const CJoinOutline& pipe, const cad::Entity& device, const cad::Extents3d& extents);
    static bool IsDeviceJoined(const CJoinOutlineIndex& touchingPipes, const cad::Entity& device);
    // The point of the trays and curves nearest the device's position in
    // plan (CJoinOutlineIndex::GetNearestPoint); false when none gives one.
    static bool GetNearestPoint(const CJoinOutlineIndex& targets, const cad::Point3d& position,
                                cad::Point3d& nearest);
    // The whole run on given selections: one pipe per device not yet joined.
    static void JoinDevices(const cad::ObjectIdArray& deviceIds, const cad::ObjectIdArray& targetIds);
};
