/*
 * Inserts a lead symbol in a fixed order: scale, two picked ends, dialog, layer and blocks,
 * entity. Each step before the last can end the command, and the entity is created only at the
 * end, so leaving early adds no symbol. The snap modes and the wiring index are set up once and
 * serve both picks.
 */
#include "plan/wiring/CInsertLeadSymbolCmd.h"

#include "plan/device/CDevicePlacementUtil.h"
#include "plan/wiring/CInsertLeadSymbolDlg.h"
#include "plan/wiring/CLeadSymbolSnap.h"

#include "appcommon/CLeadSymbolUtility.h"
#include "appcommon/CWiringSpatialIndex.h"

#include "entities/device/OstrelLeadSymbol.h"

#include "common/base/CRefusalUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CLayerUtil.h"

#include "host/database/Database.h"
#include "host/editor/ResultCode.h"
#include "host/editor/SystemVariables.h"
#include "host/ui/ResourceScope.h"

namespace {

const wchar_t* const kLeadSymbolLayerName = L"引线符号";

// Endpoint and nearest snaps while the symbol's points are picked; the
// designer's own snaps come back on every way out.
class LeadSymbolSnapModes {
public:
    LeadSymbolSnapModes()
    {
        cad::TypedValue mode;
        // The saved value counts only when the variable could be read; otherwise the destructor
        // does not write back a 0 that was never the user's setting.
        if (cad::getVar(L"OSMODE", mode) == cad::rt::normal) {
            m_saved = mode.asInt();
            m_bSaved = true;
        }
        // 513 is 1 for endpoint plus 512 for nearest.
        cad::setVar(L"OSMODE", cad::TypedValue(cad::rtype::int16, 513));
    }
    ~LeadSymbolSnapModes()
    {
        if (m_bSaved)
            cad::setVar(L"OSMODE", cad::TypedValue(cad::rtype::int16, m_saved));
    }
    // A copy would write the saved modes back a second time, when its own life ends.
    LeadSymbolSnapModes(const LeadSymbolSnapModes&) = delete;
    LeadSymbolSnapModes& operator=(const LeadSymbolSnapModes&) = delete;

private:
    std::int64_t m_saved = 0;
    bool m_bSaved = false;
};

// One end picked and snapped; false (with the message for that end when
// nothing is near) otherwise.
bool PickLeadSymbolEnd(const CWiringSpatialIndex& index, int nInfoScale, const wchar_t* szPrompt,
                       const wchar_t* szMissed, cad::Point3d& pt, double& dElevation)
{
    // A cancelled pick ends without a message; only a point away from the wiring gets one.
    if (!CGetPointUtil::GetPoint(szPrompt, pt))
        return false;
    if (CLeadSymbolSnap::SnapToWiring(index, nInfoScale, pt, dElevation))
        return true;
    CRefusalUtil::Print(szMissed, L"no lead symbol was inserted: the point picked lies on no tray, fitting or conduit end");
    return false;
}

} // namespace

void CInsertLeadSymbolCmd::Execute()
{
    int nInfoScale = 1;
    int nLabelScale = 1;
    if (!CDevicePlacementUtil::GetDrawingScale(nInfoScale, nLabelScale))
        return;
    const LeadSymbolSnapModes snapModes;
    const CWiringSpatialIndex index(cad::workingDatabase());
    cad::Point3d ptFrom;
    cad::Point3d ptTo;
    CLeadSymbolParam param;
    // The || stops at the first failure, so the end point is not asked for when the start was
    // cancelled or missed.
    if (!PickLeadSymbolEnd(index, nInfoScale, L"\n点选引线符号的起点:",
                           L"\n引线符号的起点必须在线槽中心线/连接部件中心点/防护管线端点上.", ptFrom,
                           param.m_dStartElevation) ||
        !PickLeadSymbolEnd(index, nInfoScale, L"\n点选引线符号的终点:",
                           L"\n引线符号的终点必须在线槽中心线/连接部件中心点/防护管线端点上.", ptTo,
                           param.m_dEndElevation))
        return;

    CInsertLeadSymbolDlg dialog;
    dialog.SetEditMode(false);
    dialog.SetLeadSymbolParam(param);
    {
        cad::ResourceScope resources(cad::thisModuleResources());
        if (dialog.doModal() != cad::Dialog::kOk)
            return;
    }
    dialog.GetLeadSymbolParam(param);
    // Set after GetLeadSymbolParam, which replaces the whole of param. Only X and Y are kept here,
    // as the heights travel in the two elevation fields.
    param.m_ptFrom = cad::Point2d(ptFrom.x, ptFrom.y);
    param.m_ptTo = cad::Point2d(ptTo.x, ptTo.y);
    CLayerUtil::Add(kLeadSymbolLayerName, 7, cad::workingDatabase());
    const cad::ObjectId fromBlockId = CLeadSymbolUtility::GetLeadSymbolBlockId(0);
    const cad::ObjectId toBlockId = CLeadSymbolUtility::GetLeadSymbolBlockId(1);
    // Both blocks are checked before the entity is created, so a missing one leaves nothing to
    // clean up except the layer, which has been added by then.
    if (fromBlockId.isNull() || toBlockId.isNull()) {
        CRefusalUtil::ShowBox(L"未找到引线符号需要的图块, 无法创建引线符号.",
                              L"no lead symbol was inserted: its blocks were not found");
        return;
    }
    CDwgDatabaseUtil::PostToModelSpace(new OstrelLeadSymbol(param, fromBlockId, toBlockId), kLeadSymbolLayerName);
}
