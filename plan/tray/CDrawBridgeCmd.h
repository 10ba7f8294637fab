#pragma once

#include "appcommon/CCommand.h"
#include "host/base/ObjectId.h"
#include "plan/tray/CBridgeTier.h"

#include <string>
#include <vector>

class OstrelBridge;
class CBridgeOptions;

// Draws chains of tray runs, one tray per tier of the tray dialog on every
// segment of the picked path, and with automatic fittings joins each
// segment to the previous one by elbows and to level runs it meets at
// right angles by tees and crosses. The dialog stays open and usable while
// the command asks for points.
class CDrawBridgeCmd : public CCommand {
public:
    CDrawBridgeCmd() = default;
    ~CDrawBridgeCmd() override;

    void Execute() override;

    // Tees and crosses between the new runs and the level runs they meet;
    // false when a tee was made (the chain ends there).
    static bool LinkToCrossingTrays(const cad::ObjectIdArray& currentIds, const cad::ObjectIdArray& previousIds,
                                    const wchar_t* szLayerName, double dShowWidth);

private:
    // False when the command ends (the start point prompt was not answered
    // with a point).
    bool DrawChain(int nScale);
    // One new run per tier, in row order, not yet in the drawing.
    std::vector<OstrelBridge*> NewSegment(const CBridgeOptions& options, int nScale, int nVerAlignment,
                                          double dVerOffset) const;

    std::vector<CBridgeTier> m_tiers;
};
