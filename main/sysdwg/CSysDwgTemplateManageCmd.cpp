/*
 * Shows the template dialog in maintain mode and, only when it is closed with OK, saves the edited
 * file names to the database; a failed save is reported to the user.
 */
#include "main/sysdwg/CSysDwgTemplateManageCmd.h"

#include "main/sysdwg/CSysDwgTemplateDbUtil.h"
#include "main/sysdwg/CSysDwgTemplateDlg.h"

#include "common/base/CRefusalUtil.h"

#include "host/ui/ResourceScope.h"

CSysDwgTemplateManageCmd::CSysDwgTemplateManageCmd() = default;

CSysDwgTemplateManageCmd::~CSysDwgTemplateManageCmd() = default;

void CSysDwgTemplateManageCmd::Execute()
{
    // Declared before the dialog so that it is destroyed after it.
    cad::ResourceScope resources(cad::thisModuleResources());
    CSysDwgTemplateDlg dialog;
    dialog.SetMode(CSysDwgTemplateDlg::kMaintainMode);
    if (dialog.doModal() != cad::Dialog::kOk)
        return;
    std::vector<CSysDwgTemplate> templates;
    dialog.GetTemplates(templates);
    // The user chose these files: a save that did not happen must not pass
    // for one.
    if (!CSysDwgTemplateDbUtil::UpdateFileNames(templates))
        CRefusalUtil::ShowBox(L"保存模版文件设置失败!", L"the template settings were not saved to the database");
}
