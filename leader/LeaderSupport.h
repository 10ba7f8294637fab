#pragma once

#include "host/geometry/Point3d.h"

// What the leader's creators and its elbow grip share.
namespace LeaderSupport {

// The shoulder's direction for a leader from the tip to the elbow: the
// current UCS X axis (its angle in the world XY plane), turned half a turn
// when the elbow lies left of the tip in the UCS, so the shoulder runs away
// from the tip.
double ShoulderRotationInUcs(const cad::Point3d& ptStart, const cad::Point3d& ptEnd);

// Asks for the tip and then the elbow, rubber-banded from the tip (world
// coordinates); false when either prompt is cancelled.
bool GetLeaderPoints(cad::Point3d& ptStart, cad::Point3d& ptEnd);

} // namespace LeaderSupport
