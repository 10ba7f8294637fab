/*
 * Both prompts end in the same modal dialog: the folder variant turns the folder's *.dwg files
 * into numbered entries, calls the entry variant and maps the returned id back to the file's path.
 */
#include "common/base/CSelectDwgFileUtil.h"

#include "common/base/CDirectoryUtil.h"
#include "common/base/CFileUtil.h"
#include "common/base/CSelectDwgDlg.h"
#include "host/ui/ResourceScope.h"

#include <algorithm>

CSelectDwgFileUtil::CSelectDwgFileUtil() = default;

CSelectDwgFileUtil::~CSelectDwgFileUtil() = default;

bool CSelectDwgFileUtil::PromptSelectDwgFile(const std::vector<CDwgFileItem>& items, std::int32_t& id,
                                             std::wstring& name)
{
    // Declared before the dialog, so it is in force while the dialog is built and run and ends
    // only after the dialog is destroyed.
    cad::ResourceScope resources(cad::thisModuleResources());
    CSelectDwgDlg dialog;
    dialog.SetDwgFileItems(items);
    return dialog.doModal() == cad::Dialog::kOk && dialog.GetSelection(id, name);
}

bool CSelectDwgFileUtil::PromptSelectDwgFile(const wchar_t* folder, std::wstring& dwgFile)
{
    std::vector<CDwgFileItem> items;
    if (folder && CFileUtil::Exist(folder)) {
        std::vector<std::wstring> files;
        CDirectoryUtil::GetFiles(folder, L"*.dwg", files);
        // Ids count from 1 in the order of files and are unique, so the id alone finds the chosen
        // path again below.
        for (size_t i = 0; i < files.size(); ++i)
            items.emplace_back(static_cast<std::int32_t>(i + 1), files[i], CDirectoryUtil::GetFileName(files[i], false));
    }
    std::int32_t id = 0;
    std::wstring name;
    if (!PromptSelectDwgFile(items, id, name))
        return false;
    const auto selected =
        std::find_if(items.begin(), items.end(), [id](const CDwgFileItem& item) { return item.m_nId == id; });
    if (selected == items.end())
        return false;
    dwgFile = selected->m_strDwgFile;
    return true;
}

