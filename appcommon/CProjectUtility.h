#pragma once

#include <string>
#include <vector>

// The files of the current project, as its folder's FileList.txt lists
// them: one path per line relative to the project folder, the list ending
// at the first empty line. The list is read, never written.
class CProjectUtility {
public:
    CProjectUtility() = default;
    virtual ~CProjectUtility();

    // The listed paths as written, or made absolute against the project
    // folder (a line that cannot be made so stays as written). Empty
    // without a project or a readable list.
    static void GetFileList(std::vector<std::wstring>& files, bool relative);
    // Whether the file, named relative to the project folder as the host
    // opens it, is a line of the list; lines are compared with their "\"
    // as "/" and ".dwg" as ".dxf", otherwise exactly.
    static bool IsFileInProject(const std::wstring& path);
};
