/*
 * Edits the stored tray options and, when the update box is ticked, applies them to the trays and
 * fittings of the working drawing. The update runs in three passes. Fittings come first, because
 * new settings may move their ports and the tray ends lying there have to follow. The trays' own
 * settings come next, and the caps last, since they depend on which tray ends meet a port once the
 * ends have moved. One spatial index of the trays, built before the first pass, serves the port
 * searches of the first and last.
 */
#include "plan/tray/CBridgeOptionDlg.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/geometry/CEntitySpatialIndex.h"
#include "common/geometry/CGePointUtil.h"
#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelCross.h"
#include "entities/tray/OstrelElbow.h"
#include "entities/tray/OstrelTee.h"
#include "host/database/Database.h"
#include "host/geometry/Extents3d.h"
#include "host/ui/DataExchange.h"

namespace {

constexpr int kCenterLineWidthEdit = 375;
constexpr int kCornerStyleCombo = 398;
constexpr int kShowSegLineCheck = 399;
constexpr int kSegLengthEdit = 400;
constexpr int kShowCenterLineCheck = 401;
constexpr int kLineWidthEdit = 402;
constexpr int kUpdateAllCheck = 404;
constexpr int kCenterLineColorCombo = 557;
constexpr int kDrawCapCheck = 688;
constexpr int kBridgeIndexPerCell = 10;
constexpr double kPortSearchMargin = 1.0;
// The square only preselects trays around a port; the much smaller plan tolerance below decides
// whether an end really lies on it.
constexpr double kCapSearchHalfSide = 0.1;
constexpr double kCapPlanTol = 1e-4;

// Sorts ids in one read-only pass, closing each object before the update passes open it for write.
// Entities of other kinds and ids that do not open are left out.
void SortTraysAndFittings(cad::ObjectIdArray& bridgeIds, cad::ObjectIdArray& linkIds)
{
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, cad::workingDatabase())) {
        cad::Entity* pEntity = nullptr;
        if (cad::openObject(pEntity, id, cad::OpenMode::forRead) != cad::Status::ok)
            continue;
        if (pEntity->isKindOf(OstrelBridge::desc()))
            bridgeIds.push_back(id);
        else if (pEntity->isKindOf(OstrelLink::desc()))
            linkIds.push_back(id);
        pEntity->close();
    }
}

// The query uses x and y only, so elevation does not narrow the result. Callers get candidates and
// must compare the tray ends themselves.
cad::ObjectIdArray TraysNear(const CEntitySpatialIndex& index, const cad::Point3d& minPoint,
                             const cad::Point3d& maxPoint)
{
    cad::ObjectIdArray ids;
    index.GetEntitiesInRectangle(cad::Point2d(minPoint.x, minPoint.y), cad::Point2d(maxPoint.x, maxPoint.y), ids);
    return ids;
}

// Moves the tray ends that lay on an old port of the fitting to the same
// port's new place.
void RefitTrayEnds(const CEntitySpatialIndex& index, const cad::Extents3d& box, const cad::Point3dArray& oldPorts,
                   const cad::Point3dArray& newPorts)
{
    const cad::Extents3d area = CExtentUtil::Expand(box, kPortSearchMargin);
    for (const cad::ObjectId& id : TraysNear(index, area.minPoint(), area.maxPoint())) {
        OstrelBridge* pBridge = nullptr;
        if (cad::openObject(pBridge, id, cad::OpenMode::forWrite) != cad::Status::ok)
            continue;
        // An index found in the old ports is used in the new ones, so both arrays need the same
        // order and length: an end on old port 2 goes to new port 2. The start is tested first,
        // and at most one end of a tray moves per fitting.
        if (const int i = CBridgeOptionDlg::FindPoint(oldPorts, pBridge->GetStartPoint()); i >= 0)
            pBridge->SetStartPoint(newPorts[i], false);
        else if (const int j = CBridgeOptionDlg::FindPoint(oldPorts, pBridge->GetEndPoint()); j >= 0)
            pBridge->SetEndPoint(newPorts[j], false);
        pBridge->close();
    }
}

