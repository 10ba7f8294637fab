#pragma once

#include "appcommon/projectdb/CSBCL.h"

#include "host/ui/Dialog.h"

// "添加设备材料" / "编辑设备材料" (317): one equipment material; a name and
// spec identify it. A new one starts from the last one added
// ([AddEditSBCLDlg] of the settings file).
class CAddEditSBCLDlg : public cad::Dialog {
public:
    static constexpr int IDD = 317;

    explicit CAddEditSBCLDlg(cad::Dialog* pParent = nullptr);
    ~CAddEditSBCLDlg() override;

    // Switches to edit mode.
    void SetSBCL(const CSBCL& sbcl);
    void GetSBCL(CSBCL& sbcl) const { sbcl = m_sbcl; }

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

private:
    bool m_bEdit = false;
    CSBCL m_sbcl;
};
