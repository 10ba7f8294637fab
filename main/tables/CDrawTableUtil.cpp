/*
 * Draws the statistics tables: material quantities, device legends, and norm or material lists.
 * Each drawer reads the settings, fills a table in memory with the header in row 0 and the items
 * from row 1, sizes it and hands it to PostStatTable, which puts it in model space and adds the
 * title. The region drawers also store an outline in the table and can take back the sizes of an
 * earlier drawing. Sizing steps run from weakest to strongest, automatic sizing first and kept
 * sizes last. GetOutputColumns and GetColumnWidths read columns and widths back from a table.
 */
#include "main/tables/CDrawTableUtil.h"

#include "main/tables/CDeviceLegendItem.h"
#include "main/tables/CMaterialItem.h"
#include "main/tables/CMaterialOffUtil.h"
#include "main/tables/CStatTableSettings.h"

#include "appcommon/CAppConfigUtil.h"
#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/COptionUtil.h"
#include "common/base/CConvertUtil.h"
#include "common/base/CIniFile.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CDwgTableUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CGroupUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/table/OstrelDwgRegionTable.h"
#include "common/table/OstrelDwgTable.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/geometry/Vector3d.h"
#include "host/platform/CommandLineOutput.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr const wchar_t* kStatTableSection = L"OptionDlg";
// A column no wider than this counts as absent: DrawQuantityTable ignores such a setting, and
// GetOutputColumns leaves such a column out.
constexpr double kStatTableMinWidth = 1e-4;
// One key for each column of the quantity table with its legend: row number, legend, name,
// specification, unit, quantity, remark.
constexpr int kStatQuantityColumnKeys = 7;
constexpr int kStatDefaultDecimals = 2;
constexpr int kStatLegendColumns = 4;
// In body row heights: with rows 8 high, a legend column without a setting becomes at least 40
// wide.
constexpr double kStatLegendWidthPerRowHeight = 5.0;
// Compared with the width after the label scale has been applied, not with the raw setting.
constexpr double kStatLegendMinSettingWidth = 0.001;

// The table layer (made with colour 7 when missing), for the region drawers.
std::wstring PrepareStatTableLayer()
{
    // The name in force when the option call leaves the string alone.
    std::wstring strLayer = L"表格";
    COptionUtil::GetTableLayer(strLayer);
    if (!CLayerUtil::Exist(strLayer, cad::workingDatabase()))
        CLayerUtil::Add(strLayer, 7, cad::workingDatabase());
    return strLayer;
}

// ColumnWidth1 ... ColumnWidthN of the settings, 0 when missing.
std::vector<double> ReadStatColumnWidths(int nCount, double dFactor)
{
    const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
    std::vector<double> widths(static_cast<std::size_t>(nCount), 0.0);
    for (int i = 0; i < nCount; ++i) {
        // Keys count from 1 and columns from 0, so ColumnWidth3 lands in column 2. A missing key
        // stays 0 under whatever factor is used.
        ini.GetValueOfKey(kStatTableSection, (L"ColumnWidth" + std::to_wstring(i + 1)).c_str(), widths[i]);
        widths[i] *= dFactor;
    }
    return widths;
}

// Raises each column to its minimum width where automatic sizing left it
// narrower; minimums for columns the table lacks are ignored.
void RaiseStatColumnWidths(OstrelDwgTable* pTable, const std::vector<double>& minimumWidths)
{
    const int nColumns = std::min(pTable->GetColumnCount(), static_cast<int>(minimumWidths.size()));
    for (int i = 0; i < nColumns; ++i)
        if (minimumWidths[i] > pTable->GetColumnWidth(i))
            pTable->SetColumnWidth(i, minimumWidths[i]);
}

// The region is set hidden first so that moving the table to its insertion
// point does not move the region with it.
void PlaceStatRegionTable(OstrelDwgRegionTable* pTable, const cad::Point3d& ptInsert,
                          const std::vector<cad::Point2d>& vertices, const std::vector<double>& bulges,
                          bool bShowRegion)
{
    pTable->SetRegion(vertices, bulges);
    pTable->SetShowRegion(false);
    pTable->SetInsertPoint(ptInsert);
    pTable->SetShowRegion(bShowRegion);
}

