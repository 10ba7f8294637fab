#pragma once

#include "plan/tray/CBridgeTier.h"

#include <vector>

// What the tray drawing command draws: the tiers (sizes in mm, elevations
// in m), the alignment of the trays to the picked path (horizontal 0 left,
// 1 centre, 2 right; vertical 0 bottom, 1 centre, 2 top) with its offsets
// in mm, and whether fittings are added where runs meet.
struct CBridgeDrawParams {
    std::vector<CBridgeTier> Tiers;
    int HorAlignment = 1;
    double HorOffset = 0.0;
    int VerAlignment = 0;
    double VerOffset = 0.0;
    bool AutoAddLink = false;
};
