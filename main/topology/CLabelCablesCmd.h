#pragma once

#include "appcommon/CCommand.h"

#include "host/geometry/Point3d.h"

#include <optional>
#include <string>

class CTopologyMap;

// LabelCables: labels a tray, protection pipe or lead symbol with the number
// of cable routes over its edge nearest to the picked point, as the
// drawing's topology file stores them.
class CLabelCablesCmd : public CCommand {
public:
    CLabelCablesCmd();
    ~CLabelCablesCmd() override;

    void Execute() override;

    // Of the entity record's edges, the one whose midpoint lies nearest to
    // the point (topology coordinates; the first of equally near ones): the
    // number of route keys over it, printed with the keys. None, with a
    // message, when the record has no edge.
    static std::optional<std::wstring> CountCablesOnNearestEdge(const CTopologyMap& topology, int entity,
        const cad::Point3d& point);
};
