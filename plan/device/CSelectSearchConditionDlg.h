#pragma once

#include "host/ui/Dialog.h"

// The six searches of SearchDeviceByConditions (dialog 311): each button
// stores its code and closes the dialog with OK.
class CSelectSearchConditionDlg : public cad::Dialog {
public:
    static constexpr int IDD = 311;

    explicit CSelectSearchConditionDlg(cad::Dialog* pParent = nullptr);
    ~CSelectSearchConditionDlg() override;

    // 1 to 6; 0 when the dialog closed with OK otherwise.
    int GetCondition() const { return m_nCondition; }
    bool onKeepFocus() override { return true; }

private:
    int m_nCondition = 0;
};
