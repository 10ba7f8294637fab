/*
 * Works on lists of raw pointers to trenches that are held open. A list is filled by
 * SelectChannelsForWrite or OpenChannels, may grow in BreakChannelsAt, and has to end in
 * CloseChannels, which then closes the added pieces too. GetCommonIntersection can supply the
 * point to break at, and SortByAngle orders trenches by their direction away from a junction.
 */
#include "plan/tray/CChannelUtility.h"

#include "plan/tray/CTrayLayerName.h"

#include "appcommon/CEntityUtility.h"

#include "common/drawing/CDwgDatabaseUtil.h"

#include "entities/tray/OstrelChannel.h"

#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/geometry/LineSeg3d.h"
#include "host/geometry/Tol.h"

#include <algorithm>
#include <numbers>

namespace {

const wchar_t* const kChannelTypeName = L"OSTRELCHANNEL";
constexpr double kChannelMeetTol = 0.001;
constexpr double kChannelEndTol = 0.01;
constexpr double kChannelParallelTol = 0.1;

double ChannelPlanAngle(const cad::Point3d& ptFrom, const cad::Point3d& ptTo)
{
    // Only x and y count, so the slope of a trench does not affect its angle.
    const cad::Vector2d dir = ptTo.convert2d() - ptFrom.convert2d();
    double dAngle = dir.angle();
    // Negative angles are brought into the range from 0 to one full turn, as the sort compares
    // plain numbers: -90 degrees becomes 270.
    if (dAngle < 0)
        dAngle += 2 * std::numbers::pi;
    return dAngle;
}

// The junction of the two centre lines (extended), or the midpoint of
// their nearest ends when they do not meet.
cad::Point3d ChannelJunction(const OstrelChannel* pA, const OstrelChannel* pB)
{
    cad::Point3dArray points;
    pB->intersectWith3d(pA, cad::Intersect::extendBoth, points);
    if (!points.empty())
        return points.front();
    // Parallel trenches end up here. With ends (0,0), (10,0) and (14,2), (20,2) the nearest pair
    // is (10,0) and (14,2), which gives the junction (12,1).
    const std::vector<cad::Point3d> pair = CEntityUtility::GetNearestPointPair(
        {pA->GetStartPoint(), pA->GetEndPoint()}, {pB->GetStartPoint(), pB->GetEndPoint()});
    return CEntityUtility::GetMidPoint(pair[0], pair[1]);
}

// The plan angle of the trench away from the junction.
double ChannelAngleFrom(OstrelChannel* pChannel, const cad::Point3d& ptJunction)
{
    cad::Point3d* pNear = pChannel->GetNearPointPtr(ptJunction);
    // The angle is taken from the trench's own near end, not from the junction, so a trench that
    // stops short of the junction still gives its true direction.
    return ChannelPlanAngle(*pNear, *pChannel->GetTheotherPointPtr(pNear));
}

// The second piece of the trench from the point on, posted on the layer and
// opened again for write; null when the drawing refuses it.
OstrelChannel* PostChannelPiece(const OstrelChannel& channel, const cad::Point3d& ptFrom, const cad::Point3d& ptTo,
                                const std::wstring& strLayer)
{
    // The new piece starts as a copy of the trench, so that only its two ends have to be set.
    auto* pPiece = new OstrelChannel();
    *pPiece = channel;
    pPiece->SetStartPoint(ptFrom);
    pPiece->SetEndPoint(ptTo);
    const cad::ObjectId id = CDwgDatabaseUtil::PostToModelSpace(pPiece, strLayer.c_str());
    OstrelChannel* pOpened = nullptr;
    if (id.isNull() || cad::openObject(pOpened, id, cad::OpenMode::forWrite) != cad::Status::ok)
        return nullptr;
    return pOpened;
}

} // namespace

CChannelUtility::~CChannelUtility() = default;

bool CChannelUtility::SelectChannelsForWrite(std::vector<OstrelChannel*>& channels, const wchar_t* szPrompt)
{
    cad::ObjectIdArray ids;
    if (!CEntityUtility::SelectEntitiesByType(szPrompt, kChannelTypeName, ids))
        return false;
    return OpenChannels(ids, channels, cad::OpenMode::forWrite);
}

