/*
 * Draws one pipe from successive picks while a modeless toolbar supplies its settings. Execute
 * shows the toolbar, restores the last type and elevation from the ini file and asks for the start
 * point; DrawPipe then creates the pipe at the second point and appends a vertex for each later
 * one. In plane mode the new pipe's ends are moved onto devices found through a spatial index that
 * is built on demand. The index and the document lock are both released before the toolbar is
 * hidden.
 */
#include "plan/wiring/CPlaneLeadCmd.h"

#include "plan/shell/PlanModelessWindows.h"
#include "plan/wiring/CSelectPipeDlg.h"
#include "plan/wiring/CWiringDevice.h"
#include "plan/wiring/CWiringPipe.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CEntityUtility.h"
#include "appcommon/COptionUtil.h"
#include "appcommon/CPipeLayer.h"
#include "appcommon/CPipeUtil.h"
#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/geometry/CEntitySpatialIndex.h"
#include "entities/device/OstrelCablePath.h"
#include "entities/device/OstrelRDDevice.h"

#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/ui/ResourceScope.h"

#include <cmath>
#include <limits>

namespace {

constexpr const wchar_t* kPlaneLeadSection = L"PlaneLeadCmd";
// So small a radius that a search practically finds just the devices whose extents contain the
// pipe end.
constexpr double kDeviceHitRadius = 0.001;

// The module's pipe toolbar, created in its slot on first use; null when
// its resource is missing.
CSelectPipeDlg* PipeToolbar()
{
    std::unique_ptr<cad::Dialog>& slot = PlanModelessWindows::Instance().m_pSelectPipeDlg;
    if (!slot) {
        cad::ResourceScope resources(cad::thisModuleResources());
        auto pDialog = std::make_unique<CSelectPipeDlg>();
        // Only a dialog whose creation succeeded enters the slot, so a failed attempt is repeated
        // at the next run.
        if (!pDialog->create())
            return nullptr;
        slot = std::move(pDialog);
    }
    return static_cast<CSelectPipeDlg*>(slot.get());
}

CIniFile PlaneLeadIni() { return CIniFile(CAppDirectoryUtility::GetIniFilePath()); }

// The pipe type and elevation of the last pipe drawn, offered at the next run.
struct LastPipe {
    std::wstring name;
    double elevation = 0.0;
};

// The table is bound to the members of pipe, so the same function serves loading and saving; pipe
// must outlive the returned table.
CIniKeyTable LastPipeKeys(LastPipe& pipe)
{
    CIniKeyTable keys(kPlaneLeadSection);
    keys.Text(L"pipeName", pipe.name).Number(L"elevation", pipe.elevation, 2);
    return keys;
}

cad::Point3d DeviceExtentsMiddle(const cad::Extents3d& extents)
{
    const cad::Point3d lo = extents.minPoint();
    const cad::Point3d hi = extents.maxPoint();
    return cad::Point3d((lo.x + hi.x) / 2.0, (lo.y + hi.y) / 2.0, 0.0);
}

double PlanDistanceToEnd(const cad::Point3d& a, const cad::Point3d& b) { return std::hypot(a.x - b.x, a.y - b.y); }

} // namespace

CPlaneLeadCmd::CPlaneLeadCmd() = default;

CPlaneLeadCmd::~CPlaneLeadCmd() = default;

void CPlaneLeadCmd::Execute()
{
    CSelectPipeDlg* pToolbar = PipeToolbar();
    if (!pToolbar)
        return;
    pToolbar->FillPipeTypes();
    pToolbar->SetFreeDraw(m_planeMode == PlaneMode::free);
    pToolbar->show(true);
    // Every path below this line has to reach UnlockCurrentDocument, which is why a cancelled
    // start point skips the drawing but does not return.
    CEntityUtility::LockCurrentDocument();

    LastPipe last;
    LastPipeKeys(last).Load(PlaneLeadIni());
    pToolbar->SetCurrentPipe(last.name, last.elevation);
    COptionUtil::GetPipeLengthSurplus(m_dSurplus);

    cad::Point3d ptStart;
    if (CGetPointUtil::GetPoint(L"\n指定起点:", ptStart))
        DrawPipe(*pToolbar, ptStart);

    if (m_pIndex)
        m_pIndex->ReleaseSpatialBlock();
    CEntityUtility::UnlockCurrentDocument();
    pToolbar->show(false);
}

