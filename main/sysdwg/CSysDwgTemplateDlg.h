#pragma once

#include "appcommon/projectdb/CSysDwgTemplate.h"

#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

#include <string>
#include <vector>

// "系统图模版维护" (274): the DrawingTemplate rows with the template folder.
// In maintain mode the file names are edited and checked against the folder
// at OK; in select mode ("系统图模版选择") one row is chosen.
class CSysDwgTemplateDlg : public cad::Dialog {
public:
    static constexpr int IDD = 274;
    static constexpr int kMaintainMode = 0;
    static constexpr int kSelectMode = 1;

    explicit CSysDwgTemplateDlg(cad::Dialog* pParent = nullptr);
    ~CSysDwgTemplateDlg() override;

    // Before the dialog is shown.
    void SetMode(int mode) { m_nMode = mode; }
    // After OK in maintain mode: the rows with their new file names.
    void GetTemplates(std::vector<CSysDwgTemplate>& templates) const;
    // After OK in select mode.
    void GetSelectedTemplate(std::wstring& folder, CSysDwgTemplate& chosen) const;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

private:
    void FillGrid();
    bool ChooseSelectedRow();
    bool TakeCheckedFileNames();

    std::wstring m_strFolder;
    int m_nMode = kMaintainMode;
    cad::Grid m_grid;
    std::vector<CSysDwgTemplate> m_templates;
    CSysDwgTemplate m_chosen;
};
