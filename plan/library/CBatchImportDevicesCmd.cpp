/*
 * Turns a legend table selected in the drawing into library devices. Execute shows the sample,
 * takes the selection and has ExtractTable produce the table twice, as entity ids and as texts.
 * The header and symbol checks can refuse the whole table before the column dialog asks for a
 * category and column types. After that each data row goes through ImportRow, where a failure ends
 * that row alone. Both forms of the table are read by the same row number, with row 0 the header,
 * so a symbol and its texts meet by index.
 */
#include "plan/library/CBatchImportDevicesCmd.h"

#include "plan/library/CBatchImportDevSampleDlg.h"
#include "plan/library/CDeviceNameRule.h"
#include "plan/library/CLibraryBlockDevice.h"
#include "plan/shell/PlanCommandEntry.h"

#include "appcommon/CDeviceTypeUtil.h"
#include "appcommon/projectdb/CDevice.h"

#include "common/base/CConvertUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CSelectUtil.h"

#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/MText.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Interval.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"
#include "host/ui/ResourceScope.h"

#include <cwctype>
#include <iterator>
#include <set>

namespace {

// The order is the required column order: entry 0 is compared with the first header cell, entry 3
// with the fourth.
const wchar_t* const kLegendHeader[] = {L"图例", L"设备名称", L"单位", L"规格型号"};
// Texts of less than this height leave the tolerance of the table at its start.
constexpr double kLegendStartTolerance = 20.0;

bool SameTextIgnoringCase(const std::wstring& a, const std::wstring& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::towlower(a[i]) != std::towlower(b[i]))
            return false;
    return true;
}

bool IsBlockReference(const cad::ObjectId& id)
{
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
    return entity && cad::BlockReference::cast(entity.object()) != nullptr;
}

std::wstring CellOfColumn(const std::vector<std::wstring>& rowTexts, const CBatchImportDevicesDlg::ColumnMap& columns,
                          const wchar_t* type)
{
    const auto found = columns.find(type);
    // A type the map lacks reads the first column.
    const int column = found == columns.end() ? 0 : found->second;
    // A row shorter than the column index gives an empty text: with four cells, column 5 reads as
    // empty instead of out of bounds.
    return column >= 0 && column < static_cast<int>(rowTexts.size()) ? rowTexts[column] : std::wstring();
}

} // namespace

void CBatchImportDevicesCmd::ExtractTable(const cad::ObjectIdArray& ids, CExtractTableUtil::CellGrid& grid,
                                          CExtractTableUtil::TextRows& texts)
{
    cad::ObjectIdArray textIds = CEntityUtil::FilterEnts(ids, cad::Text::desc());
    const cad::ObjectIdArray mtextIds = CEntityUtil::FilterEnts(ids, cad::MText::desc());
    textIds.insert(textIds.end(), mtextIds.begin(), mtextIds.end());
    double tolerance = kLegendStartTolerance;
    std::vector<cad::Interval> columns;
    std::vector<cad::Interval> rows;
    // The column and row intervals are taken from the texts alone, while the cells are then filled
    // from all the selected ids. The symbols thus land in cells without having a say in where the
    // columns and rows lie.
    CExtractTableUtil::GetTextIntervals(textIds, tolerance, columns, rows);
    CExtractTableUtil::BuildCellGrid(ids, columns, rows, tolerance, grid);
    // The symbol column holds no text: a last row reads empty there too.
    CExtractTableUtil::GetCellTexts(grid, texts, false);
}

