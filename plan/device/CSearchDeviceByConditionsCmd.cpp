#include "plan/device/CSearchDeviceByConditionsCmd.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CDeviceIndex.h"
#include "appcommon/CDeviceUtil.h"
#include "common/base/CConvertUtil.h"
#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"
#include "common/base/CStringUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/drawing/CGetInputUtil.h"
#include "common/drawing/COverlapBlock.h"
#include "common/drawing/CResultLocateUtil.h"
#include "common/drawing/CSelectionSetUtil.h"
#include "common/drawing/CViewUtil.h"
#include "common/geometry/CEntitySpatialIndex.h"
#include "common/geometry/CGePointUtil.h"
#include "entities/device/OstrelCablePath.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/tray/OstrelBridge.h"
#include "host/database/Database.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/CommandLineOutput.h"
#include "host/ui/ResourceScope.h"
#include "plan/device/CRealText.h"
#include "plan/device/CSearchDeviceDlg.h"
#include "plan/device/CSelectSearchConditionDlg.h"

#include <functional>
#include <map>

namespace {

constexpr const wchar_t* kOverlapSection = L"OverlapBlockDlg";
constexpr double kDefaultOverlapTolerance = 1e-5;
constexpr int kEntitiesPerBlock = 10;

cad::ObjectIdArray ModelSpaceIds()
{
    return CDwgDatabaseUtil::GetAllEntityIds(nullptr, cad::workingDatabase());
}

// One row per device entity whose first matching device passes the test.
void CollectDeviceRows(const std::function<bool(const CDevice&)>& matches, std::vector<ResultRow>& rows)
{
    for (const cad::ObjectId& id : ModelSpaceIds()) {
        OstrelRDDevice* pDevice = nullptr;
        if (cad::openObject(pDevice, id, cad::OpenMode::forRead) != cad::Status::ok)
            continue;
        std::vector<CDevice> devices;
        pDevice->GetDevices(devices);
        for (const CDevice& device : devices)
            if (matches(device)) {
                rows.push_back({{device.identity.ToString()}, {id}, pDevice->GetPosition()});
                break;
            }
        pDevice->close();
    }
}

// Whether a tray or wire of the candidates ends inside the extents.
bool IsReached(const cad::Extents3d& extents, const cad::ObjectIdArray& candidates)
{
    for (const cad::ObjectId& id : candidates) {
        cad::Point3d start, end;
        if (OstrelBridge* pTray = nullptr; cad::openObject(pTray, id, cad::OpenMode::forRead) == cad::Status::ok) {
            start = pTray->GetStartPoint();
            end = pTray->GetEndPoint();
            pTray->close();
        } else if (OstrelCablePath* pPath = nullptr;
                   cad::openObject(pPath, id, cad::OpenMode::forRead) == cad::Status::ok) {
            start = pPath->GetStartPoint();
            end = pPath->GetEndPoint();
            pPath->close();
        } else {
            continue;
        }
        if (CExtentUtil::IsIn(extents, cad::Point2d(start.x, start.y)) ||
            CExtentUtil::IsIn(extents, cad::Point2d(end.x, end.y)))
            return true;
    }
    return false;
}

} // namespace

CSearchDeviceByConditionsCmd::CSearchDeviceByConditionsCmd() = default;

CSearchDeviceByConditionsCmd::~CSearchDeviceByConditionsCmd() = default;

void CSearchDeviceByConditionsCmd::Execute()
{
    const cad::ResourceScope resources(cad::thisModuleResources());
    CSelectSearchConditionDlg dlg;
    if (dlg.doModal() != cad::Dialog::kOk)
        return;
    using Search = void (*)(std::vector<std::wstring>&, std::vector<ResultRow>&);
    static constexpr Search kSearches[] = {SearchByNumber, SearchOverlapping, SearchUnnumbered,
                                           SearchUnlinked, SearchDuplicateNumbers, CheckLinkPath};
    std::vector<std::wstring> headers;
    std::vector<ResultRow> rows;
    const int condition = dlg.GetCondition();
    if (condition >= 1 && condition <= static_cast<int>(std::size(kSearches)))
        kSearches[condition - 1](headers, rows);
    ShowResult(headers, rows);
}

void CSearchDeviceByConditionsCmd::ShowResult(const std::vector<std::wstring>& headers,
                                              const std::vector<ResultRow>& rows)
{
    if (rows.empty()) {
        cad::printToCommandLine(L"\n当前图形中没有找到要求的设备.");
        return;
    }
    if (rows.size() > 1) {
        CResultLocateUtil::ShowResultLocateDlg(headers, rows);
        return;
    }
    cad::Extents3d extents;
    if (!rows.front().m_ids.empty() && CExtentUtil::GetExtent(rows.front().m_ids.front(), extents))
        CViewUtil::Set(extents.minPoint(), extents.maxPoint(), 5.0);
    CSelectionSetUtil::SetPickset(rows.front().m_ids);
    cad::printToCommandLine(L"\n当前图形中找到一个要求的设备,已定位!");
}

void CSearchDeviceByConditionsCmd::SearchByNumber(std::vector<std::wstring>& headers, std::vector<ResultRow>& rows)
{
    headers = {L"设备标示"};
    CSearchDeviceDlg dlg;
    if (dlg.doModal() != cad::Dialog::kOk)
        return;
    FindByNumber(dlg.GetNumberText(), rows);
}

