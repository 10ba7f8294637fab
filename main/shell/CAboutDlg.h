#pragma once

#include "host/ui/Dialog.h"

#include <string>

// "关于弱电辅助设计系统" (248): the version of version.ini, read when the box
// is built, and the system's notice.
class CAboutDlg : public cad::Dialog {
public:
    static constexpr int IDD = 248;

    explicit CAboutDlg(cad::Dialog* pParent = nullptr);
    ~CAboutDlg() override;

    bool onInitDialog() override;
    bool onKeepFocus() override;

private:
    std::wstring m_strVersion;
};
