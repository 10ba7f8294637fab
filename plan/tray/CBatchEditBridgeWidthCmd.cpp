/*
 * Gives selected runs a new type and size and replaces the fittings between them. Execute asks for
 * the size and then the selection, which SortSelection splits by kind into the member lists. The
 * runs are resized first; then Rebuild looks up the runs at each fitting's ports, has
 * CBridgeLinkUtil build a new fitting on them and erases the old one. A fitting with a port that
 * no selected run touches stays as it is.
 */
#include "plan/tray/CBatchEditBridgeWidthCmd.h"

#include "plan/tray/CBatchEditBridgeWidthDlg.h"
#include "plan/tray/CBridgeLinkUtil.h"
#include "plan/tray/CTrayDrawingScale.h"

#include "appcommon/CDataFormatUtility.h"

#include "common/drawing/CSelectUtil.h"
#include "common/geometry/CGePointUtil.h"

#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelCross.h"
#include "entities/tray/OstrelElbow.h"
#include "entities/tray/OstrelTee.h"

#include "host/database/ObjectGuard.h"
#include "host/platform/Format.h"
#include "host/platform/CommandLineOutput.h"
#include "host/ui/ResourceScope.h"

#include <vector>

namespace {

// Largest difference at which a run's end still counts as lying on a port.
constexpr double kBatchPortTol = 1e-7;

// Sets size, type name and size text together, so that they agree. A run that can't be opened for
// writing is skipped.
void ResizeRun(const cad::ObjectId& id, double dWidth, double dThickness, const std::wstring& strType,
               const std::wstring& strSpec)
{
    cad::ObjectGuard<OstrelBridge> bridge(id, cad::OpenMode::forWrite);
    if (bridge.openStatus() != cad::Status::ok)
        return;
    bridge->SetWidth(dWidth);
    bridge->SetThickness(dThickness);
    bridge->SetName(strType.c_str());
    bridge->SetSpec(strSpec.c_str());
}

} // namespace

CBatchEditBridgeWidthCmd::~CBatchEditBridgeWidthCmd() = default;

void CBatchEditBridgeWidthCmd::Execute()
{
    int nScale = 1;
    if (!CTrayDrawingScale::Require(nScale))
        return;
    std::wstring strSpec, strType;
    {
        // The scope and the dialog both end with this block, before the user is asked to pick
        // entities.
        cad::ResourceScope resources(cad::thisModuleResources());
        CBatchEditBridgeWidthDlg dialog;
        if (dialog.doModal() != cad::Dialog::kOk)
            return;
        strSpec = dialog.GetSpec();
        strType = dialog.GetTypeName();
    }
    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(L"\n请选择要修改的线槽:", ids,
                                       {OstrelBridge::desc(), OstrelElbow::desc(), OstrelCross::desc(),
                                        OstrelTee::desc()}) ||
        ids.empty())
        return;
    double dWidth = 0, dHeight = 0;
    CDataFormatUtility::ParseWidthHeight(strSpec, dWidth, dHeight);
    SortSelection(ids);
    // The size is divided by the drawing scale: at a scale of 100, "200*100" gives a width of 2
    // and a thickness of 1. The size text is stored undivided.
    for (const cad::ObjectId& id : m_trays)
        ResizeRun(id, dWidth / nScale, dHeight / nScale, strType, strSpec);
    // Has to follow the resizing, because the builders get the ids of the runs and work from the
    // runs as they then are.
    RebuildElbows();
    RebuildTees();
    RebuildCrosses();
    cad::printToCommandLine(cad::format(L"\n批量修改线槽宽高成功,共修改%d个.", static_cast<int>(m_trays.size())));
}

// Appends to the lists without clearing them, so one command object serves one run of Execute.
// Entities that can't be opened or are of another kind are left out.
void CBatchEditBridgeWidthCmd::SortSelection(const cad::ObjectIdArray& ids)
{
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        if (entity.openStatus() != cad::Status::ok)
            continue;
        if (OstrelBridge::cast(entity.object()))
            m_trays.push_back(id);
        else if (OstrelElbow::cast(entity.object()))
            m_elbows.push_back(id);
        else if (OstrelTee::cast(entity.object()))
            m_tees.push_back(id);
        else if (OstrelCross::cast(entity.object()))
            m_crosses.push_back(id);
    }
}

