#pragma once

#include "plan/device/CAlignDeviceParams.h"

#include "host/ui/Dialog.h"

class CIniKeyTable;

// How AlignDevice lines devices up (dialog 288): insertion points or
// centres, along X or Y, with an offset; kept in [AlignDeviceDlg].
class CAlignDeviceDlg : public cad::Dialog {
public:
    static constexpr int IDD = 288;

    explicit CAlignDeviceDlg(cad::Dialog* pParent = nullptr);
    ~CAlignDeviceDlg() override;

    CAlignDeviceParams GetParams() const;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override { return true; }

private:
    CIniKeyTable Keys();
    int m_nAlignPointMode = 0;
    int m_nDirection = 0;
    double m_dOffset = 0.0;
};
