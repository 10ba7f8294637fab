#pragma once

#include "leader/CLeaderData.h"

#include "host/ui/ComboBox.h"
#include "host/ui/Dialog.h"

#include <string>

// The leader's edit dialog (200): its first top and bottom lines, text
// style, height, width factor, start mark and size. The alignment travels
// through unchanged: its box is hidden.
class CEditLeaderDlg : public cad::Dialog {
public:
    static constexpr int IDD = 200;

    explicit CEditLeaderDlg(cad::Dialog* pParent = nullptr);
    ~CEditLeaderDlg() override;

    // Before the dialog is shown.
    void SetLeaderData(const std::wstring& strTopText, const std::wstring& strBottomText,
                       const std::wstring& strTextStyle, double dTextHeight, double dTextWidthFactor, int nMark,
                       double dArrowSize, int nAlignment);
    // After it closed with OK.
    CLeaderData GetLeaderData() const;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;

private:
    cad::ComboBox m_textStyleCombo;
    std::wstring m_strTopText;
    std::wstring m_strBottomText;
    std::wstring m_strTextStyle;
    double m_dTextHeight = 3.5;
    double m_dTextWidthFactor = 0.7;
    int m_nMark = 0;
    double m_dArrowSize = 2.0;
    int m_nAlignment = 0;
};