void CPlaneLeadCmd::DrawPipe(CSelectPipeDlg& toolbar, const cad::Point3d& ptStart)
{
    cad::ObjectId pipeId;
    cad::Point3d ptPrevious = ptStart;
    cad::Point3d pt;
    // With picks A, B and C, the pair A-B creates the pipe and C is appended to it; the loop ends
    // when no further point is given.
    while (CGetPointUtil::GetPoint(ptPrevious, L"\n指定下一点:", pt)) {
        // If posting failed the id is still null, so the next pick tries again with a new pipe
        // starting at the previous point.
        if (pipeId.isNull()) {
            pipeId = PostFirstSegment(toolbar, ptPrevious, pt);
        } else {
            // The pipe is opened for one vertex at a time and is closed again while the user picks
            // the next point.
            cad::ObjectGuard<OstrelCablePath> pipe(pipeId, cad::OpenMode::forWrite);
            if (pipe)
                pipe->AppendVert(cad::Point2d(pt.x, pt.y), 0.0);
        }
        ptPrevious = pt;
    }
}

cad::ObjectId CPlaneLeadCmd::PostFirstSegment(CSelectPipeDlg& toolbar, const cad::Point3d& ptStart,
                                              const cad::Point3d& ptEnd)
{
    // The toolbar is read here and not at the start point, so changes made between the first two
    // picks still count. Later changes do not affect this pipe.
    const CPipeDrawChoice choice = toolbar.GetCurrentPipe();
    m_planeMode = choice.FreeDraw ? PlaneMode::free : PlaneMode::plane;
    // Without an enabled type the pipe is not left blank.
    const CPipe type = choice.Pipe.Name.empty() ? COptionUtil::GetCurrentPipe() : choice.Pipe;

    auto* pPipe = new OstrelCablePath(ptStart, ptEnd);
    if (!pPipe->SetFromPipeData(type, m_dSurplus))
        CPipeLayer::PrintOnLayerZero(type.Name);
    pPipe->SetElevation(CDwgScaleUtil::MToMM(choice.Elevation));
    if (m_planeMode == PlaneMode::plane) {
        if (const CEntitySpatialIndex* pIndex = DeviceIndex()) {
            MoveEndToDevice(*pIndex, pPipe, true);
            MoveEndToDevice(*pIndex, pPipe, false);
        }
    }
    const cad::ObjectId id = CWiringPipe::Post(pPipe);
    if (id.isNull())
        return id;
    // Saved only once the pipe is in the drawing. The name is that of the type actually used,
    // which may be the fallback, and the elevation is the unconverted toolbar value.
    LastPipe last{type.Name, choice.Elevation};
    LastPipeKeys(last).Save(PlaneLeadIni());
    return id;
}

// The flag records the attempt, not its success, so a drawing without devices is scanned only once
// per command object. Null means that there is nothing to snap to.
const CEntitySpatialIndex* CPlaneLeadCmd::DeviceIndex()
{
    if (!m_bIndexTried) {
        m_bIndexTried = true;
        const cad::ObjectIdArray deviceIds = GetDeviceIds();
        auto pIndex = std::make_unique<CEntitySpatialIndex>();
        if (!deviceIds.empty() && pIndex->CreateByBlockCount(deviceIds, 10))
            m_pIndex = std::move(pIndex);
    }
    return m_pIndex.get();
}

cad::ObjectIdArray CPlaneLeadCmd::GetDeviceIds()
{
    cad::ObjectIdArray deviceIds;
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, cad::workingDatabase())) {
        const cad::ObjectGuard<OstrelRDDevice> device(id, cad::OpenMode::forRead);
        if (device)
            deviceIds.push_back(id);
    }
    return deviceIds;
}

void CPlaneLeadCmd::MoveEndToDevice(const CEntitySpatialIndex& index, OstrelCablePath* pPipe, bool bAtStart)
{
    const cad::Point3d ptEnd = bAtStart ? pPipe->GetStartPoint() : pPipe->GetEndPoint();
    cad::ObjectIdArray found;
    index.GetEntitiesByPoint(cad::Point2d(ptEnd.x, ptEnd.y), kDeviceHitRadius, found);
    // Stays null when no device is found or none has extents; the guard below is then empty and
    // the end is left where it is.
    cad::ObjectId nearestId;
    double dNearest = std::numeric_limits<double>::max();
    for (const cad::ObjectId& id : found) {
        cad::Extents3d extents;
        if (!CExtentUtil::GetExtent(id, extents))
            continue;
        const double dDistance = PlanDistanceToEnd(DeviceExtentsMiddle(extents), ptEnd);
        // With two overlapping devices whose middles lie 300 and 120 from the end, the second
        // wins. At equal distances the one found first is kept.
        if (dDistance < dNearest) {
            dNearest = dDistance;
            nearestId = id;
        }
    }
    const cad::ObjectGuard<OstrelRDDevice> device(nearestId, cad::OpenMode::forRead);
    if (!device)
        return;
    // The symbol reference is a temporary owned here; it supplies the outline for the move and is
    // freed on return.
    const std::unique_ptr<cad::BlockReference> pSymbol = CWiringDevice::NewSymbolReference(device.object());
    CPipeUtil::MovePathEndToReference(pPipe, bAtStart, pSymbol.get());
}