// The sizes a refreshed table keeps from its previous drawing: header and
// body row heights when both are given, every column width when all are.
void RestoreStatTableSizes(OstrelDwgTable* pTable, const CStatTableSettings& s, const std::vector<double>& rowHeights,
                           const std::vector<double>& columnWidths)
{
    // Two heights are enough: {12, 8, 8} gives the header 12 and each body row 8, however many
    // rows the table has now. Entries after the second are not read. With fewer than two, the
    // settings decide.
    const bool bRestoreRows = rowHeights.size() > 1;
    pTable->SetRowHeight(0, bRestoreRows ? rowHeights[0] : s.dHeaderRowHeight);
    for (int r = 1; r < pTable->GetRowCount(); ++r)
        pTable->SetRowHeight(r, bRestoreRows ? rowHeights[1] : s.dContentRowHeight);
    const int nColumns = pTable->GetColumnCount();
    // A list of another length belongs to another column layout, so it is ignored as a whole and
    // the widths already set remain.
    if (static_cast<int>(columnWidths.size()) == nColumns)
        for (int i = 0; i < nColumns; ++i)
            pTable->SetColumnWidth(i, columnWidths[i]);
}

// Header texts, text settings and header row of the legend and list tables.
void SetStatHeader(OstrelDwgTable* pTable, int nRows, const std::vector<std::wstring>& headers,
                   const CStatTableSettings& s)
{
    const int nColumns = static_cast<int>(headers.size());
    // One row more than the items, for the header; the header list alone fixes the number of
    // columns.
    pTable->SetRowColumnCount(nRows + 1, nColumns);
    for (int i = 0; i < nColumns; ++i) {
        pTable->SetCellText(0, i, headers[i]);
        pTable->SetCellHorAlignment(0, i, CTableCell::kCenterAlignment);
    }
    s.ApplyTo(*pTable);
}

// Writes the texts from column 0 on. Their order must match the headers given to SetStatHeader, so
// the two lists have to be changed together.
void SetStatRowTexts(OstrelDwgTable* pTable, int nRow, const std::vector<std::wstring>& texts)
{
    for (std::size_t c = 0; c < texts.size(); ++c)
        pTable->SetCellText(nRow, static_cast<int>(c), texts[c]);
}

// Uses two decimals for prices and amounts of the norm and material lists. FormatQuantity is the
// counterpart whose decimals can be set per column.
std::wstring StatAmount(double dValue)
{
    return CConvertUtil::ToString(dValue, kStatDefaultDecimals, true);
}

// The angle of the current UCS X axis on the world XY plane.
double CurrentUcsRotation()
{
    const cad::Vector3d xAxis = CConvertUtil::UcsToWcsVector(cad::Vector3d::kXAxis);
    // Measured from the world X axis: a UCS turned by 90 degrees has its X axis at (0, 1), which
    // gives half a turn of pi, about 1.5708.
    return std::atan2(xAxis.y, xAxis.x);
}

// Posts the table, draws its title over the table's width and records the
// title's handles on it; the title is grouped when asked.
cad::ObjectId PostStatTable(OstrelDwgTable* pTable, const cad::Point3d& ptInsert, const std::wstring& strTitle,
                            const CStatTableSettings& s, const std::wstring& strLayer, bool bGroupTitle)
{
    pTable->InitDraw();
    // Turns the table to the user's current coordinate system while it is still only in memory.
    pTable->SetRotation(CurrentUcsRotation());
    const cad::ObjectId tableId = CDwgDatabaseUtil::PostToModelSpace(pTable, strLayer.c_str());
    // Without a table no title is drawn, so no loose title is left behind.
    if (tableId.isNull())
        return tableId;
    double dSumWidth = 0;
    {
        // The table is reached through its id again, not through pTable, once it has been posted.
        // If it does not open, the title gets a width of 0.
        cad::ObjectGuard<OstrelDwgTable> table(tableId, cad::OpenMode::forRead);
        if (table)
            dSumWidth = table->GetTableSumWidth();
    }
    const cad::ObjectIdArray titleIds = CDwgTableUtil::DrawTitle(ptInsert, dSumWidth, strTitle, s.dTitleHeight,
                                                                 s.dWidthFactor, s.styleId, false, 0.3,
                                                                 strLayer.c_str());
    if (bGroupTitle)
        CGroupUtil::Add(titleIds, L"*");
    std::vector<std::wstring> handles;
    for (const cad::ObjectId& id : titleIds)
        handles.push_back(CEntityUtil::GetHandleString(id));
    // The title is made of separate entities; their handles, kept with the table, are what links
    // the two.
    CDrawTableUtil::SetTitleHandles(tableId, handles);
    return tableId;
}

} // namespace

