/*
 * Sets up, fills, edits and reads back the four-column grid in which the user edits a device's
 * properties, and converts a colour index to a ColorRef. InitDevicePropertyGrid lays out the
 * header, which the other grid functions count as row 0, and FillDevicePropertyGrid or
 * AddDevicePropertyRow put data rows below it. The grid itself holds the edited state between
 * calls. GetDevicePropertiesFromGrid turns it into properties again, checking each row first and
 * then the properties that the device type requires.
 */
#include "plan/shell/CUserInterfaceUtil.h"

#include "plan/shell/PlanGlobals.h"
#include "plan/shell/PlanModelessWindows.h"

#include "appcommon/CAppConfigUtil.h"
#include "appcommon/COptionUtil.h"
#include "appcommon/projectdb/CDevice.h"
#include "common/base/CFileUtil.h"
#include "common/base/CGridCtrlUtil.h"
#include "common/base/CStringUtil.h"
#include "host/base/Color.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/TextCase.h"
#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"
#include "host/ui/MessageBox.h"
#include "host/ui/ResourceScope.h"

#include <algorithm>
#include <set>

namespace {

constexpr int kDropDownListStyle = 3;
constexpr const wchar_t* kCombinedDeviceProperty = L"组合设备";
constexpr const wchar_t* kPowerProperty = L"功率";

// The broadcast loudspeakers need their power; the access-control interface
// module and the railway access-controlled device their combined drawing.
bool NeedsPowerProperty(int nDeviceTypeCode)
{
    return nDeviceTypeCode == 1502 || nDeviceTypeCode == 1503 || nDeviceTypeCode == 1506;
}

bool NeedsCombinedDeviceProperty(int nDeviceTypeCode)
{
    return nDeviceTypeCode == 5511 || nDeviceTypeCode == 5514;
}

// Its result is false in every case, so a caller can show the message and fail in one return
// statement.
bool RefusePropertyRow(const wchar_t* message)
{
    cad::MessageBox::show(message, L"", cad::MessageBox::ok);
    return false;
}

// "文件名*图块名", the file in the application's combined-device folder.
bool CheckCombinedDeviceValue(const std::wstring& value)
{
    std::vector<std::wstring> pieces;
    CStringUtil::Split(value, L"*", pieces, false);
    // "door.dwg*D1" gives two pieces and goes on; "door.dwg" gives one and "a*b*c" three, and both
    // are refused. Only the file is looked up below; the block name is taken as typed.
    if (pieces.size() != 2)
        return RefusePropertyRow(L"当前设备的\"组合设备\"属性值格式为\"文件名*图块名\"");
    if (!CFileUtil::Exist(PlanApplicationFolder() + L"/Block/组合设备/" + pieces[0]))
        return RefusePropertyRow(L"请指定有效的文件名");
    return true;
}

bool HasPropertyNamed(const std::vector<CDeviceProperty>& properties, const wchar_t* name)
{
    return std::any_of(properties.begin(), properties.end(),
                       [name](const CDeviceProperty& p) { return p.Name == name; });
}

} // namespace

CUserInterfaceUtil::~CUserInterfaceUtil() = default;

void CUserInterfaceUtil::AddDevicePropertyRow(cad::Grid& grid)
{
    // Taken before the insertion, the row count is the index of the new row: with a header and two
    // properties it is 3, and the new row is numbered 3.
    const int row = grid.rowCount();
    CGridCtrlUtil::InsertRow(grid, std::to_wstring(row), -1);
    // Two added rows left with this default name are refused as duplicates when the grid is read.
    CGridCtrlUtil::AddValueToCell(L"新属性", grid, row, 1, false);
    CGridCtrlUtil::SetCellComboType(grid, row, 2);
    CGridCtrlUtil::SetCellComboOptions(grid, row, 2, COptionUtil::GetDataTypeNames());
    CGridCtrlUtil::SetCellComboDwStyle(grid, row, 2, kDropDownListStyle);
    CGridCtrlUtil::AddValueToCell(L"整数", grid, row, 2, false);
    CGridCtrlUtil::AddValueToCell(L"属性值", grid, row, 3, false);
    grid.autoSize();
}

bool CUserInterfaceUtil::DeleteDevicePropertyRow(cad::Grid& grid)
{
    const int row = grid.selectedCellRange().minRow;
    // Row 0 is the header, so data rows run from 1 to rowCount() - 1 and a grid with only its
    // header has nothing to delete.
    if (row <= 0 || row >= grid.rowCount())
        return false;
    if (cad::MessageBox::show(L"删除指定的行?", L"", cad::MessageBox::yesNo) != cad::Dialog::kYes)
        return false;
    grid.deleteRow(row);
    grid.autoSize();
    return true;
}

