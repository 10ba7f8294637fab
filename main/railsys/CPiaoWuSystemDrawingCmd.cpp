#include "main/railsys/CPiaoWuSystemDrawingCmd.h"

#include "main/railsys/CPiaoWuLayout.h"
#include "main/railsys/CStationDrawingFrame.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/projectdb/CCableDbUtil.h"
#include "appcommon/projectdb/CDevice.h"

CPiaoWuSystemDrawingCmd::CPiaoWuSystemDrawingCmd() = default;

CPiaoWuSystemDrawingCmd::~CPiaoWuSystemDrawingCmd() = default;

void CPiaoWuSystemDrawingCmd::Execute()
{
    using Frame = CStationDrawingFrame;
    // The style is taken before anything is asked, as the drawing stood.
    Frame::Style style = Frame::WorkingStyle(CPiaoWuLayout::kLayer, CPiaoWuLayout::kTextHeight);
    int nDrawingScale = 0;
    if (!CSystemDrawingPreamble::ReadDrawingScale(nDrawingScale, Frame::kScaleMessageB) ||
        !CSystemDrawingPreamble::LoadTopology())
        return;
    const CTopologyMap& topology = CTopologyMap::GetInstance();
    Frame::CreateLayer(CPiaoWuLayout::kLayer);
    // The cable labels name each cable by its catalogue row: without the
    // cache every label would ask for it again.
    CCableDbUtil::RefreshCableCache();
    const CStationModel model = CStationModel::ReadWorkingDrawing();
    const CPiaoWuLayout layout(model);
    const std::vector<CDevice> heads = layout.GetHeadDevices();
    std::vector<std::wstring> reportLines;
    cad::Point3d pt;
    if (Frame::AskInsertionPoint(pt))
        layout.Draw(heads, pt, style, topology, reportLines);
    Frame::SaveReport(reportLines);
}
