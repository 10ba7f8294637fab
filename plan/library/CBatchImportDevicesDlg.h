#pragma once

#include "appcommon/projectdb/CDeviceCatalog.h"

#include "host/ui/ComboBox.h"
#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// "批量导入设备" (342): the category the legend's devices go to and what
// the table's extra columns hold. The first four columns are fixed (图例,
// 设备名称, 单位, 规格型号); each further column may be given one of the types
// 备注, 默认标高 and 编号前缀, each type once.
class CBatchImportDevicesDlg : public cad::Dialog {
public:
    static constexpr int IDD = 342;
    // Column type to table column index.
    using ColumnMap = std::map<std::wstring, int>;

    explicit CBatchImportDevicesDlg(cad::Dialog* pParent = nullptr);
    ~CBatchImportDevicesDlg() override;

    // Before opening: the header texts in table order.
    void SetColumnNames(const std::vector<std::wstring>& names) { m_columnNames = names; }
    // After OK.
    void GetResult(CDeviceCatalog& catalog, ColumnMap& columns) const;

    // The map of the type texts of the grid's data rows (the 图例 row first,
    // which is not mapped); the message for a type given twice, with the
    // row of the second one.
    static std::optional<std::wstring> BuildColumnMap(const std::vector<std::wstring>& typeTexts, ColumnMap& columns);

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override { return true; }

private:
    cad::ComboBox m_catalogCombo;
    cad::Grid m_grid;
    std::vector<std::wstring> m_columnNames;
    std::vector<CDeviceCatalog> m_catalogs;
    CDeviceCatalog m_catalog;
    ColumnMap m_columns;
};
