/*
 * Works out the length of a conduit run by adding to its plan length the height differences at its
 * two ends. GetPipeQuantity asks GetElevationNearPoint about each end; that takes nearby
 * candidates from the wiring index, orders them by kind and lets GetElevationAtPoint pick the
 * nearest. A NearestElevation passed through the helper for each kind holds the best distance so
 * far. The formula and the rounding are applied last, in that order.
 */
#include "appcommon/CLabelCableInfoUtil.h"

#include "appcommon/CCalculateExpresstionUtil.h"
#include "appcommon/CWiringSpatialIndex.h"
#include "appcommon/projectdb/CDevice.h"

#include "entities/device/OstrelCablePath.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/tray/OstrelBridge.h"

#include "common/base/CConvertUtil.h"
#include "common/base/CStringUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/geometry/CMathUtil.h"

#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/platform/CommandLineOutput.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr double kElevationSearchHalfSide = 10.0;

// The running nearest position of an elevation search.
class NearestElevation {
public:
    // Claims the distance as soon as the point is nearer, before the caller has an elevation to
    // give. A holder without devices therefore sets the distance but no elevation: what was taken
    // earlier stays, and later candidates have to be nearer than that holder.
    bool Counts(const cad::Point3d& pt, const cad::Point2d& target)
    {
        const double d = std::hypot(pt.x - target.x, pt.y - target.y);
        if (d >= m_dBest)
            return false;
        m_dBest = d;
        return true;
    }
    void Take(double dElevation)
    {
        m_dElevation = dElevation;
        m_bFound = true;
    }
    // Writes dElevation only on success, so the caller's own value survives a search that finds
    // nothing.
    bool Result(double& dElevation) const
    {
        if (m_bFound)
            dElevation = m_dElevation;
        return m_bFound;
    }

private:
    // The only distance limit GetElevationAtPoint has of its own; the 10 units come from the index
    // query in GetElevationNearPoint.
    double m_dBest = 1e10;
    double m_dElevation = 0.0;
    bool m_bFound = false;
};

void TakeTrayEnds(const cad::ObjectId& id, const cad::Point2d& pt, int nScale, NearestElevation& nearest)
{
    cad::ObjectGuard<OstrelBridge> tray(id, cad::OpenMode::forRead);
    if (!tray)
        return;
    if (nearest.Counts(tray->GetStartPoint(), pt))
        nearest.Take(CConvertUtil::MMToM(tray->GetStartElevation(), nScale));
    if (nearest.Counts(tray->GetEndPoint(), pt))
        nearest.Take(CConvertUtil::MMToM(tray->GetEndElevation(), nScale));
}

void TakePipeEnds(const cad::ObjectId& id, const cad::Point2d& pt, int nScale, NearestElevation& nearest)
{
    cad::ObjectGuard<OstrelCablePath> pipe(id, cad::OpenMode::forRead);
    if (!pipe)
        return;
    const double dElevation = CConvertUtil::MMToM(pipe->GetElevation(), nScale);
    if (nearest.Counts(pipe->GetStartPoint(), pt))
        nearest.Take(dElevation);
    if (nearest.Counts(pipe->GetEndPoint(), pt))
        nearest.Take(dElevation);
}

void TakeDeviceCentre(const cad::ObjectId& id, const cad::Point2d& pt, NearestElevation& nearest)
{
    cad::ObjectGuard<OstrelDeviceCollection> holder(id, cad::OpenMode::forRead);
    if (!holder)
        return;
    const cad::Point3d centre = CEntityUtil::GetCenterPoint(holder.object());
    if (!nearest.Counts(centre, pt))
        return;
    // Only the first device's elevation is used, and as it stands, without the MMToM conversion
    // that tray and conduit elevations go through.
    std::vector<CDevice> devices;
    holder->GetDevices(devices);
    if (devices.empty())
        cad::print(L"\n注意,当前连接到位于(%.3f, %.3f)的图元中不存在设备.", centre.x, centre.y);
    else
        nearest.Take(devices.front().Elevation);
}

int ElevationKindRank(CWiringSpatialIndex::Kind kind)
{
    switch (kind) {
    case CWiringSpatialIndex::Kind::tray:
        return 0;
    case CWiringSpatialIndex::Kind::pipe:
        return 1;
    default:
        return 2;
    }
}

} // namespace

CLabelCableInfoUtil::~CLabelCableInfoUtil() = default;

