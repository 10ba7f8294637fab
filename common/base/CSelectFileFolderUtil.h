#pragma once

#include "common/VrelCommonLibExport.h"

#include <string>
#include <vector>

namespace cad {
class Dialog;
}

// The file and folder choosers every module uses. They give full paths and
// answer false when the user cancels. The typed choosers offer the
// description's files and all files: "数据库备份文件(*.bak)" and "所有文件(*.*)".
class VRELCOMMONLIB_API CSelectFileFolderUtil {
public:
    CSelectFileFolderUtil();
    virtual ~CSelectFileFolderUtil();

    static bool SelectFileToOpen(const std::wstring& strDescription, const std::wstring& strExtension,
                                 std::wstring& strPath);
    // With the caller's own filter ("desc|*.ext|...||").
    static bool SelectFileToOpen(const std::wstring& strFilter, std::wstring& strPath);
    // Asks before an existing file is replaced. False when cancelled or when
    // the file chosen was kept (then *pbKept, when given, is true: a refusal
    // the dialog reported, where a cancel is the user's choice).
    static bool GetSavePosition(const std::wstring& strDescription, const std::wstring& strExtension,
                                const std::wstring& strDefaultFileName, std::wstring& strPath,
                                bool* pbKept = nullptr);
    // The chosen files in the dialog's order; a selection whose names take
    // more than 6000 characters counts as cancelled.
    static bool SelectFilesToOpen(const std::wstring& strDescription, const std::wstring& strExtension,
                                  std::vector<std::wstring>& paths);
    // The chosen folder with a trailing separator.
    static bool SelectFolder(cad::Dialog* pOwner, std::wstring& strFolder);
    // The drawing list the user keeps in the DWG list dialog; on OK the
    // files are replaced by the listed paths, on cancel left unchanged.
    static bool SelectDwgFiles(std::vector<std::wstring>& files);

private:
    static std::wstring MakeFilter(const std::wstring& strDescription, const std::wstring& strExtension);
    static bool RunOpenDialog(const std::wstring& strFilter, const std::wstring& strExtension, std::wstring& strPath);
};
