/*
 * Selects, opens, ranks, tests and closes lists of tray runs, and builds tray codes. Ids from the
 * user's selection become open pointers in OpenBridges, go through the choosing and testing
 * methods, and end in CloseBridges or EraseAndCloseBridges. The four choosing methods share one
 * walk, FirstPreferred, and differ only in comparison and starting choice. List entries are used
 * without a null test, and the pointers may be used only while their runs are open.
 */
#include "appcommon/CBridgeUtility.h"

#include "appcommon/CEntityUtility.h"

#include "common/base/CConvertUtil.h"
#include "common/base/CStringUtil.h"
#include "common/geometry/CMathUtil.h"

#include "entities/tray/OstrelBridge.h"

#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/geometry/Tol.h"
#include "host/platform/Format.h"

#include <algorithm>
#include <utility>

namespace {

const wchar_t* const kBridgeTypeName = L"OSTRELBRIDGE";
constexpr double kAllParallelTol = 1e-5;
constexpr double kHorizontalTol = 1e-7;

// Walks the list from the start choice (perhaps null), taking each run
// that better(run, choice) prefers: ties keep the earlier run.
template <class Better>
OstrelBridge* FirstPreferred(const std::vector<OstrelBridge*>& bridges, OstrelBridge* pStart, Better&& better)
{
    OstrelBridge* pChosen = pStart;
    for (OstrelBridge* pBridge : bridges)
        if (better(pBridge, pChosen))
            pChosen = pBridge;
    return pChosen;
}

std::wstring BridgeCodePrefix(const std::wstring& strTypeName)
{
    if (strTypeName == L"槽式桥架")
        return L"C-01-";
    if (strTypeName == L"盘式桥架")
        return L"P-01-";
    // Any other type name, an empty one included, ends up with this prefix.
    return L"T-01-";
}

} // namespace

CBridgeUtility::~CBridgeUtility() = default;

bool CBridgeUtility::SelectBridgeIds(cad::ObjectIdArray& ids, const wchar_t* szPrompt)
{
    // The list may already hold ids, so growth, not emptiness, tells whether the user selected
    // any.
    const std::size_t before = ids.size();
    CEntityUtility::SelectEntitiesByType(szPrompt, kBridgeTypeName, ids);
    return ids.size() > before;
}

bool CBridgeUtility::SelectBridgesForWrite(std::vector<OstrelBridge*>& bridges, const wchar_t* szPrompt)
{
    cad::ObjectIdArray ids;
    if (!SelectBridgeIds(ids, szPrompt))
        return false;
    // OpenBridges also returns true for a list that held runs beforehand, so the count is compared
    // here instead.
    const std::size_t before = bridges.size();
    OpenBridges(ids, bridges, cad::OpenMode::forWrite);
    return bridges.size() > before;
}

bool CBridgeUtility::OpenBridges(const cad::ObjectIdArray& ids, std::vector<OstrelBridge*>& bridges,
                                 cad::OpenMode mode)
{
    for (const cad::ObjectId& id : ids) {
        cad::Entity* pEnt = nullptr;
        if (cad::openObject(pEnt, id, mode) != cad::Status::ok)
            continue;
        // An entity that opened but is no tray run is closed at once, because its pointer is not
        // kept and nobody could close it later.
        if (OstrelBridge* pBridge = OstrelBridge::cast(pEnt))
            bridges.push_back(pBridge);
        else
            pEnt->close();
    }
    return !bridges.empty();
}

void CBridgeUtility::CloseBridges(const std::vector<OstrelBridge*>& bridges)
{
    for (OstrelBridge* pBridge : bridges)
        pBridge->close();
}

void CBridgeUtility::EraseBridges(std::vector<OstrelBridge*> bridges)
{
    for (OstrelBridge* pBridge : bridges)
        pBridge->erase();
}

void CBridgeUtility::EraseAndCloseBridges(std::vector<OstrelBridge*> bridges)
{
    for (OstrelBridge* pBridge : bridges) {
        // Erasing needs the run still open for write, so it comes before the close. The pointer
        // must not be used afterwards.
        pBridge->erase();
        pBridge->close();
    }
}

bool CBridgeUtility::AreIdsValid(const cad::ObjectIdArray& ids)
{
    return std::all_of(ids.begin(), ids.end(),
                       [](const cad::ObjectId& id) { return !id.isNull() && !id.isErased() && id.isValid(); });
}

OstrelBridge* CBridgeUtility::GetWidestBridge(std::vector<OstrelBridge*> bridges)
{
    return FirstPreferred(bridges, nullptr, [](const OstrelBridge* a, const OstrelBridge* b) {
        // A missing choice counts as width 0, so the first run must exceed that to be taken. With
        // widths 0, 300 and 300 the second run is chosen.
        return a->GetWidth() > (b ? b->GetWidth() : 0.0);
    });
}

OstrelBridge* CBridgeUtility::GetNarrowestBridge(std::vector<OstrelBridge*> bridges)
{
    return FirstPreferred(bridges, nullptr,
                          [](const OstrelBridge* a, const OstrelBridge* b) { return !b || a->GetWidth() < b->GetWidth(); });
}

