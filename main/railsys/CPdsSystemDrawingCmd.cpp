/*
 * Prepares what a cabling system drawing needs before any drawing starts: a text style and layer,
 * block definitions from library files, and the devices with unit sizes measured from symbols. The
 * results stay in members that a derived command reads afterwards. CollectDevices divides by
 * m_nScale, so the scale must have its final value before that call.
 */
#include "main/railsys/CPdsSystemDrawingCmd.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CDeviceUtil.h"
#include "appcommon/projectdb/CCableDbUtil.h"
#include "appcommon/projectdb/CDevice.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/database/Database.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"

#include <algorithm>

namespace {

const wchar_t* const kPdsTextStyle = L"弱电文字";
constexpr int kPdsLayerColor = 7;

bool PdsIsOneOf(int nType, const std::vector<int>& types)
{
    return std::find(types.begin(), types.end(), nType) != types.end();
}

} // namespace

// Constructor and destructor are defined here because the header only forward-declares CDevice,
// which the device map needs as a complete type.
CPdsSystemDrawingCmd::CPdsSystemDrawingCmd() = default;

CPdsSystemDrawingCmd::~CPdsSystemDrawingCmd() = default;

void CPdsSystemDrawingCmd::PrepareStyleAndLayer(const std::wstring& strLayer)
{
    cad::Database* pDb = cad::workingDatabase();
    // An existing style of this name is kept as it is; the fonts apply only when it is added.
    if (!CTextStyleUtil::Exist(kPdsTextStyle, pDb))
        CTextStyleUtil::Add(kPdsTextStyle, L"txt.shx", L"gbcbig.shx", 1.0, pDb);
    m_textStyleId = CTextStyleUtil::GetAt(kPdsTextStyle, pDb);
    m_strLayer = strLayer;
    CLayerUtil::CreateIfNotExist(m_strLayer, kPdsLayerColor, pDb);
}

cad::ObjectId CPdsSystemDrawingCmd::LoadBlock(const wchar_t* szLibraryPath, const wchar_t* szBlockName,
                                              const wchar_t* szMissingFormat)
{
    const std::wstring file = CAppDirectoryUtility::GetBlockDirectory() + szLibraryPath;
    const cad::ObjectId id = CBlockUtil::InsertDwgBlockDef(file, szBlockName, true, cad::workingDatabase());
    if (id.isNull())
        cad::printToCommandLine(cad::format(szMissingFormat, file.c_str()));
    return id;
}

void CPdsSystemDrawingCmd::CollectDevices(const std::vector<int>& frameTypes, const std::vector<int>& terminalTypes,
                                          double dHeightFactor, std::vector<CDevice>& devices,
                                          std::vector<CDevice>& frames)
{
    CDeviceUtil::GetAllDevices(devices);
    frames.clear();
    m_dUnitWidth = m_dUnitHeight = 0.0;
    for (const CDevice& device : devices) {
        if (PdsIsOneOf(device.DeviceTypeID, frameTypes))
            frames.push_back(device);
        if (!PdsIsOneOf(device.DeviceTypeID, terminalTypes))
            continue;
        cad::Extents3d extents;
        CBlockUtil::GetBlkDefExtent(OstrelRDDevice::GetBlkDefId(device.identity.GetObjectId()), extents);
        // A symbol without extents adds nothing; if no symbol has any, both units stay 0.
        if (extents.isEmpty())
            continue;
        const cad::Vector3d size = extents.maxPoint() - extents.minPoint();
        // Height and width are maximised separately, so they may come from different symbols. At
        // scale 100 and factor 2, a symbol 500 wide and 600 high gives 12 for the height and 15
        // for the width.
        m_dUnitHeight = std::max(m_dUnitHeight, size.y / m_nScale * dHeightFactor);
        m_dUnitWidth = std::max(m_dUnitWidth, size.x / m_nScale * 3.0);
    }
    CDeviceUtil::GetDeviceMap(m_deviceMap);
    CCableDbUtil::RefreshCableCache();
}