CDrawTableUtil::~CDrawTableUtil() = default;

std::wstring CDrawTableUtil::FormatQuantity(double dQuantity, const COutputColumnMap& outputColumns, int nColumn)
{
    // Two decimals hold unless the output columns give this column its own precision.
    int nDecimals = kStatDefaultDecimals;
    CMaterialOffUtil::GetColumnPrecision(outputColumns, nColumn, nDecimals);
    return CConvertUtil::ToString(dQuantity, nDecimals, true);
}

// Gives the quantity tables their shape and header before the rows are filled. The default column
// names fix the number of columns, whichever of them are output later, so column numbers stay the
// same when some are hidden.
void CDrawTableUtil::SetQuantityHeader(OstrelDwgTable* pTable, int nRows, double dTitleHeight, double dContentHeight,
                                       double dWidthFactor, const cad::ObjectId& styleId, int nColorIndex,
                                       double dHeaderRowHeight, const COutputColumnMap& outputColumns)
{
    const std::vector<std::wstring> headers = CMaterialOffUtil::GetDefaultColumnNames();
    const int nColumns = static_cast<int>(headers.size());
    // nRows counts the items only; the header needs the extra row.
    pTable->SetRowColumnCount(nRows + 1, nColumns);
    for (int i = 0; i < nColumns; ++i)
        pTable->SetCellText(0, i, headers[i]);
    pTable->SetTitleFontHeight(dTitleHeight);
    pTable->SetFontHeight(dContentHeight);
    pTable->SetConstantWidthFactor(dWidthFactor);
    pTable->SetTextStyleId(styleId);
    pTable->SetTextColorIndex(nColorIndex);
    pTable->SetRowHeight(0, dHeaderRowHeight);
    const int nCentred = std::min(static_cast<int>(outputColumns.size()), nColumns);
    for (int i = 0; i < nCentred; ++i)
        pTable->SetCellHorAlignment(0, i, CTableCell::kCenterAlignment);
}

void CDrawTableUtil::FillQuantityRows(OstrelDwgTable* pTable, const std::vector<CMaterialItem>& rows,
                                      const COutputColumnMap& outputColumns, double dContentRowHeight)
{
    // The legend column shifts what follows it: with it, name is column 2, quantity 5 and remark
    // 6; without it they are 1, 4 and 5. The default column names must agree with this choice.
    const bool bLegend = CAppConfigUtil::GetGcslTableLegendColumn();
    const int nFirstTextColumn = bLegend ? 2 : 1;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const CMaterialItem& item = rows[k];
        const int r = static_cast<int>(k) + 1;
        // Data kept apart from the shown text, identifying the item behind the row. It sits in
        // columns 0 to 3 whether or not there is a legend column, and column 0 still shows the row
        // number.
        pTable->SetCellData(r, 0, item.m_strSubSystem.c_str());
        pTable->SetCellData(r, 1, item.m_strKind.c_str());
        pTable->SetCellData(r, 2, std::to_wstring(item.m_nItemId).c_str());
        pTable->SetCellData(r, 3, std::to_wstring(item.GetItemType()).c_str());
        pTable->SetCellText(r, 0, std::to_wstring(r));
        if (bLegend)
            pTable->SetCellText(r, 1, item.m_strLegend);
        const int nQuantityColumn = nFirstTextColumn + 3;
        pTable->SetCellText(r, nFirstTextColumn, item.m_strName);
        pTable->SetCellText(r, nFirstTextColumn + 1, item.m_strSpec);
        pTable->SetCellText(r, nFirstTextColumn + 2, item.m_strUnit);
        // The precision is looked up by the shifted column number, so the output columns must use
        // the same numbering.
        pTable->SetCellText(r, nQuantityColumn, FormatQuantity(item.m_dQuantity, outputColumns, nQuantityColumn));
        pTable->SetCellText(r, nQuantityColumn + 1, item.m_strRemark);
        for (const auto& [nColumn, column] : outputColumns)
            pTable->SetCellHorAlignment(r, nColumn, static_cast<CTableCell::HorizonAlignment>(column.m_nAlignment));
        // Comes after the loop so that centring wins over the alignment configured for column 1.
        if (bLegend && outputColumns.count(1))
            pTable->SetCellHorAlignment(r, 1, CTableCell::kCenterAlignment);
        pTable->SetRowHeight(r, dContentRowHeight);
    }
}

