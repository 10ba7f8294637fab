#pragma once

#include "host/ui/Dialog.h"

// "设置比例" (201): the drawing's information scale (条件图比例, edit 241) and
// label scale (出图比例, edit 217), each a whole number from 1 to 100000. OK
// writes both into the working drawing and the settings that new drawings
// start from, and refreshes the drawing's scale pane. Asked for the
// information scale only (the pane's "输入比例"), the label edit is
// disabled and OK writes nothing: the caller takes the value.
class CSetDwgScaleDlg : public cad::Dialog {
public:
    static constexpr int IDD = 201;
    static constexpr int kMinScale = 1;
    static constexpr int kMaxScale = 100000;

    explicit CSetDwgScaleDlg(cad::Dialog* pParent = nullptr);
    ~CSetDwgScaleDlg() override;

    void SetOnlyInfoScale(bool bOnlyInfoScale) { m_bOnlyInfoScale = bOnlyInfoScale; }
    // After OK.
    void GetInfoScale(int& nInfoScale) const { nInfoScale = m_nInfoScale; }

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

private:
    int m_nInfoScale = 1;
    int m_nLabelScale = 100;
    bool m_bOnlyInfoScale = false;
};
