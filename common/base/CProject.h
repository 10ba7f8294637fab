#pragma once

#include "common/VrelCommonLibExport.h"

#include <string>
#include <vector>

// A project: a folder holding the project file <name>.prj with the project's
// shared files. The library keeps one current project for the whole process.
class VRELCOMMONLIB_API CProject {
public:
    CProject() = default;
    virtual ~CProject();

    bool IsNull() const;
    // m_strDirectory/m_strName.prj
    std::wstring GetProjectFullPath() const;

    static CProject& CurrentProject();
    static bool HasLoadProject();
    // Makes the project file's project current and says so on the command
    // line; false when the file does not exist.
    static bool LoadProject(const std::wstring& path);
    static bool LoadProject(const std::wstring& folder, const std::wstring& fileName);
    // [Project] LastestProject of the INI file holds the current project's file.
    static bool SaveLastestProject(const std::wstring& iniPath);
    static bool GetLastestProject(const std::wstring& iniPath, std::wstring& path);
    static bool LoadLastestProject(const std::wstring& iniPath);
    // Whether the project folder holds the existing-ground or the terrain
    // surface model files.
    static bool RawDemExist();
    static bool DesignDemExist();
    // Appends the names of the project folder's .tin, .grd and .srf files.
    static bool GetDemFileList(std::vector<std::wstring>& names);

    std::wstring m_strName;
    std::wstring m_strDirectory;
};