void CSearchDeviceByConditionsCmd::FindByNumber(const std::wstring& strNumber, std::vector<ResultRow>& rows)
{
    CollectDeviceRows([&](const CDevice& device) { return CStringUtil::CompareNoCase(device.GetNumber(), strNumber) == 0; },
                      rows);
}

void CSearchDeviceByConditionsCmd::SearchUnnumbered(std::vector<std::wstring>& headers,
                                                    std::vector<ResultRow>& rows)
{
    headers = {L"设备标示"};
    CollectDeviceRows([](const CDevice& device) { return !device.number.IsNumbered(); }, rows);
}

void CSearchDeviceByConditionsCmd::SearchUnlinked(std::vector<std::wstring>& headers, std::vector<ResultRow>& rows)
{
    headers = {L"设备标示"};
    CollectDeviceRows([](const CDevice& device) { return device.deviceLinks.empty(); }, rows);
}

void CSearchDeviceByConditionsCmd::SearchOverlapping(std::vector<std::wstring>& headers,
                                                     std::vector<ResultRow>& rows)
{
    headers = {L"重叠设备数量", L"最小距离"};
    const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
    double tolerance = kDefaultOverlapTolerance;
    CIniKeyTable keys(kOverlapSection);
    keys.Number(L"Tolerance", tolerance, &CRealText::DecimalsToKeep);
    keys.Load(ini);
    if (!CGetInputUtil::GetReal(L"\n输入查找精度(mm):", tolerance, tolerance))
        return;
    FindOverlapping(tolerance, rows);
    keys.Save(ini);
}

void CSearchDeviceByConditionsCmd::FindOverlapping(double dTolerance, std::vector<ResultRow>& rows)
{
    cad::ObjectIdArray deviceIds;
    for (const cad::ObjectId& id : ModelSpaceIds())
        if (CEntityUtil::IsKindOf(id, OstrelRDDevice::desc()))
            deviceIds.push_back(id);
    std::vector<COverlapBlock> groups;
    CDeviceUtil::FindOverlappingDevices(deviceIds, dTolerance, groups);
    for (const COverlapBlock& group : groups)
        rows.push_back({{CConvertUtil::ToString(static_cast<std::int32_t>(group.m_ids.size())),
                         CConvertUtil::ToString(group.m_dMinDistance, 2, false)},
                        group.m_ids,
                        group.m_ptPosition});
}

void CSearchDeviceByConditionsCmd::SearchDuplicateNumbers(std::vector<std::wstring>& headers,
                                                          std::vector<ResultRow>& rows)
{
    headers = {L"设备名称"};
    std::map<std::wstring, std::vector<ResultRow>> rowsOfNumber;
    const CDeviceIndex devices = CDeviceIndex::ReadWorkingDrawing();
    for (const CDevice& device : devices.GetDevices()) {
        const std::wstring number = device.GetNumber();
        if (number.empty())
            continue;
        const cad::ObjectId holder = device.identity.GetObjectId();
        OstrelRDDevice* pDevice = nullptr;
        if (cad::openObject(pDevice, holder, cad::OpenMode::forRead) != cad::Status::ok)
            continue;
        rowsOfNumber[number].push_back({{number}, {holder}, pDevice->GetPosition()});
        pDevice->close();
    }
    for (const auto& [number, entries] : rowsOfNumber)
        if (entries.size() > 1)
            rows.insert(rows.end(), entries.begin(), entries.end());
}

void CSearchDeviceByConditionsCmd::CheckLinkPath(std::vector<std::wstring>& headers, std::vector<ResultRow>& rows)
{
    headers = {L"序号", L"实体句柄"};
    const cad::ObjectIdArray all = ModelSpaceIds();
    cad::ObjectIdArray pathIds;
    for (const cad::ObjectId& id : all)
        if (CEntityUtil::IsKindOf(id, OstrelBridge::desc()) || CEntityUtil::IsKindOf(id, OstrelCablePath::desc()))
            pathIds.push_back(id);
    CEntitySpatialIndex index;
    const bool indexed = !pathIds.empty() && index.CreateByBlockCount(pathIds, kEntitiesPerBlock);
    int running = 0;
    for (const cad::ObjectId& id : all) {
        if (!CEntityUtil::IsKindOf(id, OstrelDeviceCollection::desc()))
            continue;
        cad::Extents3d extents;
        if (!CExtentUtil::GetExtent(id, extents))
            continue;
        cad::ObjectIdArray candidates;
        if (indexed)
            index.GetEntitiesInRectangle(cad::Point2d(extents.minPoint().x - 1.0, extents.minPoint().y - 1.0),
                                         cad::Point2d(extents.maxPoint().x + 1.0, extents.maxPoint().y + 1.0),
                                         candidates);
        if (IsReached(extents, candidates))
            continue;
        rows.push_back({{CConvertUtil::ToString(static_cast<std::int32_t>(++running)), CEntityUtil::GetHandleString(id)},
                        {id},
                        CGePointUtil::GetMiddlePoint(extents.minPoint(), extents.maxPoint())});
    }
    index.ReleaseSpatialBlock();
}
