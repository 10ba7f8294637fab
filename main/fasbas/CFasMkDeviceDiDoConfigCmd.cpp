/*
 * Opens the port count dialog on the drawing's configuration file, or shows a refusal and stops
 * when no path for that file can be had.
 */
#include "main/fasbas/CFasMkDeviceDiDoConfigCmd.h"

#include "main/fasbas/CFasMkDeviceDiDoConfigDlg.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/RunCommand.h"

#include "common/base/CRefusalUtil.h"

#include "host/ui/ResourceScope.h"

CFasMkDeviceDiDoConfigCmd::CFasMkDeviceDiDoConfigCmd() = default;

CFasMkDeviceDiDoConfigCmd::~CFasMkDeviceDiDoConfigCmd() = default;

void CFasMkDeviceDiDoConfigCmd::Execute()
{
    std::wstring path;
    if (!CAppDirectoryUtility::GetFasMkPortConfigPath(path)) {
        CRefusalUtil::ShowBox(L"当前图形文件尚未保存, 无法创建配置文件.",
                              L"no port settings were made: the drawing was never saved, so they have no file");
        return;
    }
    // Declared before the dialog, so this module's resources stay in force until the dialog is
    // destroyed.
    cad::ResourceScope resources(cad::thisModuleResources());
    CFasMkDeviceDiDoConfigDlg dialog(path);
    dialog.doModal();
}

void RunFasMkDeviceDiDoConfig() { RunCommand<CFasMkDeviceDiDoConfigCmd>(); }
