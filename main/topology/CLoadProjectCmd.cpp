#include "main/topology/CLoadProjectCmd.h"

#include "main/topology/CTopologyMap.h"
#include "main/topology/CTopologyMapFileMessage.h"

#include "appcommon/CAppDirectoryUtility.h"

#include "common/base/CProject.h"
#include "common/base/CRefusalUtil.h"

#include "host/platform/Path.h"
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
    // A name of no file leaves the current project, without a word to the
    // person.
    if (!CProject::LoadProject(dialog.path()))
        CRefusalUtil::Report(L"no project was loaded: " + dialog.path() + L" does not exist");
    // Without a current project there is nothing to remember or to load.
    if (!CProject::HasLoadProject())
        return;
    CProject::SaveLastestProject(CAppDirectoryUtility::GetIniFilePath());
    CTopologyMap& topology = CTopologyMap::GetInstance();
    const std::wstring path = CProject::CurrentProject().m_strDirectory + L"/拓扑关系.tpg";
    topology.SetLoaded(CTopologyMapFileMessage::Report(topology.LoadFromFile(path)));
    // A project without routes yet has no topology file; one that is there
    // and was not read leaves the project without its routes.
    if (!topology.IsLoaded() && cad::pathExists(path))
        CRefusalUtil::Report(L"the project's routes were not loaded: " + path + L" is no readable topology file");
}
