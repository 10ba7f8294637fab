#pragma once

#include "main/railsys/CScreenModule.h"
#include "main/sysdwg/CSelectMergerScreenDlg.h"

#include "appcommon/CCommand.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <map>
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
    // The main template PIS.dwg in the same way.
    bool InsertTemplate(const cad::Point3d& point, cad::ObjectIdArray& ids) const;
    // Each loop flagged merged when one of its screens begins a merged pair
    // (CZHXSSubwayLayout::CollectMergedLoops).
    static void CollectMergedLoops(const CScreenLoops& screenLoops, const CMergedScreens& mergedScreens,
                                   std::map<CDeviceLoop, bool>& mergedFlags);
    // A cable label at the point listing the cables of the text, each with
    // the sub-system and the length, posted on the drawing's layer.
    static void AddCableTextLabel(const cad::Point3d& point, const std::wstring& cableText,
                                  const std::wstring& subSystemName, double length);
};
