#pragma once

#include "appcommon/projectdb/CDeviceIdentity.h"
#include "appcommon/projectdb/CDeviceLoop.h"
#include "host/ui/Dialog.h"

#include <string>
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
};
