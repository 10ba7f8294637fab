#pragma once

#include "entities/device/CLeadSymbolParam.h"

#include "host/ui/ComboBox.h"
#include "host/ui/Dialog.h"

#include <string>

class CIniKeyTable;

// "引线符号" (221): the values of one lead symbol. Inserting, the
// elevations come from the snapped wiring and stay read-only, the other
// values start as last confirmed ([InsertLeadSymbolDlg]); editing, all
// start from the symbol and all can change.
class CInsertLeadSymbolDlg : public cad::Dialog {
public:
    static constexpr int IDD = 221;

    explicit CInsertLeadSymbolDlg(cad::Dialog* pParent = nullptr);
    ~CInsertLeadSymbolDlg() override;

    void SetLeadSymbolParam(const CLeadSymbolParam& param) { m_param = param; }
    void GetLeadSymbolParam(CLeadSymbolParam& param) const { param = m_param; }
    // 0 insert, 1 edit.
    void SetEditMode(bool bEditMode) { m_bEditMode = bEditMode; }

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

    void OnLinkTypeChanged();
    void OnMaterialTypeChanged();

private:
    CIniKeyTable Keys();
    void LoadInsertDefaults();
    void SaveInsertDefaults();
    void EnableByLinkType();
    void FillMaterialTypes();
    void FillSpecs();
    // The material and size lists refilled for the link type, the first
    // entry of each chosen.
    void ChooseFirstMaterial();
    void ChooseFirstSpec();
    void ReadChoices();

    CLeadSymbolParam m_param;
    bool m_bEditMode = false;
    double m_dDistance = 0.0;
    double m_dStartElevation = 0.0;
    double m_dEndElevation = 0.0;
    int m_nLinkType = 0;
    std::wstring m_strMaterialType;
    std::wstring m_strMaterialSpec;
    int m_nWireCount = 1;
    int m_nShowLinkLine = 1;
    cad::ComboBox m_linkTypeCombo;
    cad::ComboBox m_materialTypeCombo;
    cad::ComboBox m_specCombo;
};
