#pragma once

#include "host/ui/ColorComboBox.h"
#include "host/ui/ComboBox.h"
#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

#include <string>

class CIniKeyTable;

// The page "文字" (247) of the option sheet: text style, height and width
// factor of annotations and of tables, their colour and layers, the row
// heights of tables and the widths of the seven columns of material tables
// ([OptionDlg] of the settings file). Heights and sizes are paper sizes,
// multiplied by the plot scale where they are used.
class CTextOptionPage : public cad::Dialog {
public:
    static constexpr int IDD = 247;

    CTextOptionPage();
    ~CTextOptionPage() override;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    // Takes the values from the controls and writes them; false, writing
    // nothing, when a value is refused.
    bool Save();

private:
    CIniKeyTable Keys();
    void FillStyleCombos();
    void FillColumnWidthGrid();

    cad::ComboBox m_dimStyleCombo;
    cad::ComboBox m_tableStyleCombo;
    cad::ColorComboBox m_colorCombo;
    cad::Grid m_widthGrid;
    // Both styles fall back to the one the table and label commands use
    // when their keys are missing.
    std::wstring m_strDimStyle;
    std::wstring m_strTableStyle;
    double m_dDimTextHeight = 3.5;
    double m_dDimWidthFactor = 0.7;
    double m_dTableHeaderTextHeight = 3.5;
    double m_dTableContentTextHeight = 3.5;
    double m_dTableWidthFactor = 0.7;
    int m_nTextColorIndex = 0;
    std::wstring m_strDimLayer = L"标注";
    std::wstring m_strTableLayer = L"表格";
    double m_dTableHeaderRowHeight = 5.0;
    double m_dTableContentRowHeight = 5.0;
};
