#pragma once

#include "plan/device/CCurveLayout.h"

#include "host/ui/ComboBox.h"
#include "host/ui/Dialog.h"

class CIniKeyTable;

// The layout of InsertByLine and InsertByArc (dialog 276): count or
// spacing, block rotation, end margin and wires; kept in [InsertByCurcveDlg].
class CInsertByCurveDlg : public cad::Dialog {
public:
    static constexpr int IDD = 276;

    explicit CInsertByCurveDlg(cad::Dialog* pParent = nullptr);
    ~CInsertByCurveDlg() override;

    void SetArcMode(bool bArcMode) { m_bArcMode = bArcMode; }
    CCurveLayout GetLayoutParams() const;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override { return true; }

private:
    CIniKeyTable Keys();
    void EnableModeBoxes();

    double m_dBlockRotation = 0.0;
    int m_nLinkLead = 1;
    int m_nCount = 2;
    int m_nLayoutMode = 0;
    double m_dSpacing = 200.0;
    int m_nMarginIndex = 0;
    bool m_bArcMode = false;
    cad::ComboBox m_marginCombo;
};
