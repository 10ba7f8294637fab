/*
 * Runs the host's choosers and hands the choice on through the output parameters. Both ways of
 * opening one file go through RunOpenDialog, while saving and multiple selection set up dialogs of
 * their own, with the filter from MakeFilter. On cancel a single path stays as it was, but
 * SelectFilesToOpen empties its list before it asks. SelectDwgFiles opens the list dialog instead,
 * whose add button comes back to SelectFilesToOpen.
 */
#include "common/base/CSelectFileFolderUtil.h"

#include "common/base/CSelectMultiDwgDlg.h"
#include "common/base/CStringUtil.h"
#include "host/ui/ResourceScope.h"
#include "host/platform/Format.h"
#include "host/ui/FileDialog.h"
#include "host/ui/FolderDialog.h"

namespace {

// The characters the chooser's name buffer holds for multiple selections.
constexpr size_t kMultipleSelectionBuffer = 6000;

// The buffer the chosen names take: the path and two terminators for one
// file; the folder, then each name, each with its terminator, and a last
// terminator for several.
size_t SelectionBufferLength(const std::vector<std::wstring>& paths)
{
    // The list must hold at least one path, since its front is read at once.
    if (paths.size() == 1)
        return paths.front().size() + 2;
    std::wstring folder, name;
    CStringUtil::GetFileName(paths.front(), folder, name);
    // The folder comes from the first path and is counted once for all. For /d/a.dwg and /d/bc.dwg
    // this starts with 2 + 2 = 4, then adds 6 and 7, which makes 17.
    size_t length = folder.size() + 2;
    for (const std::wstring& path : paths) {
        CStringUtil::GetFileName(path, folder, name);
        length += name.size() + 1;
    }
    return length;
}

} // namespace

CSelectFileFolderUtil::CSelectFileFolderUtil() = default;

CSelectFileFolderUtil::~CSelectFileFolderUtil() = default;

// Labels and patterns alternate, and the double bar ends the list. The extension comes without its
// dot: dwg gives *.dwg, followed by the entry for all files.
std::wstring CSelectFileFolderUtil::MakeFilter(const std::wstring& strDescription, const std::wstring& strExtension)
{
    return cad::format(L"%s(*.%s)|*.%s", strDescription.c_str(), strExtension.c_str(), strExtension.c_str()) +
           L"|所有文件(*.*)|*.*||";
}

bool CSelectFileFolderUtil::RunOpenDialog(const std::wstring& strFilter, const std::wstring& strExtension,
                                          std::wstring& strPath)
{
    cad::FileDialog dialog(cad::FileDialog::Mode::open, strFilter, strExtension);
    if (!dialog.run())
        return false;
    strPath = dialog.path();
    return true;
}

bool CSelectFileFolderUtil::SelectFileToOpen(const std::wstring& strDescription, const std::wstring& strExtension,
                                             std::wstring& strPath)
{
    return RunOpenDialog(MakeFilter(strDescription, strExtension), strExtension, strPath);
}

bool CSelectFileFolderUtil::SelectFileToOpen(const std::wstring& strFilter, std::wstring& strPath)
{
    // The caller's filter already carries the patterns, so the extension is left empty.
    return RunOpenDialog(strFilter, std::wstring(), strPath);
}

bool CSelectFileFolderUtil::GetSavePosition(const std::wstring& strDescription, const std::wstring& strExtension,
                                            const std::wstring& strDefaultFileName, std::wstring& strPath,
                                            bool* pbKept)
{
    cad::FileDialog dialog(cad::FileDialog::Mode::save, MakeFilter(strDescription, strExtension), strExtension,
                           strDefaultFileName);
    dialog.setOverwritePrompt(true);
    const bool bChosen = dialog.run();
    // Reported before the cancel test, so the caller gets the flag on both outcomes; strPath
    // changes only on success.
    if (pbKept)
        *pbKept = dialog.keptFile();
    if (!bChosen)
        return false;
    strPath = dialog.path();
    return true;
}

bool CSelectFileFolderUtil::SelectFilesToOpen(const std::wstring& strDescription, const std::wstring& strExtension,
                                              std::vector<std::wstring>& paths)
{
    paths.clear();
    cad::FileDialog dialog(cad::FileDialog::Mode::openMultiple, MakeFilter(strDescription, strExtension), strExtension);
    // The paths are measured only after a confirmed run. A selection that is too long leaves the
    // caller's list empty, just as a cancel does.
    if (!dialog.run() || SelectionBufferLength(dialog.paths()) > kMultipleSelectionBuffer)
        return false;
    paths = dialog.paths();
    return true;
}

bool CSelectFileFolderUtil::SelectFolder(cad::Dialog*, std::wstring& strFolder)
{
    const auto chosen = cad::FolderDialog::choose(L"选择文件夹");
    if (!chosen)
        return false;
    strFolder = *chosen;
    // Callers can append a file name directly: /d/x becomes /d/x/, while a folder that already
    // ends in the separator does not get a second one.
    if (strFolder.empty() || strFolder.back() != L'/')
        strFolder += L'/';
    return true;
}

bool CSelectFileFolderUtil::SelectDwgFiles(std::vector<std::wstring>& files)
{
    cad::ResourceScope resources(cad::thisModuleResources());
    CSelectMultiDwgDlg dialog;
    if (dialog.doModal() != cad::Dialog::kOk)
        return false;
    dialog.GetDwgFiles(files);
    return true;
}
