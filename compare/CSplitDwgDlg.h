#pragma once

#include "compare/CSplitSettings.h"

#include "host/ui/Dialog.h"
#include "host/ui/ListBox.h"
#include "host/ui/ProgressBar.h"
#include "host/ui/StaticText.h"

#include <string>
#include <vector>

// The batch split (dialog 205, "图纸拆分"): the drawing list, the split
// mode with its entry and the drawing-number rule; "开始" splits every
// listed drawing with progress shown in the dialog.
class CSplitDwgDlg : public cad::Dialog {
public:
    static constexpr int IDD = 205;

    explicit CSplitDwgDlg(cad::Dialog* pParent = nullptr);
    ~CSplitDwgDlg() override;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    void onCancel() override;
    bool onKeepFocus() override { return true; }

private:
    void EnableModeEdit();
    void OnAddFiles();
    void OnRemove();
    void ShowProgress(int position, const std::wstring& text);

    cad::ListBox m_dwgList;
    cad::ProgressBar m_progress;
    cad::StaticText m_status;
    CSplitSettings m_settings;
    double m_dMinDistance = 10.0;
    bool m_bRunning = false;
};