OstrelBridge* CBridgeUtility::GetLowestBridge(const std::vector<OstrelBridge*>& bridges)
{
    return FirstPreferred(bridges, nullptr, [](const OstrelBridge* a, const OstrelBridge* b) {
        // The null test lets the first run in whatever its elevation, negative ones included.
        return !b || a->GetMinElevation() < b->GetMinElevation();
    });
}

OstrelBridge* CBridgeUtility::GetHighestBridge(std::vector<OstrelBridge*> bridges)
{
    if (bridges.empty())
        return nullptr;
    // Starting from the first run means that b is not null in this comparison. The floor of 0
    // shapes the result: elevations -200, 50 and 100 give the run at 100, while -200 and -100 give
    // the one at -200, as -100 does not exceed 0.
    return FirstPreferred(bridges, bridges.front(), [](const OstrelBridge* a, const OstrelBridge* b) {
        return a->GetMinElevation() > std::max(b->GetMinElevation(), 0.0);
    });
}

bool CBridgeUtility::IsParallel(const OstrelBridge* pBridge1, const OstrelBridge* pBridge2, double dTol)
{
    const cad::Vector3d direction1 = pBridge1->GetStartPoint() - pBridge1->GetEndPoint();
    const cad::Vector3d direction2 = pBridge2->GetStartPoint() - pBridge2->GetEndPoint();
    return direction1.isParallelTo(direction2, cad::Tol(dTol, dTol));
}

bool CBridgeUtility::AreAllParallel(std::vector<OstrelBridge*> bridges)
{
    // Only neighbours in the list are compared, so the first and last of three or more runs are
    // not tested against each other directly.
    return std::adjacent_find(bridges.begin(), bridges.end(), [](const OstrelBridge* a, const OstrelBridge* b) {
               return !IsParallel(a, b, kAllParallelTol);
           }) == bridges.end();
}

bool CBridgeUtility::IsHorizontal(const OstrelBridge* pBridge)
{
    return CMathUtil::IsEqual(pBridge->GetStartPoint().z, pBridge->GetEndPoint().z, kHorizontalTol);
}

bool CBridgeUtility::AreAllHorizontal(const std::vector<OstrelBridge*>& bridges)
{
    return std::all_of(bridges.begin(), bridges.end(), [](const OstrelBridge* pBridge) { return IsHorizontal(pBridge); });
}

void CBridgeUtility::SortByElevationDescending(std::vector<OstrelBridge*>& bridges)
{
    std::sort(bridges.begin(), bridges.end(), [](const OstrelBridge* a, const OstrelBridge* b) {
        return a->GetMinElevation() > b->GetMinElevation();
    });
}

cad::Point3dArray CBridgeUtility::GetNearestEndPoints(const OstrelBridge* pBridge1, const OstrelBridge* pBridge2)
{
    // The order of these rows is part of the result, since it settles ties. Each pair holds the
    // first run's end first, and the returned array keeps that order.
    const std::pair<cad::Point3d, cad::Point3d> pairs[] = {
        {pBridge1->GetStartPoint(), pBridge2->GetStartPoint()},
        {pBridge1->GetStartPoint(), pBridge2->GetEndPoint()},
        {pBridge1->GetEndPoint(), pBridge2->GetStartPoint()},
        {pBridge1->GetEndPoint(), pBridge2->GetEndPoint()},
    };
    // min_element keeps the first of equal distances.
    const auto& nearest = *std::min_element(std::begin(pairs), std::end(pairs), [](const auto& a, const auto& b) {
        return a.first.distanceTo(a.second) < b.first.distanceTo(b.second);
    });
    return {nearest.first, nearest.second};
}

void CBridgeUtility::DivideByScale(int nScale, double& dValue1, double& dValue2, double& dValue3)
{
    // A scale of 0 leaves the values as they are instead of dividing by zero.
    if (nScale == 0)
        return;
    dValue1 /= nScale;
    dValue2 /= nScale;
    dValue3 /= nScale;
}

std::wstring CBridgeUtility::GetBridgeCode(const std::wstring& strTypeName, const std::wstring& strSize)
{
    std::vector<std::wstring> parts;
    CStringUtil::Split(strSize, L"*", parts, true);
    // A size without "*" gives fewer than two parts; the padding with empty texts keeps parts[1]
    // within the list. Parts after the second are ignored.
    parts.resize(std::max<std::size_t>(parts.size(), 2));
    const double dWidth = CConvertUtil::ToDouble(parts[0]) * 0.01;
    const double dHeight = CConvertUtil::ToDouble(parts[1]) * 0.1;
    // Height stands before width in the code. "200*100" gives width 2 and height 10, hence "10-2".
    // "250*100" gives 2.5 and 10, and since one of them is not whole both get a decimal,
    // "10.0-2.5".
    const std::wstring strDimensions =
        CMathUtil::IsInteger(dWidth) && CMathUtil::IsInteger(dHeight)
            ? cad::format(L"%d-%d", static_cast<int>(dHeight), static_cast<int>(dWidth))
            : cad::format(L"%.1f-%.1f", dHeight, dWidth);
    return BridgeCodePrefix(strTypeName) + strDimensions;
}
