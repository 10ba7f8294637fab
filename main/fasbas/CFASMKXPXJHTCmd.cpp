/*
 * Draws the wiring layout of the FAS module boxes and, beside it, their allocation table. Execute
 * first has CollectBoxes fill m_boxes from the working drawing, then asks for the insertion point,
 * looks up the text style and draws. The drawing methods hand the geometry to CFasWiringLayout and
 * post it through a pen of their own. They read m_textStyleId, and the table also reads m_boxes,
 * so both members have to be set before drawing starts.
 */
#include "main/fasbas/CFASMKXPXJHTCmd.h"

#include "main/fasbas/CFasWiringLayout.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"
#include "main/topology/CTopologyMapUtil.h"

#include "appcommon/CErrorDescUtil.h"
#include "appcommon/CFasUtil.h"
#include "appcommon/RunCommand.h"
#include "common/drawing/CDatabasePen.h"
#include "common/drawing/CDwgTableUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "common/drawing/PostDrawn.h"
#include "common/table/OstrelDwgTable.h"

#include "host/database/Database.h"
#include "host/database/entities/Polyline.h"
#include "host/platform/CommandLineOutput.h"

#include <map>
#include <string>
#include <vector>

CFASMKXPXJHTCmd::CFASMKXPXJHTCmd() = default;

CFASMKXPXJHTCmd::~CFASMKXPXJHTCmd() = default;

void CFASMKXPXJHTCmd::Execute()
{
    std::vector<std::wstring> report;
    CollectBoxes(report);
    // The report is saved before the point is asked for, so it is written even when the user
    // cancels the prompt. The only line CollectBoxes can put into it is the one about the failed
    // topology.
    CErrorDescUtil::SaveAndOpenReport(report, L"计算连接线缆长度.txt");

    cad::Point3d ptInsert;
    if (!CGetPointUtil::GetPoint(L"\n拾取插入点:", ptInsert))
        return;
    // The style has to be known before a layout is constructed, because the layout takes the id in
    // its constructor.
    m_textStyleId = CTextStyleUtil::GetAt(L"HZ8", cad::workingDatabase());
    CDatabasePen pen;
    CFasWiringLayout(m_textStyleId).DrawBoxes(m_boxes, ptInsert, pen);
    pen.Post();
    // The table goes to the right or left of the boxes by the sign of the offset, at the same y
    // but with z set to 0.
    DrawAllocationTable({ptInsert.x + CFasWiringLayout::kTableOffset, ptInsert.y, 0.0});
}

void CFASMKXPXJHTCmd::CollectBoxes(std::vector<std::wstring>& report)
{
    const CStationModel model = CStationModel::ReadWorkingDrawing();
    std::map<std::wstring, CDiDoCount> ports;
    CFasUtil::LoadFasMkDeviceDiDo(ports);
    // A failed topology does not stop the command: the boxes are still collected, with a null map
    // in place of the topology.
    const bool bTopology = CTopologyMapUtil::CreateTopology();
    if (!bTopology)
        report.push_back(L"创建拓扑关系失败, 不能获取模块箱和受控设备之间的线缆长度");
    std::vector<std::wstring> mergeReport;
    // The boxes outlive the model and the ports, which are local here, so they must hold their own
    // copies of what they need.
    m_boxes = CFasWiringLayout::CollectBoxes(model, ports, bTopology ? &CTopologyMap::GetInstance() : nullptr,
                                             mergeReport);
    // The merge messages go to the command line and stay out of the report file.
    for (const std::wstring& line : mergeReport)
        cad::printToCommandLine(line);
}

void CFASMKXPXJHTCmd::DrawBox(const cad::Point3d& point, const CFasWiringBox& box) const
{
    CDatabasePen pen;
    CFasWiringLayout(m_textStyleId).DrawBox(point, box, pen);
    pen.Post();
}

cad::ObjectId CFASMKXPXJHTCmd::DrawDeviceBox(const cad::Point3d& point, const CFasWiringDevice& device,
                                             double dPitch) const
{
    CDatabasePen pen;
    const cad::Polyline* rectangle = CFasWiringLayout(m_textStyleId).DrawDeviceBox(point, device, dPitch, pen);
    pen.Post();
    // The name is drawn before the rectangle, so the rectangle is not the
    // last id posted; posted, it carries its own (null when refused, and the
    // pen still holds it until it goes).
    return rectangle ? rectangle->objectId() : cad::ObjectId();
}

cad::ObjectId CFASMKXPXJHTCmd::InsertFasBlock(const cad::Point3d& point, const std::wstring& strBlockName,
                                              const std::wstring& strNameValue)
{
    // The lambda captures by reference, which holds as long as PostDrawn runs it before returning.
    return PostDrawn([&](CDrawingPen& pen) {
        return CFasWiringLayout::InsertFasBlock(pen, point, strBlockName, strNameValue);
    });
}

void CFASMKXPXJHTCmd::DrawAllocationTable(const cad::Point3d& point) const
{
    CDatabasePen pen;
    // The width is read before posting, while the pen still holds the table that the returned
    // pointer refers to.
    const double dTableWidth =
        CFasWiringLayout(m_textStyleId).DrawAllocationTable(m_boxes, point, pen)->GetTableSumWidth();
    const cad::ObjectIdArray posted = pen.Post();
    // The title is drawn only when the last posted entity received an id, so that no title is left
    // standing without its table.
    if (posted.empty() || posted.back().isNull())
        return;
    CDwgTableUtil::DrawTitle(point, dTableWidth, CFasWiringLayout::kTableTitle, CFasWiringLayout::kTableTitleHeight,
                             CFasWiringLayout::kWidthFactor, m_textStyleId, false, 0.3, L"0");
}

void RunFASMKXPXJHT() { RunCommand<CFASMKXPXJHTCmd>(); }