// Draws the quantity table without a region. Widths from the caller take the place of those in the
// settings, and the title is not grouped.
cad::ObjectId CDrawTableUtil::DrawQuantityTable(const cad::Point3d& ptInsert, const std::wstring& strName,
                                                const std::wstring& strTitle, const std::vector<CMaterialItem>& rows,
                                                const std::wstring& strLayer, const COutputColumnMap& outputColumns,
                                                std::vector<double> columnWidths)
{
    const CStatTableSettings s = CStatTableSettings::Read(500.0);
    // Must be noted before the settings fill the list, since afterwards it is no longer empty and
    // the two sources could not be told apart.
    const bool bCallerWidths = !columnWidths.empty();
    if (!bCallerWidths)
        columnWidths = ReadStatColumnWidths(kStatQuantityColumnKeys, 1.0);
    // Nothing to list means no table and a null id, whereas the region drawers go on and draw the
    // header alone.
    if (rows.empty()) {
        cad::print(L"\n当前图形未包含任何的工程材料.");
        return {};
    }
    auto pTable = std::make_unique<OstrelDwgTable>();
    SetQuantityHeader(pTable.get(), static_cast<int>(rows.size()), s.dTitleHeight, s.dContentHeight, s.dWidthFactor,
                      s.styleId, s.nColorIndex, s.dHeaderRowHeight, outputColumns);
    FillQuantityRows(pTable.get(), rows, outputColumns, s.dContentRowHeight);
    // Runs once the texts are in and before the explicit widths, which would otherwise be
    // overwritten.
    pTable->AutoSize(false, true);
    pTable->SetInsertPoint(ptInsert);
    pTable->SetName(strName.c_str());
    // A caller's width is applied even when 0, which keeps a hidden column hidden. A 0 from the
    // settings only means a missing key, so the automatic width stays.
    for (std::size_t j = 0; j < columnWidths.size(); ++j)
        if (columnWidths[j] > kStatTableMinWidth || bCallerWidths)
            pTable->SetColumnWidth(static_cast<int>(j), columnWidths[j]);
    // The unique_ptr gives up the table here; up to this point an early return frees it.
    return PostStatTable(pTable.release(), ptInsert, strTitle, s, strLayer, false);
}

