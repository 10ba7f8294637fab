#include "main/topology/CLoadProjectCmd.h"

#include "main/topology/CTopologyMap.h"
#include "main/topology/CTopologyMapFileMessage.h"

#include "appcommon/CAppDirectoryUtility.h"

#include "common/base/CProject.h"

#include "host/ui/FileDialog.h"

CLoadProjectCmd::CLoadProjectCmd() = default;

CLoadProjectCmd::~CLoadProjectCmd() = default;

void CLoadProjectCmd::Execute()
{
    cad::FileDialog dialog(cad::FileDialog::Mode::open, L"弱电设计工程(*.prj) | *.prj||", L"prj", L"*.prj");
    // A typed name may name no file: the current project then stays.
    dialog.setFileMustExist(false);
    if (!dialog.run())
        return;
    CProject::LoadProject(dialog.path());
    // Without a current project there is nothing to remember or to load.
    if (!CProject::HasLoadProject())
        return;
    CProject::SaveLastestProject(CAppDirectoryUtility::GetIniFilePath());
    CTopologyMap& topology = CTopologyMap::GetInstance();
    topology.SetLoaded(CTopologyMapFileMessage::Report(
        topology.LoadFromFile(CProject::CurrentProject().m_strDirectory + L"/拓扑关系.tpg")));
}