void UpdateFitting(const cad::ObjectId& id, const CBridgeOptions& options, const CEntitySpatialIndex& index)
{
    OstrelLink* pLink = nullptr;
    if (cad::openObject(pLink, id, cad::OpenMode::forWrite) != cad::Status::ok)
        return;
    // Ports and extents are taken before any setter runs, because the tray ends still lie at these
    // old places and can only be found by them.
    const cad::Point3dArray oldPorts = pLink->GetVerts();
    cad::Extents3d box;
    pLink->getGeomExtents(box);
    pLink->SetCenterLineWidth(options.CenterLineWidth);
    pLink->SetDisplayStyle(static_cast<short>(options.CornerStyle));
    pLink->SetLineWidth(options.LineWidth);
    pLink->SetIsDrawCenterLine(options.ShowCenterLine);
    // The same value CBridgeLinkUtil::GetShowWidth gives for fittings. It is set before the new
    // ports are read, so any effect on them is included in the refit.
    pLink->SetShowWidth(-1.0);
    const cad::Point3dArray newPorts = pLink->GetVerts();
    pLink->close();
    // Equal counts keep the index lookup in RefitTrayEnds within bounds; a fitting without ports
    // has no tray ends to move.
    if (!oldPorts.empty() && oldPorts.size() == newPorts.size())
        RefitTrayEnds(index, box, oldPorts, newPorts);
}

// Sets what belongs to the tray alone. The corner style goes to fittings only, and the caps are
// left to UpdateCaps.
void UpdateTray(const cad::ObjectId& id, const CBridgeOptions& options)
{
    OstrelBridge* pBridge = nullptr;
    if (cad::openObject(pBridge, id, cad::OpenMode::forWrite) != cad::Status::ok)
        return;
    pBridge->SetCenterLineWidth(options.CenterLineWidth);
    pBridge->SetLineWidth(options.LineWidth);
    pBridge->SetSegLength(options.SegLength);
    pBridge->SetIsDrawCenterLine(options.ShowCenterLine);
    pBridge->SetHasBreakLine(options.ShowSegLine);
    pBridge->SetCenterLineColorIndex(options.CenterLineColorIndex);
    pBridge->close();
}

// Gives the number of caps to switch on. Any other kind of link gets 0, so the loop in UpdateCaps
// passes over it.
int PortCountOf(const OstrelLink* pLink)
{
    if (pLink->isKindOf(OstrelElbow::desc()))
        return 2;
    if (pLink->isKindOf(OstrelTee::desc()))
        return 3;
    return pLink->isKindOf(OstrelCross::desc()) ? 4 : 0;
}

// Leaves out the caps of the tray ends at the port; true when one was there.
bool OpenTrayEndsAtPort(const CEntitySpatialIndex& index, const cad::Point3d& port)
{
    // A port at (10, 5) is searched from (9.9, 4.9) to (10.1, 5.1). A tray that merely runs
    // through this square is found too, but keeps its caps because neither end matches the port.
    const cad::Vector3d half(kCapSearchHalfSide, kCapSearchHalfSide, 0.0);
    bool bFound = false;
    for (const cad::ObjectId& id : TraysNear(index, port - half, port + half)) {
        OstrelBridge* pBridge = nullptr;
        if (cad::openObject(pBridge, id, cad::OpenMode::forWrite) != cad::Status::ok)
            continue;
        if (CGePointUtil::IsEqual(pBridge->GetStartPoint(), port, false, kCapPlanTol)) {
            pBridge->SetIsDrawStartCap(false);
            bFound = true;
        } else if (CGePointUtil::IsEqual(pBridge->GetEndPoint(), port, false, kCapPlanTol)) {
            pBridge->SetIsDrawEndCap(false);
            bFound = true;
        }
        pBridge->close();
    }
    return bFound;
}

} // namespace

CBridgeOptionDlg::CBridgeOptionDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CBridgeOptionDlg::~CBridgeOptionDlg() = default;

// The numbers are bound straight to m_options, while the style and the checks pass through int
// members that onInitDialog fills and onOK copies back. The segment length has to be at least
// 0.0001, so zero is out of range, but both line widths may be zero.
void CBridgeOptionDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kCenterLineColorCombo, m_colorCombo);
    dx.comboIndex(kCornerStyleCombo, m_nCornerStyle);
    dx.check(kShowSegLineCheck, m_nShowSegLine);
    dx.number(kSegLengthEdit, m_options.SegLength);
    dx.range(m_options.SegLength, 0.0001, 100000.0);
    dx.check(kShowCenterLineCheck, m_nShowCenterLine);
    dx.number(kLineWidthEdit, m_options.LineWidth);
    dx.range(m_options.LineWidth, 0.0, 100.0);
    dx.number(kCenterLineWidthEdit, m_options.CenterLineWidth);
    dx.range(m_options.CenterLineWidth, 0.0, 100.0);
    dx.check(kDrawCapCheck, m_nDrawCap);
    dx.check(kUpdateAllCheck, m_nUpdateAll);
}

