#pragma once

#include "common/VrelCommonLibExport.h"

#include <string>

// Where a module lies: its file, its folder and the application folder, the
// parent of that folder (for a module /opt/app/Sys18/x.so it is /opt/app).
// A module is named by any address inside it, which stands for its instance
// handle: each module passes ThisModuleInstance(). Folder paths have no
// trailing separator; a module in the root folder has the empty text as
// its application folder, so appended names still start at the root.
class VRELCOMMONLIB_API CAppDirectoryUtil {
public:
    CAppDirectoryUtil() = default;
    virtual ~CAppDirectoryUtil();

    static std::wstring GetCurrentFullName(const void* module);
    static std::wstring GetCurrentDirectoryW(const void* module);
    static std::wstring GetParentDirectory(const void* module);
    // The process's current folder, the host's working folder.
    static std::wstring GetAcadCurrentDirectory();
};

// The calling module's instance: the function has internal linkage, so the
// marker lies in the module that calls it.
static inline const void* ThisModuleInstance()
{
    static const char marker = 0;
    return &marker;
}
