/*
 * Runs the metro video drawing command: it finds the head device, loads what the labels need, asks
 * for a point and draws. Execute stops before any prompt when there is no head or no topology.
 * DrawDeviceColumns copies the template and adds the rows through one pen, posted once at the end.
 * The report lines are filled during drawing and saved last.
 */
#include "main/railsys/CSPJKSubwaySystemDrawingCmd.h"

#include "main/railsys/CSPJKSubwayLayout.h"
#include "main/railsys/CStationDrawingFrame.h"
#include "main/sysdwg/CGcslCatalogRun.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/sysdwg/CTemplateDrawing.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CMorvekUtil.h"
#include "appcommon/projectdb/CCableDbUtil.h"
#include "appcommon/projectdb/CDevice.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CDatabasePen.h"


CSPJKSubwaySystemDrawingCmd::CSPJKSubwaySystemDrawingCmd() = default;

CSPJKSubwaySystemDrawingCmd::~CSPJKSubwaySystemDrawingCmd() = default;

void CSPJKSubwaySystemDrawingCmd::Execute()
{
    using Frame = CStationDrawingFrame;
    using Layout = CSPJKSubwayLayout;
    Frame::CreateLayer(Layout::kLayer);
    const CStationModel model = CStationModel::ReadWorkingDrawing();
    // Only the heads are asked of this layout: the drawing step has a run
    // of its own.
    CGcslCatalogRun catalog;
    // The layout refers to the model and the run, so both are declared before it and live as long.
    const Layout layout(model, catalog);
    const std::vector<CDevice> heads = layout.GetHeadDevices();
    // The drawing hangs from one head device; without one there is nothing
    // to draw and nothing to ask.
    if (heads.empty()) {
        CRefusalUtil::Print(kNoHeadMessage, L"no system drawing was made: the plan holds no head video device");
        return;
    }
    if (!CSystemDrawingPreamble::LoadTopology())
        return;
    const CTopologyMap& topology = CTopologyMap::GetInstance();
    // The cable labels read the material names of the cables from the cache.
    CCableDbUtil::RefreshCableCache();
    std::vector<std::wstring> reportLines;
    cad::Point3d pt;
    // Only the first head in model order is drawn, even if the plan holds several. When no point
    // is given, SaveReport below still runs, with an empty list.
    if (Frame::AskInsertionPoint(pt))
        DrawDeviceColumns(heads.front(), model, pt, topology, reportLines);
    Frame::SaveReport(reportLines);
}

void CSPJKSubwaySystemDrawingCmd::DrawDeviceColumns(const CDevice& head, const CStationModel& model,
                                                    const cad::Point3d& point, const CTopologyMap& topology,
                                                    std::vector<std::wstring>& reportLines) const
{
    using Frame = CStationDrawingFrame;
    using Layout = CSPJKSubwayLayout;
    const Layout::Setting setting{Frame::WorkingStyle(Layout::kLayer, Layout::kTextHeight),
                                  Frame::TemplateFolder(Layout::kTemplateSubFolder)};
    // Every device drawn asks the catalogue for its quantity item.
    CGcslCatalogRun catalog;
    CTemplateDrawing drawing;
    // The result is not examined here: without a template InsertTemplate gives no span, and a head
    // with children then ends in the noSpace notice.
    drawing.Read(setting.strTemplateFolder + Layout::kTemplateFile);
    CDatabasePen pen;
    // The copy has to precede the rows, because their start and span are read from its markers.
    const Layout::Columns columns = Layout::InsertTemplate(drawing, point, pen);
    const Layout::Refusal refusal =
        Layout(model, catalog).DrawDeviceColumns(head, columns, setting, topology, reportLines, pen);
    // Posted whatever the refusal, so the template and the rows that did fit stay in the drawing,
    // and the notice follows.
    pen.Post();
    if (refusal == Layout::Refusal::noSpace)
        CRefusalUtil::Print(kNoSpaceMessage, L"the system drawing is incomplete: its template leaves too little room");
}

// Inserts the file directly and hands back the ids, whereas DrawDeviceColumns copies it through a
// pen and drops the marker circles.
bool CSPJKSubwaySystemDrawingCmd::InsertTemplate(const cad::Point3d& point, cad::ObjectIdArray& ids) const
{
    return CMorvekUtil::InsertDwgFile(
        CStationDrawingFrame::TemplateFolder(CSPJKSubwayLayout::kTemplateSubFolder) + CSPJKSubwayLayout::kTemplateFile,
        point, 1.0, ids);
}
