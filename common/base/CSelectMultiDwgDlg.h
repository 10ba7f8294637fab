#pragma once

#include "host/ui/Dialog.h"
#include "host/ui/ListBox.h"

#include <string>
#include <vector>

// The DWG list dialog (dialog 205): an ordered list of drawing files the
// user builds by adding files, adding the current drawing and deleting
// entries. The list is kept between runs in VrelCommonLib.ini of the
// application folder, [SelectMultiDwgDlg] DwgList, the paths joined by "*".
class CSelectMultiDwgDlg : public cad::Dialog {
public:
    static constexpr int IDD = 205;

    explicit CSelectMultiDwgDlg(cad::Dialog* parent = nullptr);
    ~CSelectMultiDwgDlg() override;

    // The listed drawings, after the dialog closed with OK.
    void GetDwgFiles(std::vector<std::wstring>& files) const { files = m_dwgFiles; }

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override { return true; }

private:
    void OnAdd();
    void OnAddCurrent();
    void OnDelete();
    void OnDeleteAll();
    bool IsListed(const std::wstring& path) const;
    static std::wstring IniFilePath();

    cad::ListBox m_list;
    std::vector<std::wstring> m_dwgFiles;
};
