#pragma once

#include "host/ui/Dialog.h"
#include "plan/device/CDeviceNumberOption.h"

// The counter of a device name met for the first time while numbering by
// picking (dialog 296): prefix, next number and suffix; the name is shown
// only.
class CDeviceNumberOptionDlg : public cad::Dialog {
public:
    static constexpr int IDD = 296;

    explicit CDeviceNumberOptionDlg(cad::Dialog* pParent = nullptr);
    ~CDeviceNumberOptionDlg() override;

    void SetOption(const CDeviceNumberOption& option) { m_option = option; }
    const CDeviceNumberOption& GetOption() const { return m_option; }
    // Shows the option for editing; true, with the edited values, on "确定".
    static bool Edit(CDeviceNumberOption& option);

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    bool onKeepFocus() override { return true; }

private:
    static constexpr int kDeviceNameEdit = 582;
    static constexpr int kPrefixEdit = 460;
    static constexpr int kCurrentNumberEdit = 584;
    static constexpr int kSuffixEdit = 462;
    static constexpr int kLowestNumber = 1;
    static constexpr int kHighestNumber = 1000000;

    CDeviceNumberOption m_option;
};