// The port count is 2 for an elbow, 3 for a tee and 4 for a cross. The builder gets the runs and
// the old fitting's layer, so the new one is asked for on the same layer.
template <class Builder>
void CBatchEditBridgeWidthCmd::Rebuild(const cad::ObjectIdArray& fittings, int nPorts, Builder&& build) const
{
    for (const cad::ObjectId& id : fittings) {
        cad::ObjectGuard<OstrelLink> link(id, cad::OpenMode::forWrite);
        if (link.openStatus() != cad::Status::ok)
            continue;
        const cad::ObjectIdArray trays = FindTrays(link.object(), nPorts);
        // A tee with two of its three runs selected stops at the count and is kept; so is a
        // fitting whose builder returns false.
        if (static_cast<int>(trays.size()) == nPorts && build(trays, link->layer()))
            link->erase();
    }
}

void CBatchEditBridgeWidthCmd::RebuildElbows() const
{
    Rebuild(m_elbows, 2, [](const cad::ObjectIdArray& trays, const std::wstring& strLayer) {
        return CBridgeLinkUtil::AddElbows(trays, strLayer.c_str(), CBridgeLinkUtil::GetShowWidth());
    });
}

void CBatchEditBridgeWidthCmd::RebuildTees() const
{
    Rebuild(m_tees, 3, [](const cad::ObjectIdArray& trays, const std::wstring& strLayer) {
        cad::ObjectIdArray outIds;
        return CBridgeLinkUtil::AddTee(trays, outIds, strLayer.c_str(), CBridgeLinkUtil::GetShowWidth());
    });
}

void CBatchEditBridgeWidthCmd::RebuildCrosses() const
{
    Rebuild(m_crosses, 4, [](const cad::ObjectIdArray& trays, const std::wstring& strLayer) {
        cad::ObjectIdArray outIds;
        return CBridgeLinkUtil::AddCross(trays, outIds, strLayer.c_str(), CBridgeLinkUtil::GetShowWidth());
    });
}

cad::ObjectIdArray CBatchEditBridgeWidthCmd::FindElbowTrays(const OstrelLink* pLink) const
{
    return FindTrays(pLink, 2);
}

cad::ObjectIdArray CBatchEditBridgeWidthCmd::FindTeeTrays(const OstrelLink* pLink) const { return FindTrays(pLink, 3); }

cad::ObjectIdArray CBatchEditBridgeWidthCmd::FindCrossTrays(const OstrelLink* pLink) const
{
    return FindTrays(pLink, 4);
}

// Goes through the runs in selection order, so the result is not in port order: if the run at port
// 1 was selected before the run at port 0, it comes first.
cad::ObjectIdArray CBatchEditBridgeWidthCmd::FindTrays(const OstrelLink* pLink, int nPorts) const
{
    std::vector<bool> matched(static_cast<std::size_t>(nPorts), false);
    cad::ObjectIdArray found;
    for (const cad::ObjectId& trayId : m_trays) {
        // A port is used up by its first run and a run counts for one port. Two runs at port 0 and
        // one at port 1 of a tee therefore give two runs, not three, and the tee is not rebuilt.
        for (int k = 0; k < nPorts; ++k)
            if (!matched[k] && IsTrayEnd(trayId, pLink->GetVert(k))) {
                matched[k] = true;
                found.push_back(trayId);
                break;
            }
        if (static_cast<int>(found.size()) == nPorts)
            break;
    }
    return found;
}

// Either end may match, since a run can be drawn towards the fitting or away from it. A run that
// can't be opened matches nothing.
bool CBatchEditBridgeWidthCmd::IsTrayEnd(const cad::ObjectId& trayId, const cad::Point3d& pt)
{
    cad::ObjectGuard<OstrelBridge> bridge(trayId, cad::OpenMode::forRead);
    return bridge.openStatus() == cad::Status::ok && (CGePointUtil::IsEqual(bridge->GetStartPoint(), pt, kBatchPortTol) ||
                                                      CGePointUtil::IsEqual(bridge->GetEndPoint(), pt, kBatchPortTol));
}
