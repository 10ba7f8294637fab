#pragma once

#include "appcommon/CCommand.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <string>
#include <vector>

class CDevice;
class CStationModel;
class CTopologyMap;

// ZHXSSubwaySystemDrawing: checks the drawing scale, loads the topology,
// asks the screen-merge dialog for the cables and merged pairs and for the
// insertion point, reads the templates and has CZHXSSubwayLayout draw the
// screen rows; the routes the topology could not give are reported.
class CZHXSSubwaySystemDrawingCmd : public CCommand {
public:
    CZHXSSubwaySystemDrawingCmd();
    ~CZHXSSubwaySystemDrawingCmd() override;

    void Execute() override;

    // The players' screen rows: their loops' screens (none: a notice and
    // nothing more), the screen-merge dialog, the insertion point, the
    // templates and the drawing (CZHXSSubwayLayout); the model holds all the
    // drawing's devices. Nothing is drawn when the dialog is cancelled, no
    // point is given or a template cannot be read.
    void DrawScreenRows(const std::vector<CDevice>& players, const CStationModel& model,
                        const CTopologyMap& topology, std::vector<std::wstring>& reportLines) const;
    // The module template of the kind (1 to 4) read from the templates'
    // folder and copied to the point at scale 1, its markers with it (the
    // rows drop them, CZHXSSubwayLayout::InsertScreenModule); the ids of its
    // entities out. False when the template cannot be read.
    bool InsertScreenModule(int kind, const cad::Point3d& point, cad::ObjectIdArray& ids) const;
};
