/*
 * Opens two picked groups of runs for write, sorts both by elevation and posts one new run per
 * pair, leaving the picked runs as they are. Unless every run in both groups is horizontal,
 * nothing is drawn, but both groups are still closed.
 */
#include "plan/tray/CLeaningBridgeCmd.h"

#include "plan/tray/CBridgeLinkUtil.h"

#include "appcommon/CBridgeUtility.h"

#include "common/drawing/CDwgDatabaseUtil.h"

#include "entities/tray/OstrelBridge.h"

#include <algorithm>
#include <vector>

void CLeaningBridgeCmd::Execute()
{
    cad::ObjectIdArray firstIds, secondIds;
    if (!CBridgeUtility::SelectBridgeIds(firstIds, L"\n选择第一组线槽:") ||
        !CBridgeUtility::SelectBridgeIds(secondIds, L"\n选择第二组线槽:"))
        return;
    std::vector<OstrelBridge*> first, second;
    if (!CBridgeUtility::OpenBridges(firstIds, first, cad::OpenMode::forWrite))
        return;
    if (!CBridgeUtility::OpenBridges(secondIds, second, cad::OpenMode::forWrite)) {
        CBridgeUtility::CloseBridges(first);
        return;
    }
    CBridgeUtility::SortByElevationDescending(first);
    CBridgeUtility::SortByElevationDescending(second);
    if (CBridgeUtility::AreAllHorizontal(first) && CBridgeUtility::AreAllHorizontal(second)) {
        const std::wstring strLayer = CBridgeLinkUtil::GetBridgeLayerName();
        // Runs pair up by rank and the surplus is ignored: three runs against two give two sloped
        // runs.
        for (std::size_t i = 0; i < std::min(first.size(), second.size()); ++i) {
            const cad::Point3dArray ends = CBridgeUtility::GetNearestEndPoints(first[i], second[i]);
            // The copy takes over the first run's properties; only its ends are then replaced.
            auto* pSloped = new OstrelBridge();
            *pSloped = *first[i];
            pSloped->SetStartPoint(ends[0], true);
            pSloped->SetEndPoint(ends[1], true);
            CDwgDatabaseUtil::PostToModelSpace(pSloped, strLayer.c_str());
        }
    }
    CBridgeUtility::CloseBridges(first);
    CBridgeUtility::CloseBridges(second);
}