bool CBridgeOptionDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    m_options.Load();
    m_nCornerStyle = m_options.CornerStyle;
    m_nShowSegLine = m_options.ShowSegLine ? 1 : 0;
    m_nShowCenterLine = m_options.ShowCenterLine ? 1 : 0;
    m_nDrawCap = m_options.DrawCap ? 1 : 0;
    // Changing the existing drawing has to be chosen anew each time; this flag is not part of the
    // stored options.
    m_nUpdateAll = 0;
    updateData(false);
    // The colour does not travel with the exchanged values, so it is set on the combo here and
    // read back in onOK.
    m_colorCombo.addRecentColor(m_options.CenterLineColorIndex);
    m_colorCombo.setCurrentColor(m_options.CenterLineColorIndex);
    return true;
}

void CBridgeOptionDlg::onOK()
{
    // Returning before the base onOK means that a failed exchange neither saves the options nor
    // touches the drawing.
    if (!updateData(true))
        return;
    m_options.CornerStyle = m_nCornerStyle;
    m_options.ShowSegLine = m_nShowSegLine == 1;
    m_options.ShowCenterLine = m_nShowCenterLine == 1;
    m_options.DrawCap = m_nDrawCap == 1;
    m_options.CenterLineColorIndex = m_colorCombo.currentColor();
    m_options.Save();
    if (m_nUpdateAll == 1)
        UpdateDrawing(m_options);
    cad::Dialog::onOK();
}

bool CBridgeOptionDlg::onKeepFocus() { return true; }

void CBridgeOptionDlg::UpdateDrawing(const CBridgeOptions& options)
{
    cad::ObjectIdArray bridgeIds;
    cad::ObjectIdArray linkIds;
    SortTraysAndFittings(bridgeIds, linkIds);
    CEntitySpatialIndex index;
    index.CreateByBlockCount(bridgeIds, kBridgeIndexPerCell);
    for (const cad::ObjectId& id : linkIds)
        UpdateFitting(id, options, index);
    for (const cad::ObjectId& id : bridgeIds)
        UpdateTray(id, options);
    UpdateCaps(index, bridgeIds, linkIds, options.DrawCap);
    // The caps pass is the last user of the index, so it can be released only here.
    index.ReleaseSpatialBlock();
}

// Returns the lowest matching index, or -1 when nothing matches or the array is empty. Index 0 is
// a valid hit, so callers test for >= 0.
int CBridgeOptionDlg::FindPoint(const cad::Point3dArray& points, const cad::Point3d& p)
{
    for (size_t i = 0; i < points.size(); ++i)
        if (CGePointUtil::IsEqual(points[i], p, 1e-7))
            return static_cast<int>(i);
    return -1;
}

// Switches every cap on first and then takes away those at joints, so the result does not depend
// on earlier cap states. The tray loop has to finish before the fitting loop, or it would bring
// back caps just removed. Without bDrawCap nothing is removed and the joints keep their caps as
// well.
void CBridgeOptionDlg::UpdateCaps(const CEntitySpatialIndex& index, const cad::ObjectIdArray& bridgeIds,
                                  const cad::ObjectIdArray& linkIds, bool bDrawCap)
{
    for (const cad::ObjectId& id : bridgeIds) {
        OstrelBridge* pBridge = nullptr;
        if (cad::openObject(pBridge, id, cad::OpenMode::forWrite) != cad::Status::ok)
            continue;
        pBridge->SetIsDrawStartCap(true);
        pBridge->SetIsDrawEndCap(true);
        pBridge->close();
    }
    for (const cad::ObjectId& id : linkIds) {
        OstrelLink* pLink = nullptr;
        if (cad::openObject(pLink, id, cad::OpenMode::forWrite) != cad::Status::ok)
            continue;
        for (int i = 0; i < PortCountOf(pLink); ++i)
            pLink->SetIsDrawCap(i, true);
        if (bDrawCap) {
            const cad::Point3dArray ports = pLink->GetVerts();
            // The position of a port in GetVerts is also its cap number. A tee with tray ends on
            // ports 0 and 2 loses caps 0 and 2 and keeps cap 1, its open side.
            for (size_t l = 0; l < ports.size(); ++l)
                if (OpenTrayEndsAtPort(index, ports[l]))
                    pLink->SetIsDrawCap(static_cast<int>(l), false);
        }
        pLink->close();
    }
}
