#pragma once

#include "appcommon/CCommand.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

class OstrelBridge;

// MergeBridge: joins selected runs that continue each other in a straight
// line and agree in their properties into single runs; a chain of runs
// becomes one run from one outer end to the other.
class CMergeBridgeCmd : public CCommand {
public:
    void Execute() override;

    // Merges into the run (open for write) every candidate that continues
    // it, pass after pass until a pass merges nothing; merged runs are
    // erased and leave both lists. True when anything was merged.
    static bool MergeNeighbours(const cad::ObjectId& id, OstrelBridge* pBridge, cad::ObjectIdArray& selectedIds,
                                cad::ObjectIdArray& candidateIds);
    // The two runs share an end and lie on one line on opposite sides of
    // it; the far ends are the other ends.
    static bool IsContinuation(const OstrelBridge* pBridgeA, const OstrelBridge* pBridgeB, cad::Point3d& ptFarA,
                               cad::Point3d& ptFarB);
    // Segment length, width, thickness and fill ratio within 1e-7, same
    // cover.
    static bool HaveSameProperties(const OstrelBridge* pBridgeA, const OstrelBridge* pBridgeB);
};