void CUserInterfaceUtil::InitDevicePropertyGrid(cad::Grid& grid)
{
    // Shrinking to one row drops the data rows of an earlier use and keeps the header's place.
    grid.setRowCount(1);
    grid.setFixedColumnCount(1);
    CGridCtrlUtil::InitGridHeader({L"序号", L"名称", L"类型", L"属性值"}, grid, 1, false);
    grid.autoSizeRows();
}

void CUserInterfaceUtil::FillDevicePropertyGrid(cad::Grid& grid, const CDevice& device)
{
    const std::vector<std::wstring> typeNames = COptionUtil::GetDataTypeNames();
    // One row more than the properties, for the header: three properties give four rows, filled
    // from 1 to 3. Rows left from a longer list go away here too.
    grid.setRowCount(static_cast<int>(device.properties.size()) + 1);
    int row = 1;
    for (const CDeviceProperty& property : device.properties) {
        grid.setItemData(row, 0, static_cast<std::uintptr_t>(property.DevicePropertyID));
        grid.setItemText(row, 0, std::to_wstring(row));
        grid.setItemText(row, 1, property.Name);
        CGridCtrlUtil::SetCellComboType(grid, row, 2);
        CGridCtrlUtil::SetCellComboOptions(grid, row, 2, typeNames);
        CGridCtrlUtil::SetCellComboDwStyle(grid, row, 2, kDropDownListStyle);
        // DataType counts from 1 and the names from 0, so type 2 shows typeNames[1]. A type of 0,
        // or one past the list, shows the first name.
        const bool knownType = property.DataType >= 1 && property.DataType <= static_cast<int>(typeNames.size());
        grid.setItemText(row, 2, typeNames[knownType ? property.DataType - 1 : 0]);
        grid.setItemText(row, 3, property.PropertyValue);
        ++row;
    }
    grid.autoSize();
}

bool CUserInterfaceUtil::GetDevicePropertiesFromGrid(cad::Grid& grid, int nDeviceId, int nDeviceTypeCode,
                                                     std::vector<CDeviceProperty>& properties)
{
    properties.clear();
    std::set<std::wstring> names;
    for (int row = 1; row < grid.rowCount(); ++row) {
        // The trimmed texts, not the raw cells, are what the checks below compare and what the
        // property stores.
        const std::wstring name = CStringUtil::TrimRight(grid.itemText(row, 1));
        const int type = COptionUtil::GetDataTypeIndex(grid.itemText(row, 2));
        const std::wstring value = CStringUtil::TrimRight(grid.itemText(row, 3));
        if (name.empty())
            return RefusePropertyRow(L"属性名称不能为空!");
        // The set compares exactly, so names that differ only in case count as different here.
        if (!names.insert(name).second)
            return RefusePropertyRow(L"不能包含相同的属性名称.");
        if (value.empty())
            return RefusePropertyRow(L"属性值不能为空!");
        // CheckCombinedDeviceValue has already shown its own message when it fails, hence the
        // plain false without a second box.
        if (NeedsCombinedDeviceProperty(nDeviceTypeCode) && cad::equalsNoCase(name, kCombinedDeviceProperty) &&
            !CheckCombinedDeviceValue(value))
            return false;
        CDeviceProperty property(name, type, value);
        property.DeviceID = nDeviceId;
        properties.push_back(property);
    }
    // Asked only after the loop, since the required property may stand in any row. The two sets of
    // type codes do not overlap, so at most one requirement applies; for other types a grid
    // without data rows succeeds with an empty list.
    if (NeedsPowerProperty(nDeviceTypeCode) && !HasPropertyNamed(properties, kPowerProperty))
        return RefusePropertyRow(L"广播扬声器类须添加\"功率\"属性");
    if (NeedsCombinedDeviceProperty(nDeviceTypeCode) && !HasPropertyNamed(properties, kCombinedDeviceProperty))
        return RefusePropertyRow(L"当前设备须添加\"组合设备\"属性");
    return true;
}

cad::ColorRef CUserInterfaceUtil::ColorIndexToColorRef(int nColorIndex)
{
    // The 24-bit value has red in its high byte and the result has it in the low one: 0xFF8000
    // splits into 255, 128 and 0 and becomes 0x0080FF.
    const std::uint32_t rgb = cad::Color::indexToRgb24(nColorIndex);
    return cad::rgb((rgb >> 16) & 0xFFu, (rgb >> 8) & 0xFFu, rgb & 0xFFu);
}
