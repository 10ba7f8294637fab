#pragma once

#include "host/ui/Dialog.h"

#include <string>

// "设置连接途径点" (264): the user nodes a link's cable must pass, their
// numbers separated by ",", each a user node of the drawing.
class CSetDeviceLinkUserNodeDlg : public cad::Dialog {
public:
    static constexpr int IDD = 264;

    explicit CSetDeviceLinkUserNodeDlg(cad::Dialog* pParent = nullptr);
    ~CSetDeviceLinkUserNodeDlg() override;

    // After OK: as typed; empty when the user chose to clear the via points.
    const std::wstring& GetViaPointsText() const { return m_viaPoints; }

    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

private:
    std::wstring m_viaPoints;
};
