#pragma once

#include "host/ui/Dialog.h"

// "每行最多房间数" (271): how many room boxes a row of the structured-cabling
// and service-telephone drawings holds before it wraps; at least one.
class CPDSRoomCountDlg : public cad::Dialog {
public:
    static constexpr int IDD = 271;

    explicit CPDSRoomCountDlg(cad::Dialog* pParent = nullptr);
    ~CPDSRoomCountDlg() override;

    int GetRoomCount() const { return static_cast<int>(m_nRoomCount); }

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

private:
    unsigned m_nRoomCount = 4;
};