double CLabelCableInfoUtil::GetPipeQuantity(const OstrelCablePath* pPipe, int nInfoScale, bool bApplyFormula,
                                            bool bRoundUp, const CWiringSpatialIndex* pIndex)
{
    std::optional<CWiringSpatialIndex> own;
    // The index built here covers the conduit's own drawing and serves both ends. Passing null on
    // would make GetElevationNearPoint build one for each end, over the working drawing.
    if (!pIndex)
        pIndex = &own.emplace(pPipe->database() ? pPipe->database() : cad::workingDatabase());
    const double dHeight = CConvertUtil::MMToM(pPipe->GetElevation(), nInfoScale);
    double dRise = 0.0;
    // Each end adds its height difference as an absolute value, so a drop lengthens the run as a
    // rise does: a conduit at 3 m whose ends meet wiring at 2.5 m and 4 m gains 0.5 + 1 = 1.5 m.
    // An end that meets nothing adds 0.
    for (const cad::Point3d& end : {pPipe->GetStartPoint(), pPipe->GetEndPoint()}) {
        double dEnd = 0.0;
        // The conduit is left out by its id because its own end lies at distance 0 and could
        // otherwise be matched with itself, giving no difference.
        if (GetElevationNearPoint(end, pPipe->objectId(), nInfoScale, dEnd, pIndex))
            dRise += std::fabs(dHeight - dEnd);
    }
    double q = CConvertUtil::MMToM(pPipe->GetLength(), nInfoScale) + dRise;
    if (bApplyFormula)
        q = EvaluateFormula(pPipe->GetFormula(), q, pPipe->GetPipeCount());
    if (bRoundUp)
        q = CMathUtil::RoundUpToInteger(q, 0.0001);
    return q;
}

double CLabelCableInfoUtil::EvaluateFormula(const std::wstring& strFormula, double dQuantity, int nCount)
{
    // The quantity enters the formula as text with two decimals, so finer digits are lost before
    // the evaluation. "[数量]*[根数]" with 11.5 and 2 comes to 23.
    std::wstring text = CStringUtil::Replace(strFormula, L"[数量]", CConvertUtil::ToString(dQuantity, 2, false));
    text = CStringUtil::Replace(text, L"[根数]", std::to_wstring(nCount));
    return CCalculateExpresstionUtil::Calculate(text);
}

bool CLabelCableInfoUtil::GetElevationNearPoint(const cad::Point3d& pt, const cad::ObjectId& excludeId, int nInfoScale,
                                                double& dElevation, const CWiringSpatialIndex* pIndex)
{
    std::optional<CWiringSpatialIndex> own;
    if (!pIndex)
        pIndex = &own.emplace(cad::workingDatabase());
    std::vector<CWiringSpatialIndex::Candidate> near = pIndex->Near(cad::Point2d(pt.x, pt.y), kElevationSearchHalfSide);
    near.erase(std::remove_if(near.begin(), near.end(),
                              [](const auto& c) { return c.kind == CWiringSpatialIndex::Kind::fitting; }),
               near.end());
    // Equal distances go to the earlier candidate, so this order lets a tray win over a conduit,
    // and a conduit over a device, at the same spot. The stable sort keeps the index's order
    // within a kind.
    std::stable_sort(near.begin(), near.end(),
                     [](const auto& a, const auto& b) { return ElevationKindRank(a.kind) < ElevationKindRank(b.kind); });
    cad::ObjectIdArray candidates;
    for (const auto& c : near)
        candidates.push_back(c.id);
    return GetElevationAtPoint(candidates, cad::Point2d(pt.x, pt.y), nInfoScale, excludeId, dElevation);
}

bool CLabelCableInfoUtil::GetElevationAtPoint(const cad::ObjectIdArray& candidates, const cad::Point2d& pt,
                                              int nInfoScale, const cad::ObjectId& excludeId, double& dElevation)
{
    NearestElevation nearest;
    for (const cad::ObjectId& id : candidates) {
        const cad::RxClass* pClass = id.objectClass();
        if (!pClass)
            continue;
        if (pClass->isDerivedFrom(OstrelBridge::desc()))
            TakeTrayEnds(id, pt, nInfoScale, nearest);
        else if (pClass->isDerivedFrom(OstrelCablePath::desc())) {
            if (id != excludeId)
                TakePipeEnds(id, pt, nInfoScale, nearest);
        } else if (pClass->isDerivedFrom(OstrelDeviceCollection::desc()))
            TakeDeviceCentre(id, pt, nearest);
    }
    return nearest.Result(dElevation);
}
