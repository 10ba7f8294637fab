/*
 * Runs the surveillance drawing command as a chain of checks, each of which ends it before
 * anything is drawn, and then lets a layout draw inside the callback of DrawAtAskedPoint.
 */
#include "main/railsys/CShiPinJianKongSystemDrawingCmd.h"

#include "main/railsys/CShiPinJianKongLayout.h"
#include "main/railsys/CStationDrawingFrame.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/projectdb/CDevice.h"

CShiPinJianKongSystemDrawingCmd::CShiPinJianKongSystemDrawingCmd() = default;

CShiPinJianKongSystemDrawingCmd::~CShiPinJianKongSystemDrawingCmd() = default;

void CShiPinJianKongSystemDrawingCmd::Execute()
{
    using Frame = CStationDrawingFrame;
    const Frame::Style style = Frame::WorkingStyle(CShiPinJianKongLayout::kLayer, CShiPinJianKongLayout::kTextHeight);
    int nDrawingScale = 0;
    if (!CSystemDrawingPreamble::ReadDrawingScale(nDrawingScale, Frame::kScaleMessageA))
        return;
    // The layer is created only once the scale has been accepted, so a refusal there does not
    // reach this step.
    Frame::CreateLayer(CShiPinJianKongLayout::kLayer);
    if (!CSystemDrawingPreamble::LoadTopology())
        return;
    // Taken after LoadTopology has succeeded, because the route lengths on the cable labels come
    // from it.
    const CTopologyMap& topology = CTopologyMap::GetInstance();
    Frame::DrawAtAskedPoint([&](const CStationModel& model, CGcslCatalogRun& catalog, const cad::Point3d& pt,
                                CDrawingPen& pen, std::vector<std::wstring>& reportLines) {
        // The layout borrows the model and the catalogue run by reference, so it lives only within
        // the callback that lends them.
        const CShiPinJianKongLayout layout(model, catalog);
        layout.Draw(layout.GetHeadDevices(), pt, style, topology, reportLines, pen);
    });
}
