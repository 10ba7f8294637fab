#pragma once

#include "appcommon/CCommand.h"

#include "common/commands/ResultRow.h"

#include <vector>

class CEntitySpatialIndex;

namespace cad {
class Entity;
}

// CheckIntPoint: lists every protection pipe end that meets no tray, other
// pipe end, device, cabinet or lead-symbol end, in the result window to be
// located; block references do not count.
class CCheckIntPointCmd : public CCommand {
public:
    CCheckIntPointCmd();
    ~CCheckIntPointCmd() override;

    void Execute() override;

    // One row per open pipe end of the working drawing (sequence number of
    // the pipe among the pipes, handle; the pipe; the end as the place).
    // Reads the drawing's information scale first.
    std::vector<ResultRow> CollectOpenEnds();

private:
    bool IsConnected(const cad::Point3d& end, cad::ObjectId pipe, const CEntitySpatialIndex& index) const;
    bool Touches(const cad::Entity* other, const cad::Point3d& end) const;

    double m_tolerance = 0.0001;  // drawing units
    double m_infoScale = 1.0;
};
