/*
 * Composes a tooltip from the entities under the pick box and keeps the first of them highlighted.
 * The constructor registers the object with the document's input point manager and stores its
 * pointer in the document's record; the destructor undoes both. On each input point
 * monitorInputPoint gets the text through ComposeText and EntityText, then hands the front entity
 * to TrackHighlight. The highlighted id is a single file-level variable, so monitors of different
 * documents work on the same one.
 */
#include "plan/shell/CEntInfoTip.h"

#include "plan/shell/AsdkDataManager.h"
#include "plan/shell/CDocData.h"

#include "appcommon/CEntityUtility.h"

#include "common/drawing/CDwgScaleUtil.h"

#include "entities/device/CLeadSymbolParam.h"
#include "entities/device/OstrelCablePath.h"
#include "entities/device/OstrelLeadSymbol.h"
#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelChannel.h"

#include "host/database/Entity.h"
#include "host/database/ObjectGuard.h"
#include "host/editor/Document.h"
#include "host/editor/InputPoint.h"
#include "host/editor/InputPointManager.h"
#include "host/platform/Format.h"

#include <cmath>

namespace {

// The single-precision 1e-5 that decides whether a run is level.
constexpr double kTipLevelTol = static_cast<double>(1e-5f);

cad::ObjectId g_highlightedByTips;

// The piece length where the tray has one; a tray drawn without that option
// (DrawBridge leaves it unset) is one piece as long as the run.
double TipPieceLength(const OstrelBridge& bridge)
{
    return bridge.GetSegLength() > 0.0 ? bridge.GetSegLength() : bridge.GetLength();
}

// The scale turns drawn sizes into millimetres: a piece 20 long at scale 100 is shown as 2000.
// Elevations are not scaled, only converted to metres, and appear just for a level run, because a
// sloping one has no single value.
std::wstring BridgeTipText(const OstrelBridge& bridge, int nScale)
{
    std::wstring strText = cad::format(L"\n长宽高：%.0fx%.0fx%.0fmm", nScale * TipPieceLength(bridge),
                                       nScale * bridge.GetWidth(), nScale * bridge.GetThickness());
    if (std::fabs(bridge.GetStartElevation() - bridge.GetEndElevation()) < kTipLevelTol)
        strText += cad::format(L"\n标高：%.2fm", CDwgScaleUtil::MMToM(bridge.GetStartElevation()));
    return strText + cad::format(L"\n允许占积率：%.2f\n\n", bridge.GetFillRate());
}

std::wstring ChannelTipText(const OstrelChannel& channel, int nScale)
{
    // The top elevation is shown as stored times the scale, as it always was.
    return cad::format(L"沟宽：%.0fmm", nScale * channel.GetWidth()) +
           cad::format(L"\n沟深：%.0fmm", nScale * channel.GetDepth()) +
           cad::format(L"\n沟顶标高：%.2fm", nScale * channel.GetElevation()) +
           cad::format(L"\n左沟架型号：%s", channel.GetLeftBracketModel().c_str()) +
           cad::format(L"\n右沟架型号：%s", channel.GetRightBracketModel().c_str()) +
           cad::format(L"\n沟架间距：%.0fmm\n\n", nScale * channel.GetBracketSpace());
}

// Takes no scale: the three values are printed just as the parameter object holds them.
std::wstring LeadSymbolTipText(const OstrelLeadSymbol& symbol)
{
    CLeadSymbolParam param;
    symbol.GetLeadSymbolParam(param);
    return cad::format(L"\n相对距离：%.2fm", param.m_dRelativeDistance) +
           cad::format(L"\n起点本地标高：%.2fm", param.m_dStartElevation) +
           cad::format(L"\n终点本地标高：%.2fm", param.m_dEndElevation);
}

// Reports through bDone whether the entity could be opened, so that the caller updates the
// remembered id only when the highlight was really switched.
void SetHighlight(const cad::ObjectId& id, bool bOn, bool& bDone)
{
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
    bDone = entity.openStatus() == cad::Status::ok;
    if (!bDone)
        return;
    if (bOn)
        entity->highlight();
    else
        entity->unhighlight();
}

} // namespace

