#pragma once

#include "plan/shell/CResizeableTabMainDialog.h"
#include "plan/wiring/CSystemRelationPage.h"

#include "host/ui/TabControl.h"

// The side panel's tab sheet (290): one tab "系统" holding the system
// relation page. Escape and Return typed in it go on to the command line,
// so they act on the command running there rather than on the sheet.
class CLeftBarSheet : public CResizeableTabMainDialog {
public:
    static constexpr int IDD = 290;
    static constexpr int IDC_TAB = 579;

    CLeftBarSheet();
    ~CLeftBarSheet() override;

    void doDataExchange(cad::DataExchange& dx) override;
    bool preTranslateMessage(cad::UiMessage& message) override;
    bool onInitDialog() override;
    // Escape never closes the sheet.
    void onCancel() override;
    void onSize(cad::SizeKind kind, int width, int height) override;
    bool onKeepFocus() override { return true; }

    // The page's tree built again when next used (a drawing created or
    // activated).
    void RefreshSystemRelationPage();
    // The page's rows brought to the drawing's devices.
    void UpdateSystemRelationPage();
    // The drawing's devices changed; the rows follow at the next
    // UpdateStaleSystemRelationPage.
    void MarkSystemRelationPageStale();
    void UpdateStaleSystemRelationPage();
    void ClearSystemRelationPage();
    CSystemRelationPage& Page() { return m_page; }

private:
    void LayoutPage();

    cad::TabControl m_tab;
    CSystemRelationPage m_page;
};
