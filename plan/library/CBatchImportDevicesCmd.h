#pragma once

#include "appcommon/CCommand.h"
#include "appcommon/CExtractTableUtil.h"

#include "plan/library/CBatchImportDevicesDlg.h"

#include <string>
#include <vector>

class CDevice;

// BatchImportDevices: a legend table drawn with lines, texts and block
// references (图例, 设备名称, 单位, 规格型号 and optional columns) becomes
// library devices, one per row, each with a symbol file made from the
// row's symbol. The drawing is not changed.
class CBatchImportDevicesCmd : public CCommand {
public:
    void Execute() override;

    // The legend's cells from the selected texts and block references.
    static void ExtractTable(const cad::ObjectIdArray& ids, CExtractTableUtil::CellGrid& grid,
                             CExtractTableUtil::TextRows& texts);
    // At least four header cells reading 图例, 设备名称, 单位 and 规格型号
    // (any letter case); otherwise false after the message box. A
    // selection without texts has no header row.
    static bool CheckTableHeader(const CExtractTableUtil::TextRows& texts);
    // Every row below the header has a block reference as the first entity
    // of its first cell, and no two rows share one; otherwise false after the
    // message box of the first failing row. False without a message for a
    // header alone.
    static bool CheckLegendColumn(const CExtractTableUtil::CellGrid& grid);
    // The device of table row r (r >= 1) for the category's first device
    // type.
    static CDevice BuildDevice(const std::vector<std::wstring>& rowTexts,
                               const CBatchImportDevicesDlg::ColumnMap& columns, int catalogId, int deviceTypeId);

private:
    // The first device type of the category's sub-system; 0, after the
    // message box, when the sub-system has none.
    static int FirstDeviceType(const CDeviceCatalog& catalog);
    static void ImportRow(const CExtractTableUtil::Cell& symbolCell, const std::vector<std::wstring>& rowTexts,
                          const CBatchImportDevicesDlg::ColumnMap& columns, const CDeviceCatalog& catalog,
                          int deviceTypeId);
};
