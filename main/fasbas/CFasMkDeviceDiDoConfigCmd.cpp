#include "main/fasbas/CFasMkDeviceDiDoConfigCmd.h"

#include "main/fasbas/CFasMkDeviceDiDoConfigDlg.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/RunCommand.h"

#include "host/ui/MessageBox.h"
#include "host/ui/ResourceScope.h"

CFasMkDeviceDiDoConfigCmd::CFasMkDeviceDiDoConfigCmd() = default;

CFasMkDeviceDiDoConfigCmd::~CFasMkDeviceDiDoConfigCmd() = default;

void CFasMkDeviceDiDoConfigCmd::Execute()
{
    std::wstring path;
    if (!CAppDirectoryUtility::GetFasMkPortConfigPath(path)) {
        cad::MessageBox::show(L"当前图形文件尚未保存, 无法创建配置文件.");
        return;
    }
    cad::ResourceScope resources(cad::thisModuleResources());
    CFasMkDeviceDiDoConfigDlg dialog(path);
    dialog.doModal();
}

void RunFasMkDeviceDiDoConfig() { RunCommand<CFasMkDeviceDiDoConfigCmd>(); }