bool CBatchImportDevicesCmd::CheckTableHeader(const CExtractTableUtil::TextRows& texts)
{
    // Without any text row the header becomes an empty list, which the size test below refuses;
    // front() on an empty vector would be undefined.
    const std::vector<std::wstring> header = texts.empty() ? std::vector<std::wstring>() : texts.front();
    if (header.size() < std::size(kLegendHeader)) {
        CRefusalUtil::ShowBox(L"表格的列数最少是4列", L"no device was imported: the table has fewer than four columns");
        return false;
    }
    // Further columns are not looked at here: a six-column table passes when its first four cells
    // match, and the column dialog asks what the other two hold.
    for (std::size_t i = 0; i < std::size(kLegendHeader); ++i)
        if (!SameTextIgnoringCase(header[i], kLegendHeader[i])) {
            CRefusalUtil::ShowBox(L"表格的前4列必须是[图例][设备名称][单位][规格型号]",
                                  L"no device was imported: the table's first columns are not the legend's");
            return false;
        }
    return true;
}

bool CBatchImportDevicesCmd::CheckLegendColumn(const CExtractTableUtil::CellGrid& grid)
{
    if (grid.size() <= 1)
        return false;
    std::set<cad::ObjectId> symbolsAbove;
    // Row 0 is the header, so the loop and the number in the message start at 1: the first row
    // under the header is reported as row 1.
    for (int row = 1; row < static_cast<int>(grid.size()); ++row) {
        const CExtractTableUtil::Cell empty;
        // A row without cells is treated like one with an empty first cell, so front() is not
        // called on an empty row.
        const CExtractTableUtil::Cell& cell = grid[row].empty() ? empty : grid[row].front();
        const wchar_t* message = nullptr;
        // The order of the tests matters: cell.front() needs a filled cell, and only an id known
        // to be a block reference enters the set.
        if (cell.empty())
            message = L"表格的第%d行的第一列内部内又找到实体!";
        else if (!IsBlockReference(cell.front()))
            message = L"表格的第%d行的第一列的实体不是快参照!";
        else if (!symbolsAbove.insert(cell.front()).second)
            message = L"表格的第%d行的第一列的快参照的定义在上面行里已经存在!";
        if (message) {
            CRefusalUtil::ShowBox(cad::format(message, row),
                                  cad::format(L"no device was imported: row %d holds no sound symbol", row));
            return false;
        }
    }
    return true;
}

CDevice CBatchImportDevicesCmd::BuildDevice(const std::vector<std::wstring>& rowTexts,
                                            const CBatchImportDevicesDlg::ColumnMap& columns, int catalogId,
                                            int deviceTypeId)
{
    CDevice device;
    device.DeviceCatalogID = catalogId;
    device.DeviceTypeID = deviceTypeId;
    device.Formula = L"[数量]";
    device.Name = CellOfColumn(rowTexts, columns, L"设备名称");
    device.MaterialName = device.Name;
    device.Unit = CellOfColumn(rowTexts, columns, L"单位");
    device.Spec = CellOfColumn(rowTexts, columns, L"规格型号");
    // The optional columns are tested for first because CellOfColumn falls back to column 0 for an
    // unmapped type, which would put the legend cell's text into the remark.
    if (columns.count(L"备注") > 0)
        device.Remark = CellOfColumn(rowTexts, columns, L"备注");
    if (columns.count(L"默认标高") > 0)
        device.Elevation = CConvertUtil::ToDouble(CellOfColumn(rowTexts, columns, L"默认标高"));
    // Without a prefix column the device name serves as number prefix: a row named 摄像机 gets the
    // prefix 摄像机.
    device.number.prefix = columns.count(L"编号前缀") > 0 ? CellOfColumn(rowTexts, columns, L"编号前缀") : device.Name;
    // Imported symbols are placed like any front-end device.
    device.IsTerminalDevice = true;
    device.Enabled = true;
    return device;
}

int CBatchImportDevicesCmd::FirstDeviceType(const CDeviceCatalog& catalog)
{
    std::vector<CDeviceType> types;
    CDeviceTypeUtil::AddSubSystemDeviceTypes(catalog.SubSystemID, types);
    if (types.empty()) {
        CRefusalUtil::ShowBox(cad::format(L"设备分类[%s]的子系统没有设备类型, 不能导入设备.", catalog.Name.c_str()),
                              L"no device was imported: the sub-system of the catalog " + catalog.Name +
                                  L" has no device type");
        return 0;
    }
    return types.front().m_nCode;
}

