#include "main/railsys/CShiPinJianKongSystemDrawingCmd.h"

#include "main/railsys/CShiPinJianKongLayout.h"
#include "main/railsys/CStationDrawingFrame.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/projectdb/CCableDbUtil.h"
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
    Frame::CreateLayer(CShiPinJianKongLayout::kLayer);
    if (!CSystemDrawingPreamble::LoadTopology())
        return;
    const CTopologyMap& topology = CTopologyMap::GetInstance();
    // The cable labels name each cable by its catalogue row: without the
    // cache every label would ask for it again.
    CCableDbUtil::RefreshCableCache();
    const CStationModel model = CStationModel::ReadWorkingDrawing();
    const CShiPinJianKongLayout layout(model);
    const std::vector<CDevice> heads = layout.GetHeadDevices();
    std::vector<std::wstring> reportLines;
    cad::Point3d pt;
    if (Frame::AskInsertionPoint(pt))
        layout.Draw(heads, pt, style, topology, reportLines);
    Frame::SaveReport(reportLines);
}
