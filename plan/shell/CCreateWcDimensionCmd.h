#pragma once

#include "appcommon/CCommand.h"

#include "host/geometry/Point3d.h"

#include <string>
#include <vector>

class CDimensionItem;

// Group labels: the item lists composed in the group label dialog, then one
// label per pick (with a lead line two picks, without one the insertion
// point) until a pick is cancelled.
class CCreateWcDimensionCmd : public CCommand {
public:
    void Execute() override;

    // The label's rotation: the user system's X axis in the world, turned
    // half round when the second point lies left of the first in the user
    // system.
    static double LabelRotation(const cad::Point3d& ptStart, const cad::Point3d& ptEnd);
};