void CBatchImportDevicesCmd::ImportRow(const CExtractTableUtil::Cell& symbolCell,
                                       const std::vector<std::wstring>& rowTexts,
                                       const CBatchImportDevicesDlg::ColumnMap& columns,
                                       const CDeviceCatalog& catalog, int deviceTypeId)
{
    CDevice device = BuildDevice(rowTexts, columns, catalog.DeviceCatalogID, deviceTypeId);
    // The name is tested before the insert, so a row refused here adds nothing to the library.
    if (!CDeviceNameRule::FitsBlockName(device.Name)) {
        CRefusalUtil::Print(
            cad::format(L"\n添加设备[%s]失败! %s", device.Name.c_str(), CDeviceNameRule::kInvalidNameMessage),
            L"the device " + device.Name + L" was not imported: its name can be no block's");
        return;
    }
    const cad::ObjectId symbolId = symbolCell.front();
    // The insert has to come before the symbol file, because WriteSymbolFile takes the new device
    // id.
    const int deviceId = CLibraryBlockDevice::Insert(device);
    if (deviceId <= 0) {
        CRefusalUtil::Report(L"the device " + device.Name + L" was not imported: the library did not take it");
        return;
    }
    const auto written =
        CLibraryBlockDevice::WriteSymbolFile(CBlockUtil::GetBlkDefId(symbolId), deviceId, catalog.DeviceCatalogID,
                                             CBlockUtil::GetInsertPoint(symbolId), false, false);
    if (written != CLibraryBlockDevice::BlockFile::written) {
        cad::print(L"\n添加设备[%s]失败!", device.Name.c_str());
        if (written == CLibraryBlockDevice::BlockFile::writeOutFailed)
            CRefusalUtil::ShowBox(L"Wblock失败，没有成功创建设备对应的图块文件.",
                                  L"the device " + device.Name + L" was not imported: its block could not be written out");
        return;
    }
    cad::print(L"\n添加设备[%s]成功!", device.Name.c_str());
}

void CBatchImportDevicesCmd::Execute()
{
    // A named object that lives to the end of the method, so that both dialogs open while it
    // exists; an unnamed temporary would end at once.
    cad::ResourceScope resources(cad::thisModuleResources());
    if (CBatchImportDevSampleDlg().doModal() != cad::Dialog::kOk)
        return;
    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(L"\n请选择要提取的表格区域", ids,
                                       {cad::MText::desc(), cad::Text::desc(), cad::BlockReference::desc()}))
        return;
    CExtractTableUtil::CellGrid grid;
    CExtractTableUtil::TextRows texts;
    ExtractTable(ids, grid, texts);
    // The header test runs first and short-circuits, so a wrong table brings up one message box.
    // Passing both also secures what follows: texts has a front row, and each data row of the grid
    // has a filled first cell.
    if (!CheckTableHeader(texts) || !CheckLegendColumn(grid))
        return;
    CBatchImportDevicesDlg dialog;
    dialog.SetColumnNames(texts.front());
    if (dialog.doModal() != cad::Dialog::kOk)
        return;
    CDeviceCatalog catalog;
    CBatchImportDevicesDlg::ColumnMap columns;
    dialog.GetResult(catalog, columns);
    const int deviceTypeId = FirstDeviceType(catalog);
    if (deviceTypeId == 0)
        return;
    // The shorter of the two tables ends the loop, so neither is indexed past its end; with five
    // rows in both, rows 1 to 4 are imported.
    for (std::size_t row = 1; row < grid.size() && row < texts.size(); ++row)
        ImportRow(grid[row].front(), texts[row], columns, catalog, deviceTypeId);
}

void RunBatchImportDevices() { RunPlanCommand<CBatchImportDevicesCmd>(); }