CEntInfoTip::CEntInfoTip(bool bAttach, cad::Document* pDoc)
{
    // Leaving here keeps m_pDocument null, which tells the destructor that there is nothing to
    // detach.
    if (!bAttach || !pDoc)
        return;
    m_pDocument = pDoc;
    pDoc->inputPointManager().addPointMonitor(this);
    AsdkDataManager::Instance().DocData(pDoc)->m_pEntInfoTip = this;
}

CEntInfoTip::~CEntInfoTip()
{
    if (!m_pDocument)
        return;
    CDocData* pData = AsdkDataManager::Instance().DocData(m_pDocument);
    // The record's pointer must still be set when the object is deleted. Clearing it beforehand
    // would skip removePointMonitor and leave the manager with a pointer to a destroyed monitor.
    if (pData && pData->m_pEntInfoTip) {
        m_pDocument->inputPointManager().removePointMonitor(this);
        pData->m_pEntInfoTip = nullptr;
    }
}

cad::Status CEntInfoTip::monitorInputPoint(const cad::InputPoint& input, cad::InputPointMonitorResult& result)
{
    // The text is a member that outlives the call, so it is emptied first; otherwise the last
    // entity's data would show over empty space.
    m_strText.clear();
    cad::ObjectId candidate;
    if (input.pointComputed && !input.pickedEntities.empty()) {
        CEntityUtility::LockCurrentDocument();
        m_strText = ComposeText(input.pickedEntities);
        CEntityUtility::UnlockCurrentDocument();
        candidate = input.pickedEntities.front();
    }
    // Runs without a pick as well: the null candidate then takes the highlight off the previous
    // entity.
    TrackHighlight(candidate);
    result.appendToTooltip = true;
    result.additionalTooltip = m_strText;
    return cad::Status::ok;
}

std::wstring CEntInfoTip::ComposeText(const cad::ObjectIdArray& ids)
{
    std::wstring strText;
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        if (entity.openStatus() != cad::Status::ok)
            continue;
        int nScale = 1;
        CDwgScaleUtil::GetCurDwgInfoScale(nScale);
        strText += EntityText(entity.object(), nScale);
    }
    return strText;
}

std::wstring CEntInfoTip::EntityText(const cad::Entity* pEnt, int nScale)
{
    if (const OstrelBridge* pBridge = OstrelBridge::cast(pEnt))
        return BridgeTipText(*pBridge, nScale);
    if (const OstrelChannel* pChannel = OstrelChannel::cast(pEnt))
        return ChannelTipText(*pChannel, nScale);
    if (const OstrelCablePath* pPath = OstrelCablePath::cast(pEnt))
        return cad::format(L"标高：%.2fm", CDwgScaleUtil::MMToM(pPath->GetElevation())) +
               cad::format(L"\n敷设方式：%s", L"") + L"\n\n";
    if (const OstrelLeadSymbol* pSymbol = OstrelLeadSymbol::cast(pEnt))
        return LeadSymbolTipText(*pSymbol);
    return {};
}

cad::ObjectId CEntInfoTip::HighlightedEntity() { return g_highlightedByTips; }

void CEntInfoTip::TrackHighlight(const cad::ObjectId& candidate)
{
    // While the cursor stays on one entity the method ends here, so the entity is not opened again
    // with each move.
    if (candidate == g_highlightedByTips)
        return;
    bool bDone = false;
    if (!g_highlightedByTips.isNull()) {
        SetHighlight(g_highlightedByTips, false, bDone);
        // The id is forgotten only after the entity was opened and unhighlighted. One that does
        // not open stays remembered until a later attempt succeeds or a candidate that opens
        // replaces it.
        if (bDone)
            g_highlightedByTips = cad::ObjectId();
    }
    // A null candidate is expected to fail here, which leaves the remembered id as the step above
    // set it.
    SetHighlight(candidate, true, bDone);
    if (bDone)
        g_highlightedByTips = candidate;
}
