// The developers' checks of CWEMTestCmd on the drawing, the library and the
// topology, which no command runs.
#include "main/entry/CWEMTestCmd.h"

#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/tables/CSelectOtherRdItemDlg.h"
#include "main/topology/CPipeQuantity.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CStringUtility.h"
#include "appcommon/projectdb/COtherRDItem.h"
#include "common/base/CConvertUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/Database.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Path.h"
#include "host/ui/ResourceScope.h"

#include <charconv>
#include <vector>

namespace {
constexpr const wchar_t* kPlanFileName = L"客运信息系统总体结构图.dwg";

// Writes a number in base 8: 60 is 7 * 8 + 4, so it gives "74".
std::wstring Octal(int value)
{
    // Ample for a 32-bit int, which needs at most 11 octal digits and a sign.
    char digits[16];
    // to_chars writes no terminating zero, so the returned end pointer is what bounds the text.
    const auto end = std::to_chars(digits, digits + sizeof digits, value, 8).ptr;
    return std::wstring(digits, end);
}
}  // namespace

void CWEMTestCmd::PrintNumberTexts()
{
    // The cast makes the argument an int, as %d requires.
    cad::print(L"\n%s   %d", Octal(60).c_str(), static_cast<int>(CConvertUtil::ToLong(L"50")));
}

void CWEMTestCmd::PrintSuffixChecks()
{
    const std::wstring strName = kPlanFileName;
    // The last suffix ends in a space and has two dots, so it must fail, while the first two
    // differ from the name only in case.
    cad::print(L"\n %d, %d, %d", CStringUtility::EndsWithNoCase(strName, L".DWG") ? 1 : 0,
               CStringUtility::EndsWithNoCase(strName + L".dwg", L".DWG") ? 1 : 0,
               CStringUtility::EndsWithNoCase(strName, L"..DWG ") ? 1 : 0);
}

bool CWEMTestCmd::PrintOtherItem()
{
    // Declared before the dialog so that the module's resources are in force for as long as the
    // dialog exists.
    cad::ResourceScope resources(cad::thisModuleResources());
    CSelectOtherRdItemDlg dialog;
    if (dialog.doModal() != cad::Dialog::kOk)
        return false;
    COtherRDItem item;
    // Read after the dialog has closed, from the dialog object, which is still alive here.
    dialog.GetSelectedItem(item);
    cad::print(L"\n%s, %s, %s, %s, %s", item.MaterialName.c_str(), item.Spec.c_str(), item.Unit.c_str(),
               item.Formula.c_str(), item.Remark.c_str());
    return true;
}

cad::ObjectId CWEMTestCmd::DrawTestPolyline()
{
    return CPolylineUtil::Add(cad::Point2dArray{{0, 0}, {15, 0}, {0, 15}}, 0.0);
}

cad::ObjectId CWEMTestCmd::InsertXDataBlock(const std::wstring& strBlockFile)
{
    cad::print(L"\n用于测试插入保留扩展数据");
    // stem() drops the folder and the last extension: "blocks/Pump.dwg" gives "Pump".
    const std::wstring strBlockName = cad::fromFsPath(cad::fsPath(strBlockFile).stem());
    return CBlockUtil::InsertDwgBlockDef(strBlockFile, strBlockName, false, cad::workingDatabase());
}

bool CWEMTestCmd::QueryEmptyKeyRoute(double& dCableLength)
{
    // Set before the load, so a caller gets 0 when the topology does not load.
    dCableLength = 0.0;
    if (!CSystemDrawingPreamble::LoadTopology())
        return false;
    // The load must come first, as the queries read this shared instance.
    const CTopologyMap& topology = CTopologyMap::GetInstance();
    std::vector<CPipeQuantity> quantities;
    topology.GetLinkPipeQuantities(L"-", quantities);
    dCableLength = topology.GetLinkCableLength(L"-");
    return true;
}

bool CWEMTestCmd::PrintFirstConduitType()
{
    if (!CSystemDrawingPreamble::LoadTopology())
        return false;
    const CTopologyMap& topology = CTopologyMap::GetInstance();
    std::vector<CPipeQuantity> quantities;
    // The check for an empty list protects front(). A link without conduits prints nothing, and
    // the method still answers true.
    if (topology.GetLinkPipeQuantities(L"26B-A23", quantities) && !quantities.empty())
        cad::print(L"\n%s", quantities.front().m_pipeType.c_str());
    return true;
}
