#pragma once

#include "plan/device/CRectLayout.h"

#include "host/ui/ComboBox.h"
#include "host/ui/Dialog.h"

class CIniKeyTable;

// The layout of InsertByRect (dialog 275): rows and columns and/or their
// spacings, the row angle, the block rotation and the end margin; kept in
// [InsertByRectDlg]. At least one of the two check boxes stays set.
class CInsertByRectDlg : public cad::Dialog {
public:
    static constexpr int IDD = 275;

    explicit CInsertByRectDlg(cad::Dialog* pParent = nullptr);
    ~CInsertByRectDlg() override;

    CRectLayout GetLayoutParams() const;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override { return true; }

private:
    CIniKeyTable Keys();
    void OnFlagClicked(int nCheckId);
    void EnableFlagBoxes();

    int m_nColumns = 2;
    int m_nRows = 2;
    double m_dRowAngle = 0.0;
    double m_dBlockRotation = 0.0;
    int m_nCountFlag = 1;
    int m_nSpacingFlag = 0;
    double m_dColumnSpacing = 1000.0;
    double m_dRowSpacing = 1000.0;
    int m_nMarginIndex = 0;
    cad::ComboBox m_marginCombo;
};
