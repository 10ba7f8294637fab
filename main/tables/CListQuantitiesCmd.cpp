#include "main/tables/CListQuantitiesCmd.h"

#include "main/tables/CDrawTableUtil.h"
#include "main/tables/CMaterialItem.h"
#include "main/tables/CMaterialTableUtil.h"
#include "main/tables/CMaterialTableXData.h"
#include "main/tables/CMaterialTableXDataUtil.h"
#include "main/tables/CMaterialTakeOffDlg.h"

#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Polyline.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/platform/CommandLineOutput.h"
#include "host/ui/ResourceScope.h"

#include <set>

CListQuantitiesCmd::CListQuantitiesCmd() = default;

CListQuantitiesCmd::~CListQuantitiesCmd() = default;

cad::ObjectId CListQuantitiesCmd::PromptRegion(bool& bMadeHere)
{
    bMadeHere = false;
    cad::initGet(0, L"P D");
    cad::Point3d ptFirst;
    const int nCode =
        CGetPointUtil::GetPointReturnCode(L"\n拾取统计范围的第一个角点或[选择多段线(P)/绘制多段线(D)]:", ptFirst);
    if (nCode == cad::rt::normal) {
        cad::Point3d ptSecond;
        if (!CGetPointUtil::GetCorner(ptFirst, L"\n指定第二个角点:", ptSecond))
            return {};
        bMadeHere = true;
        return CPolylineUtil::AddRectangle(ptFirst.convert2d(), ptSecond.convert2d(), 0.0);
    }
    if (nCode != cad::rt::keyword)
        return {};
    std::wstring strKeyword;
    cad::getInput(strKeyword);
    if (strKeyword == L"P") {
        cad::Entity* pEnt = nullptr;
        if (!CSelectUtil::PromptSelectEntity(L"\n选择多段线:", pEnt, cad::Polyline::desc(), false))
            return {};
        const cad::ObjectId id = pEnt->objectId();
        pEnt->close();
        return id;
    }
    if (strKeyword == L"D") {
        bMadeHere = true;
        return CPolylineUtil::AddPolylineByUserInput();
    }
    return {};
}

void CListQuantitiesCmd::Execute()
{
    COutputColumnMap outputColumns;
    CMaterialTableXData options;
    bool bStatLinkBySet = false;
    {
        cad::ResourceScope resources(cad::thisModuleResources());
        CMaterialTakeOffDlg dialog;
        if (dialog.doModal() != cad::Dialog::kOk)
            return;
        dialog.GetResult(outputColumns, options.m_nFirstStandardFloor, options.m_nLastStandardFloor, bStatLinkBySet,
                         options.m_nCablePathStatMode);
    }
    options.m_bStatLinkBySet = bStatLinkBySet ? 1 : 0;

    bool bMadeHere = false;
    const cad::ObjectId regionId = PromptRegion(bMadeHere);
    if (regionId.isNull())
        return;
    std::vector<CMaterialItem> items;
    cad::Point2dArray vertices;
    cad::DoubleArray bulges;
    {
        cad::ObjectGuard<cad::Polyline> region(regionId, cad::OpenMode::forWrite);
        if (!region)
            return;
        if (!region->isClosed())
            region->setClosed(true);
        std::set<std::wstring> deviceHandles;
        CMaterialTableUtil::StatDevices(region.object(), items, deviceHandles);
        CMaterialTableUtil::StatTrays(region.object(), bStatLinkBySet, items);
        CMaterialTableUtil::StatCablePaths(region.object(), options.m_nCablePathStatMode, items);
        CMaterialTableUtil::StatLinkCables(region.object(), deviceHandles, items);
        CMaterialTableUtil::StatLeadSymbols(region.object(), items);
        CMaterialTableUtil::StatCabinetDevices(region.object(), items);
        CMaterialTableUtil::StatGcslItems(region.object(), items);
        CMaterialTableUtil::StatDimensions(region.object(), options.m_nCablePathStatMode, items);
        CMaterialTableUtil::StatCabinets(region.object(), items);
        CPolylineUtil::GetVertsAndBulges(region.object(), vertices, bulges);
        if (bMadeHere)
            region->erase();
    }
    CMaterialTableUtil::SortItems(items, 0);
    if (items.empty()) {
        cad::print(L"\n统计区内无任何材料统计项目.");
        return;
    }
    cad::Point3d ptInsert;
    if (!CGetPointUtil::GetPoint(L"\n指定图例表的插入点:", ptInsert))
        return;
    const cad::ObjectId tableId =
        CDrawTableUtil::DrawQuantityRegionTable(ptInsert, items, vertices, bulges, L"工程数量表", L"工程数量表", false,
                                                {}, {}, outputColumns);
    CMaterialTableXDataUtil::SetTakeOffOptions(tableId, options);
}
