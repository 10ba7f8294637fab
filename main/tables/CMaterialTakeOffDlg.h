#pragma once

#include "main/tables/CMaterialTableXData.h"
#include "main/tables/COutputColumn.h"

#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

#include <optional>
#include <string>
#include <vector>

class CIniKeyTable;

// "工程数量表" (258): how tray fittings and conduits are counted, and per
// table column whether it is output, its precision (the quantity column
// only) and its alignment. The settings live in [MaterialTakeOffDlg] of
// the module's settings file, per grid row (r from 1); custom columns and
// the standard floors come only from there, their controls being hidden.
class CMaterialTakeOffDlg : public cad::Dialog {
public:
    static constexpr int IDD = 258;

    explicit CMaterialTakeOffDlg(cad::Dialog* pParent = nullptr);
    ~CMaterialTakeOffDlg() override;

    struct Result {
        COutputColumnMap outputColumns;
        CMaterialTableXData options;
    };
    // After OK.
    Result GetResult() const;

    // "a-b" (trailing blanks ignored): two positive whole numbers, the
    // second not smaller than the first.
    static bool ParseFloorBorders(const std::wstring& strText, int& nFirst, int& nLast);
    // The message refusing a column name, none for a good one.
    static std::optional<std::wstring> ColumnNameError(const std::wstring& strName);

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

private:
    CIniKeyTable Keys();
    void FillGrid();
    void LoadGridSettings();
    void SaveSettings();
    void OnAddColumn();
    void OnDeleteColumn();
    int DefaultColumnCount() const { return static_cast<int>(m_defaultNames.size()); }

    std::vector<std::wstring> m_defaultNames;
    std::vector<std::wstring> m_columnNames;
    std::wstring m_strFloors = L"1-1";
    int m_nStatLinkBySet = 0;
    int m_nCablePathStatMode = 0;
    cad::Grid m_grid;
    COutputColumnMap m_outputColumns;
    int m_nFirstFloor = 1;
    int m_nLastFloor = 1;
};
