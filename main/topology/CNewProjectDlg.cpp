/*
 * Gathers a project name and location, and on OK writes the project file and makes the project
 * current. updateData(false) fills the controls from the members when the dialog opens, and
 * updateData(true) reads them back in onOK. The view mode must be set before the dialog opens,
 * since onInitDialog chooses by it what to show and disable. onOK checks the input, then makes the
 * folder, then the file, and changes the shared CProject and CTopologyMap state last.
 */
#include "main/topology/CNewProjectDlg.h"

#include "main/topology/CTopologyMap.h"

#include "appcommon/CAppDirectoryUtility.h"

#include "common/base/CProject.h"
#include "common/base/CRefusalUtil.h"

#include "host/platform/AtomicFile.h"
#include "host/platform/CodePage.h"
#include "host/platform/Path.h"
#include "host/ui/DataExchange.h"
#include "host/ui/FolderDialog.h"
#include "host/ui/MessageBox.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

constexpr int kProjectNameEdit = 235;
constexpr int kProjectLocationEdit = 217;
constexpr int kChooseFolderButton = 3;
constexpr int kCreateFolderCheck = 165;

// Where a new project goes unless the user says otherwise: the user's home
// folder, as there is no system drive to start from.
std::wstring DefaultProjectLocation()
{
    // An unset or empty HOME falls back to the current directory.
    const char* szHome = std::getenv("HOME");
    return szHome && *szHome ? cad::fromUtf8(szHome) : cad::currentDirectory();
}

// A name with a folder separator would put the project file somewhere else
// than the folder shown: the file system cannot hold it as a file name.
bool ProjectNameIsFileName(const std::wstring& strName)
{
    // An empty name passes here, as onOK turns it away beforehand; "a/b", "." and ".." fail.
    return strName.find_first_of(L"/\\") == std::wstring::npos && strName != L"." && strName != L"..";
}

} // namespace

CNewProjectDlg::CNewProjectDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bindClicked(kChooseFolderButton, [this] { OnChooseFolder(); });
}

CNewProjectDlg::~CNewProjectDlg() = default;

bool CNewProjectDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    if (m_nViewMode) {
        const CProject& project = CProject::CurrentProject();
        m_strName = project.m_strName;
        m_strLocation = project.m_strDirectory;
        for (const int nId : {kProjectNameEdit, kProjectLocationEdit, kChooseFolderButton, kCreateFolderCheck})
            enableItem(nId, false);
    } else {
        m_strLocation = DefaultProjectLocation();
    }
    updateData(false);
    return true;
}

void CNewProjectDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.text(kProjectNameEdit, m_strName);
    dx.text(kProjectLocationEdit, m_strLocation);
    dx.check(kCreateFolderCheck, m_nCreateFolder);
}

void CNewProjectDlg::OnChooseFolder()
{
    const std::optional<std::wstring> folder = cad::FolderDialog::choose(L"选择文件夹", itemText(kProjectLocationEdit));
    // A cancelled choice leaves the edit as it was; m_strLocation follows only when onOK reads the
    // controls.
    if (folder)
        setItemText(kProjectLocationEdit, *folder);
}

bool CNewProjectDlg::MakeProjectFolder(std::wstring& strFolder) const
{
    strFolder = m_strLocation;
    // Without a folder of its own the project uses the location as typed, without a test here that
    // it exists.
    if (!m_nCreateFolder)
        return true;
    strFolder = m_strLocation + L"/" + m_strName;
    std::error_code error;
    if (ProjectNameIsFileName(m_strName)) {
        const std::filesystem::path folder = cad::fsPath(strFolder);
        // is_directory goes first because create_directory returns false for a folder that is
        // already there, which is accepted here. Only the last level is made: for location /a/b
        // and name P, /a/b must exist before /a/b/P can be made.
        if (std::filesystem::is_directory(folder, error) || std::filesystem::create_directory(folder, error))
            return true;
    }
    CRefusalUtil::ShowBox(L"创建工程文件夹失败!", L"no project was made: the folder " + strFolder + L" could not be made");
    return false;
}

void CNewProjectDlg::onOK()
{
    updateData(true);
    if (m_strName.empty()) {
        cad::MessageBox::show(L"工程名称不能为空!");
        return;
    }
    if (m_strLocation.empty()) {
        cad::MessageBox::show(L"未指定有效的工程文件夹位置!");
        return;
    }
    // View mode ends here, before anything is created or made current.
    if (m_nViewMode) {
        endDialog(kOk);
        return;
    }
    std::wstring strFolder;
    if (!MakeProjectFolder(strFolder))
        return;
    // The project file stays empty: its folder and name are the project.
    if (!ProjectNameIsFileName(m_strName) || !cad::writeFileAtomically(strFolder + L"/" + m_strName + L".prj", "")) {
        CRefusalUtil::ShowBox(L"创建工程文件失败!", L"no project was made: its file in " + strFolder +
                                                      L" could not be written");
        return;
    }
    // Reached only with the file written, so every return above leaves the current project as it
    // was.
    CProject& project = CProject::CurrentProject();
    project.m_strDirectory = strFolder;
    project.m_strName = m_strName;
    CProject::SaveLastestProject(CAppDirectoryUtility::GetIniFilePath());
    // No topology file has been read for the new project.
    CTopologyMap::GetInstance().SetLoaded(false);
    endDialog(kOk);
}

bool CNewProjectDlg::onKeepFocus() { return true; }