bool CChannelUtility::OpenChannels(const cad::ObjectIdArray& ids, std::vector<OstrelChannel*>& channels,
                                   cad::OpenMode mode)
{
    for (const cad::ObjectId& id : ids) {
        OstrelChannel* pChannel = nullptr;
        // An id that does not open is passed over, so the list may be shorter than the ids.
        if (cad::openObject(pChannel, id, mode) == cad::Status::ok)
            channels.push_back(pChannel);
    }
    return !channels.empty();
}

void CChannelUtility::CloseChannels(const std::vector<OstrelChannel*>& channels)
{
    for (OstrelChannel* pChannel : channels)
        pChannel->close();
}

bool CChannelUtility::GetCommonIntersection(const std::vector<OstrelChannel*>& channels, cad::Point3d& ptCommon)
{
    if (channels.size() < 2)
        return false;
    const OstrelChannel* pFirst = channels.front();
    bool bMet = false;
    for (std::size_t i = 1; i < channels.size(); ++i) {
        cad::Point3dArray points;
        pFirst->intersectWith3d(channels[i], cad::Intersect::extendBoth, points);
        // A trench that gives no point, such as one parallel to the first, is ignored and does not
        // make the call fail.
        if (points.empty())
            continue;
        // The first hit is the reference for all later ones. Because it is stored at once,
        // ptCommon may have changed even when the result is false, and counts only when it is
        // true.
        if (!bMet)
            ptCommon = points.front();
        else if (!points.front().isEqualTo(ptCommon, cad::Tol(kChannelMeetTol, kChannelMeetTol)))
            return false;
        bMet = true;
    }
    return bMet;
}

void CChannelUtility::BreakChannelsAt(std::vector<OstrelChannel*>& channels, const cad::Point3d& ptBreak)
{
    const std::wstring strLayer = CTrayLayerName::Channel();
    // The old list is set aside and a new one built, so a piece can go right behind its trench
    // without disturbing the loop.
    const std::vector<OstrelChannel*> whole = std::move(channels);
    channels.clear();
    const cad::Tol endTol(kChannelEndTol, kChannelEndTol);
    for (OstrelChannel* pChannel : whole) {
        const cad::Point3d ptStart = pChannel->GetStartPoint();
        const cad::Point3d ptEnd = pChannel->GetEndPoint();
        // The break point is projected onto the segment. For a trench from (0,0) to (100,0), the
        // point (40,3) cuts at (40,0), while (120,0) lands on the end (100,0) and makes no cut.
        const cad::Point3d ptCut = cad::LineSeg3d(ptStart, ptEnd).closestPointTo(ptBreak);
        channels.push_back(pChannel);
        if (ptCut.isEqualTo(ptStart, endTol) || ptCut.isEqualTo(ptEnd, endTol))
            continue;
        // The old end survives in ptEnd, which serves as the end of the new piece or, when posting
        // fails, restores the trench.
        pChannel->SetEndPoint(ptCut);
        if (OstrelChannel* pPiece = PostChannelPiece(*pChannel, ptCut, ptEnd, strLayer))
            channels.push_back(pPiece);
        else
            pChannel->SetEndPoint(ptEnd);
    }
}

bool CChannelUtility::CompareByAngle(OstrelChannel* pChannelA, OstrelChannel* pChannelB)
{
    const cad::Point3d ptJunction = ChannelJunction(pChannelA, pChannelB);
    return ChannelAngleFrom(pChannelA, ptJunction) > ChannelAngleFrom(pChannelB, ptJunction);
}

void CChannelUtility::SortByAngle(std::vector<OstrelChannel*>& channels)
{
    // For trenches that share one junction, directions of 0, 90 and 270 degrees come out as 270,
    // 90, 0, which is clockwise in plan.
    std::sort(channels.begin(), channels.end(), CompareByAngle);
}

bool CChannelUtility::AreParallel(const OstrelChannel* pChannelA, const OstrelChannel* pChannelB)
{
    // These vectors include z, so trenches that are parallel in plan but slope differently may not
    // count as parallel.
    const cad::Vector3d a = pChannelA->GetStartPoint() - pChannelA->GetEndPoint();
    const cad::Vector3d b = pChannelB->GetStartPoint() - pChannelB->GetEndPoint();
    return a.isParallelTo(b, cad::Tol(kChannelParallelTol, kChannelParallelTol));
}
