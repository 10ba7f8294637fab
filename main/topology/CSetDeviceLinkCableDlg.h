#pragma once

#include "host/ui/Dialog.h"

#include <string>

// "设置连接线缆" (260): the cable of a link as one line of text.
class CSetDeviceLinkCableDlg : public cad::Dialog {
public:
    static constexpr int IDD = 260;

    explicit CSetDeviceLinkCableDlg(cad::Dialog* pParent = nullptr);
    ~CSetDeviceLinkCableDlg() override;

    void SetCableText(const std::wstring& text) { m_cableText = text; }
    // After OK: the text as edited.
    const std::wstring& GetCableText() const { return m_cableText; }

    void doDataExchange(cad::DataExchange& dx) override;
    bool onKeepFocus() override;

private:
    std::wstring m_cableText;
};
