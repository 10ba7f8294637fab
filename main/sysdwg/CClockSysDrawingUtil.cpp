/*
 * Prepares a clock system drawing and supplies the pieces its two variants share. Preparation asks
 * for the point, sets up style and layer and loads the cabinet block; the block id and point it
 * returns are then what the cabinet insertion works from. The device filters and the cable caption
 * hand their work to the general system drawing helpers. There is no state between calls.
 */
#include "main/sysdwg/CClockSysDrawingUtil.h"

#include "main/sysdwg/CClockBranch.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/sysdwg/CTemplateDrawing.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/COptionUtil.h"
#include "appcommon/projectdb/CDevice.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "host/database/Database.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"

namespace {

const wchar_t* const kClockLayer = L"广播系统图";
constexpr int kClockLayerColor = 7;

} // namespace

CClockSysDrawingUtil::~CClockSysDrawingUtil() = default;

std::vector<CDevice> CClockSysDrawingUtil::GetMasterClockBoxes(const std::vector<CDevice>& devices)
{
    return CSystemDrawingUtil::GetDevicesOfType(devices, kMasterClockBoxType);
}

std::vector<CDevice> CClockSysDrawingUtil::GetPowerModules(const std::vector<CDevice>& devices)
{
    return CSystemDrawingUtil::GetDevicesOfType(devices, kPowerModuleType);
}

std::vector<CDevice> CClockSysDrawingUtil::GetSlaveClocks(const std::vector<CDevice>& devices)
{
    return CSystemDrawingUtil::GetDevicesOfType(devices, kSlaveClockType);
}

std::wstring CClockSysDrawingUtil::GetCabinetFile(bool bRailway)
{
    return CAppDirectoryUtility::GetBlockDirectory() + (bRailway ? L"Clock/时钟机柜国铁.dwg" : L"Clock/时钟机柜.dwg");
}

bool CClockSysDrawingUtil::PrepareDrawing(bool bRailway, cad::Point3d& ptInsert, cad::ObjectId& cabinetBlockId,
                                          cad::ObjectId& textStyleId, std::wstring& strLayer)
{
    // The point comes first so that a cancel leaves the drawing without a new layer or block.
    if (!CGetPointUtil::GetPoint(L"\n指定系统图的插入点:", ptInsert))
        return false;
    textStyleId = COptionUtil::GetTextStyleId(L"弱电文字");
    strLayer = kClockLayer;
    CLayerUtil::CreateIfNotExist(strLayer, kClockLayerColor, cad::workingDatabase());
    const std::wstring file = GetCabinetFile(bRailway);
    // Each variant has its own block name, so a metro and a railway cabinet can stand in the same
    // drawing without sharing a definition.
    cabinetBlockId = CBlockUtil::InsertDwgBlockDef(file, bRailway ? L"时钟机柜国铁_程序插入" : L"时钟机柜_程序插入", true,
                                                   cad::workingDatabase());
    // By now the point, text style and layer are already set, so a caller must go by the return
    // value and not by the outputs.
    if (cabinetBlockId.isNull()) {
        cad::printToCommandLine(cad::format(L"\n无法找到时钟机柜图块文件\"%s\".", file.c_str()));
        return false;
    }
    return true;
}

cad::Extents3d CClockSysDrawingUtil::InsertCabinet(const cad::ObjectId& cabinetBlockId, const cad::Point3d& ptInsert,
                                                 int nDrawingScale, CTemplateDrawing& cabinet, CDrawingPen& pen)
{
    // The 1.0 keeps the division in floating point: a scale of 100 gives 0.01, where whole numbers
    // would give 0. The scale must not be 0.
    if (cabinet.Read(GetCabinetFile(false), 1.0 / nDrawingScale))
        cabinet.Copy(ptInsert, pen);
    cad::Extents3d extents;
    // Measured on the block definition and not on the copy, so this does not depend on whether the
    // file above could be read.
    CBlockUtil::GetBlkDefExtent(cabinetBlockId, extents);
    return extents;
}

std::wstring CClockSysDrawingUtil::GetBranchCableText(const CClockBranch& branch)
{
    return CSystemDrawingUtil::GetCableLabelText(branch.m_dCableLength, branch.m_cables);
}
