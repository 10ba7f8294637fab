#pragma once

#include "appcommon/projectdb/CDevice.h"
#include "host/ui/Dialog.h"

#include <string>
#include <utility>
#include <vector>

// The loop dialog (295): a new loop on a controller device, or a new name
// for one of its loops, carried into every link to the old name. The
// device records are written before the dialog closes with OK.
class CGroupInfoDlg : public cad::Dialog {
public:
    static constexpr int IDD = 295;

    explicit CGroupInfoDlg(cad::Dialog* pParent = nullptr);
    ~CGroupInfoDlg() override;

    // Before the dialog is shown; the owner as its identity text.
    void SetData(bool bEditMode, const std::wstring& strName, const std::wstring& strOwnerIdentity);
    // Before a rename: the devices whose links to the old name follow it
    // (those linked on the loop, from the caller's device index).
    void SetLinkedDevices(std::vector<CDevice> devices) { m_linkedDevices = std::move(devices); }

    void doDataExchange(cad::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOK() override;
    bool onKeepFocus() override { return true; }

private:
    void AddLoop(std::vector<CDeviceLoop>& loops) const;
    void RenameLoop(std::vector<CDeviceLoop>& loops, int nOldLoopIndex) const;

    std::wstring m_strName;
    bool m_bEditMode = false;
    CDeviceIdentity m_owner;
    std::wstring m_strOldName;
    std::vector<CDevice> m_linkedDevices;
};
