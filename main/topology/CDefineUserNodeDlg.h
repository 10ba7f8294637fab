#pragma once

#include "host/ui/Dialog.h"

#include <string>

// "定义用户节点" (263): the number of a new user node, one no user node of
// the drawing has yet; it starts from the last number accepted.
class CDefineUserNodeDlg : public cad::Dialog {
public:
    static constexpr int IDD = 263;

    explicit CDefineUserNodeDlg(cad::Dialog* pParent = nullptr);
    ~CDefineUserNodeDlg() override;

    // After OK.
    const std::wstring& GetNodeNumberText() const { return m_number; }

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

private:
    std::wstring m_number = L"A1";
};
