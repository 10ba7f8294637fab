/*
 * Runs the ticketing drawing as one command: scale check, topology, layer, insertion point, then
 * the layout. The order matters, since a failed scale check or topology load returns before the
 * layer is created or a point is asked for.
 */
#include "main/railsys/CPiaoWuSystemDrawingCmd.h"

#include "main/railsys/CPiaoWuLayout.h"
#include "main/railsys/CStationDrawingFrame.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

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
    Frame::DrawAtAskedPoint([&](const CStationModel& model, CGcslCatalogRun& catalog, const cad::Point3d& pt,
                                CDrawingPen& pen, std::vector<std::wstring>& reportLines) {
        // The layout lives only for this callback. The style is captured by reference because
        // drawing changes its text height from head to head.
        const CPiaoWuLayout layout(model, catalog);
        layout.Draw(layout.GetHeadDevices(), pt, style, topology, reportLines, pen);
    });
}
