#pragma once

#include "host/ui/Dialog.h"

#include <string>

// "新建工程" (200): the project's name (edit 235) and location (edit 217,
// "…" 3 picks a folder), and whether the project gets a folder of its own
// below the location (check 165). OK creates the empty project file and
// makes the project current. In view mode the dialog shows the current
// project read-only and OK only closes it.
class CNewProjectDlg : public cad::Dialog {
public:
    static constexpr int IDD = 200;

    explicit CNewProjectDlg(cad::Dialog* pParent = nullptr);
    ~CNewProjectDlg() override;

    void SetViewMode(int nViewMode) { m_nViewMode = nViewMode; }

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

private:
    void OnChooseFolder();
    // The project folder, created when asked for; false (with the message)
    // when it cannot be.
    bool MakeProjectFolder(std::wstring& strFolder) const;

    std::wstring m_strName;
    std::wstring m_strLocation;
    int m_nCreateFolder = 0;
    int m_nViewMode = 0;
};
