/*
 * Prepares what a cabling drawing needs before its generator runs. The functions keep no state
 * between calls: results go back to the caller, while the text style, the layer and the block
 * definitions are also left in the working drawing. GetFrames and MeasureUnits pick devices from
 * the station model by the same type test, so the type lists passed in decide what counts as a
 * frame or an outlet.
 */
#include "main/railsys/CPdsDrawingSetup.h"

#include "main/topology/CStationModel.h"

#include "appcommon/CAppDirectoryUtility.h"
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
#include <iterator>

namespace {

const wchar_t* const kPdsTextStyle = L"弱电文字";
constexpr int kPdsLayerColor = 7;

bool PdsIsOneOf(int nType, const std::vector<int>& types)
{
    return std::find(types.begin(), types.end(), nType) != types.end();
}

} // namespace

cad::ObjectId CPdsDrawingSetup::PrepareStyleAndLayer(const std::wstring& strLayer)
{
    cad::Database* pDb = cad::workingDatabase();
    // A style already in the drawing keeps its own fonts; the two font files here apply only to a
    // newly added one.
    if (!CTextStyleUtil::Exist(kPdsTextStyle, pDb))
        CTextStyleUtil::Add(kPdsTextStyle, L"txt.shx", L"gbcbig.shx", 1.0, pDb);
    const cad::ObjectId textStyleId = CTextStyleUtil::GetAt(kPdsTextStyle, pDb);
    CLayerUtil::CreateIfNotExist(strLayer, kPdsLayerColor, pDb);
    return textStyleId;
}

cad::ObjectId CPdsDrawingSetup::LoadBlock(const wchar_t* szLibraryPath, const wchar_t* szBlockName,
                                          const wchar_t* szMissingFormat)
{
    const std::wstring file = CAppDirectoryUtility::GetBlockDirectory() + szLibraryPath;
    const cad::ObjectId id = CBlockUtil::InsertDwgBlockDef(file, szBlockName, true, cad::workingDatabase());
    // szMissingFormat needs exactly one %s, which receives the full path.
    if (id.isNull())
        cad::printToCommandLine(cad::format(szMissingFormat, file.c_str()));
    return id;
}

std::vector<CDevice> CPdsDrawingSetup::GetFrames(const CStationModel& model, const std::vector<int>& frameTypes)
{
    std::vector<CDevice> frames;
    std::copy_if(model.GetDevices().begin(), model.GetDevices().end(), std::back_inserter(frames),
                 [&](const CDevice& device) { return PdsIsOneOf(device.DeviceTypeID, frameTypes); });
    return frames;
}

CPdsDrawingSetup::Units CPdsDrawingSetup::MeasureUnits(const CStationModel& model,
                                                       const std::vector<int>& terminalTypes, int nScale,
                                                       double dHeightFactor)
{
    Units units;
    for (const CDevice& device : model.GetDevices()) {
        if (!PdsIsOneOf(device.DeviceTypeID, terminalTypes))
            continue;
        cad::Extents3d extents;
        CBlockUtil::GetBlkDefExtent(OstrelRDDevice::GetBlkDefId(device.identity.GetObjectId()), extents);
        // A symbol without an extent is skipped, so it cannot distort the maxima.
        if (extents.isEmpty())
            continue;
        const cad::Vector3d size = extents.maxPoint() - extents.minPoint();
        // Height and width are separate maxima and may come from different symbols. At scale 100
        // with factor 1.5, a symbol 300 wide and 200 high gives a height of 200 / 100 * 1.5 = 3
        // and a width of 300 / 100 * 3 = 9.
        units.dHeight = std::max(units.dHeight, size.y / nScale * dHeightFactor);
        units.dWidth = std::max(units.dWidth, size.x / nScale * 3.0);
    }
    // Both sizes are still 0 when no device of the given types has a measurable symbol.
    return units;
}
