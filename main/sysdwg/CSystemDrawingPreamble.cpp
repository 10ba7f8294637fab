/*
 * Holds the checks and measurements a system drawing makes before layout. A failed check tells the
 * user itself and returns false or null, so the caller only has to stop. The remaining methods
 * read the devices with their rooms and find the symbol size that the layout has to allow for.
 */
#include "main/sysdwg/CSystemDrawingPreamble.h"

#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMapUtil.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/projectdb/CDevice.h"
#include "common/base/CFileUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/database/Database.h"
#include "host/platform/Format.h"

#include <algorithm>

bool CSystemDrawingPreamble::ReadDrawingScale(int& nScale, const wchar_t* szMissingMessage, ScaleRule rule)
{
    int nLabelScale = 0;
    // The rule is applied to the value just read: a stored 0 passes under anyStored and is refused
    // under positive. After false, nScale may still hold that refused value, so it is not to be
    // used.
    if (CDwgScaleUtil::GetScale(nScale, nLabelScale, cad::workingDatabase()) &&
        (rule == ScaleRule::anyStored || nScale > 0))
        return true;
    CDwgScaleUtil::RefuseWithoutScale(szMissingMessage);
    return false;
}

bool CSystemDrawingPreamble::LoadTopology()
{
    if (CTopologyMapUtil::LoadTopology())
        return true;
    CRefusalUtil::Print(L"\n加载拓扑关系失败, 必须首先在连接关系属性中计算所有线缆路径和长度.",
                        L"nothing was drawn: the drawing's routes could not be loaded (CalculateLinkCable first)");
    return false;
}

void CSystemDrawingPreamble::RefuseUndefinedCables()
{
    CRefusalUtil::ShowBox(L"请先完成所有连接关系中线缆的定义.",
                          L"no system drawing was made: a link of the plan has no cables defined");
}

cad::ObjectId CSystemDrawingPreamble::LoadLibraryBlock(const std::wstring& relativePath, const std::wstring& blockName,
                                                       const wchar_t* szMissingFormat)
{
    const std::wstring file = CAppDirectoryUtility::GetBlockDirectory() + relativePath;
    if (!CFileUtil::Exist(file)) {
        // The format receives one argument, the full path as a wide string, so it needs a matching
        // placeholder.
        CRefusalUtil::ShowBox(cad::format(szMissingFormat, file.c_str()),
                              L"the block " + blockName + L" was not inserted: " + file + L" does not exist");
        return {};
    }
    return CBlockUtil::InsertDwgBlockDef(file, blockName, false, cad::workingDatabase());
}

std::vector<CDevice> CSystemDrawingPreamble::ReadDevicesInRooms()
{
    return CStationModel::ReadWorkingDrawingInRooms().GetDevices();
}

CSystemDrawingPreamble::Size CSystemDrawingPreamble::MeasureLargestSymbol(
    const std::vector<CDevice>& devices, const std::function<bool(const CDevice&)>& isDrawn,
    std::optional<double> oneScale)
{
    Size largest;
    for (const CDevice& device : devices) {
        if (!isDrawn(device))
            continue;
        const cad::ObjectId entityId = device.identity.GetObjectId();
        const cad::ObjectId blockId = OstrelRDDevice::GetBlkDefId(entityId);
        // Skipping here keeps a device without a symbol from reaching GetBlockSize with a null
        // definition.
        if (blockId.isNull())
            continue;
        double dWidth = 0.0, dHeight = 0.0;
        // A given scale replaces the entity's own; otherwise its x scale is applied to both width
        // and height.
        CSystemDrawingUtil::GetBlockSize(blockId, oneScale ? *oneScale : OstrelRDDevice::GetScale(entityId).sx,
                                         dWidth, dHeight);
        // Width and height grow separately, so the result need not be the size of one symbol: 300
        // by 100 and 200 by 250 give 300 by 250. When nothing is measured both stay 0.
        largest.dWidth = std::max(largest.dWidth, dWidth);
        largest.dHeight = std::max(largest.dHeight, dHeight);
    }
    return largest;
}