// Draws the quantity table with its region. The widths of the settings act as minimums here,
// columns not in outputColumns are hidden, and sizes from an earlier drawing can be put back.
cad::ObjectId CDrawTableUtil::DrawQuantityRegionTable(const cad::Point3d& ptInsert,
                                                      const std::vector<CMaterialItem>& rows,
                                                      const std::vector<cad::Point2d>& vertices,
                                                      const std::vector<double>& bulges, const std::wstring& strName,
                                                      const std::wstring& strTitle, bool bShowRegion,
                                                      const std::vector<double>& rowHeights,
                                                      const std::vector<double>& columnWidths,
                                                      const COutputColumnMap& outputColumns)
{
    const std::wstring strLayer = PrepareStatTableLayer();
    const CStatTableSettings s = CStatTableSettings::Read(5.0);
    // Scaled to drawing units, unlike in DrawQuantityTable, which uses the settings as they are.
    const std::vector<double> minimumWidths = ReadStatColumnWidths(kStatQuantityColumnKeys, s.dLabelScale);
    // Only a message: the table is still drawn with its header and keeps the region.
    if (rows.empty())
        cad::print(L"\n统计区内无任何材料统计项目.");
    auto pTable = std::make_unique<OstrelDwgRegionTable>();
    SetQuantityHeader(pTable.get(), static_cast<int>(rows.size()), s.dTitleHeight, s.dContentHeight, s.dWidthFactor,
                      s.styleId, s.nColorIndex, s.dHeaderRowHeight, outputColumns);
    FillQuantityRows(pTable.get(), rows, outputColumns, s.dContentRowHeight);
    pTable->AutoSize(false, true);
    pTable->SetName(strName.c_str());
    RaiseStatColumnWidths(pTable.get(), minimumWidths);
    PlaceStatRegionTable(pTable.get(), ptInsert, vertices, bulges, bShowRegion);
    // Width 0 hides a column missing from the output. This has to follow RaiseStatColumnWidths,
    // which would widen the column again.
    for (int i = 0; i < pTable->GetColumnCount(); ++i)
        if (!outputColumns.count(i))
            pTable->SetColumnWidth(i, 0.0);
    // Last, so the kept sizes win. A full width list also overrides the hiding above; one read by
    // GetColumnWidths carries the zeros of hidden columns with it.
    RestoreStatTableSizes(pTable.get(), s, rowHeights, columnWidths);
    return PostStatTable(pTable.release(), ptInsert, strTitle, s, strLayer, true);
}

// Draws one row for each legend item in the order given; the caller does the sorting. An empty
// list gives a message and a table with the header only.
cad::ObjectId CDrawTableUtil::DrawLegendTable(const cad::Point3d& ptInsert, const std::vector<CDeviceLegendItem>& items,
                                              const std::vector<cad::Point2d>& vertices,
                                              const std::vector<double>& bulges, const std::wstring& strName,
                                              const std::wstring& strTitle, bool bShowRegion,
                                              const std::vector<double>& rowHeights,
                                              const std::vector<double>& columnWidths)
{
    const std::wstring strLayer = PrepareStatTableLayer();
    const CStatTableSettings s = CStatTableSettings::Read(5.0);
    // A missing width is five body rows, already in drawing units: scaling
    // it again would make the columns a label scale too wide.
    const double dFallbackWidth = kStatLegendWidthPerRowHeight * s.dContentRowHeight;
    // These read the same ColumnWidth keys as the quantity tables, of which the legend uses the
    // first four.
    std::vector<double> minimumWidths = ReadStatColumnWidths(kStatLegendColumns, s.dLabelScale);
    for (double& dWidth : minimumWidths)
        if (dWidth < kStatLegendMinSettingWidth)
            dWidth = dFallbackWidth;
    if (items.empty())
        cad::print(L"\n统计区内无任何设备图例项目.");
    auto pTable = std::make_unique<OstrelDwgRegionTable>();
    SetStatHeader(pTable.get(), static_cast<int>(items.size()), {L"序号", L"图例", L"名称", L"备注"}, s);
    for (std::size_t k = 0; k < items.size(); ++k) {
        const int r = static_cast<int>(k) + 1;
        // The legend cell refers to the block by name, not by id: a block called ABC gives
        // ^B{BlockName=ABC}.
        SetStatRowTexts(pTable.get(), r,
                        {std::to_wstring(r), L"^B{BlockName=" + CBlockUtil::GetBlkDefName(items[k].m_blkDefId) + L"}",
                         items[k].m_strName, items[k].m_strRemark});
        pTable->SetCellHorAlignment(r, 0, CTableCell::kCenterAlignment);
        pTable->SetCellHorAlignment(r, 2, CTableCell::kLeftAlignment);
        pTable->SetCellHorAlignment(r, 3, CTableCell::kLeftAlignment);
        pTable->SetRowHeight(r, s.dContentRowHeight);
    }
    pTable->AutoSize(false, true);
    pTable->SetName(strName.c_str());
    // The minimums, fallback included, apply after automatic sizing, so a column grows where its
    // text needs more but does not end up narrower unless kept widths follow.
    RaiseStatColumnWidths(pTable.get(), minimumWidths);
    PlaceStatRegionTable(pTable.get(), ptInsert, vertices, bulges, bShowRegion);
    RestoreStatTableSizes(pTable.get(), s, rowHeights, columnWidths);
    return PostStatTable(pTable.release(), ptInsert, strTitle, s, strLayer, true);
}

// Draws either list kind from the same rows: six columns for the material list, eight for the
// other. No widths are read from the settings, so columns have their automatic size unless kept
// widths are given.
cad::ObjectId CDrawTableUtil::DrawDingESbclTable(const cad::Point3d& ptInsert, const std::vector<CMaterialItem>& rows,
                                                 const std::vector<cad::Point2d>& vertices,
                                                 const std::vector<double>& bulges, const std::wstring& strName,
                                                 const std::wstring& strTitle, bool bShowRegion,
                                                 const std::vector<double>& rowHeights,
                                                 const std::vector<double>& columnWidths, ListKind kind)
{
    const std::wstring strLayer = PrepareStatTableLayer();
    const CStatTableSettings s = CStatTableSettings::Read(5.0);
    const bool bMaterialList = kind == ListKind::equipmentMaterial;
    auto pTable = std::make_unique<OstrelDwgRegionTable>();
    // Each header list has a matching row list in the loop below; a column added to one must be
    // added at the same place in the other.
    SetStatHeader(pTable.get(), static_cast<int>(rows.size()),
                  bMaterialList ? std::vector<std::wstring>{L"序号", L"名称", L"规格", L"数量", L"单位", L"备注"}
                                : std::vector<std::wstring>{L"序号", L"定额编号", L"名称", L"规格", L"价格", L"单位",
                                                            L"工程数量", L"备注"},
                  s);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const CMaterialItem& item = rows[k];
        const int r = static_cast<int>(k) + 1;
        const std::wstring strNumber = std::to_wstring(r);
        // In the norm layout m_strLegend holds the norm number, not a legend, and goes under 定额编号.
        // The price appears only in that layout.
        if (bMaterialList)
            SetStatRowTexts(pTable.get(), r,
                            {strNumber, item.m_strName, item.m_strSpec, StatAmount(item.m_dQuantity), item.m_strUnit,
                             item.m_strRemark});
        else
            SetStatRowTexts(pTable.get(), r,
                            {strNumber, item.m_strLegend, item.m_strName, item.m_strSpec, StatAmount(item.m_dPrice),
                             item.m_strUnit, StatAmount(item.m_dQuantity), item.m_strRemark});
        pTable->SetRowHeight(r, s.dContentRowHeight);
    }
    pTable->AutoSize(false, true);
    pTable->SetName(strName.c_str());
    PlaceStatRegionTable(pTable.get(), ptInsert, vertices, bulges, bShowRegion);
    // Sets the header height, and the body heights once more, from the kept sizes if there are
    // any.
    RestoreStatTableSizes(pTable.get(), s, rowHeights, columnWidths);
    return PostStatTable(pTable.release(), ptInsert, strTitle, s, strLayer, true);
}

// Reads the shown columns back from a drawn table. A column that DrawQuantityRegionTable hid with
// width 0 is left out, so drawing again with this map hides it again.
void CDrawTableUtil::GetOutputColumns(const OstrelDwgTable* pTable, COutputColumnMap& outputColumns)
{
    outputColumns.clear();
    for (int c = 0; c < pTable->GetColumnCount(); ++c)
        if (pTable->GetColumnWidth(c) > kStatTableMinWidth)
            outputColumns[c] = COutputColumn(c, pTable->GetCellText(0, c), L"0.00",
                                             pTable->GetCellInfo(1, c).GetHorAlignment());
}

// Lists the width of each column, hidden ones as 0. The list has to be complete, because
// RestoreStatTableSizes accepts it only when its length equals the number of columns.
void CDrawTableUtil::GetColumnWidths(const OstrelDwgTable* pTable, std::vector<double>& widths)
{
    widths.clear();
    for (int c = 0; c < pTable->GetColumnCount(); ++c)
        widths.push_back(pTable->GetColumnWidth(c));
}
