#include "common/base/CProject.h"

#include "common/base/CIniFile.h"
#include "common/base/CStringUtil.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"
#include "host/platform/Path.h"
#include "host/platform/TextCase.h"

#include <algorithm>
#include <initializer_list>

namespace {

const wchar_t* const kSection = L"Project";
const wchar_t* const kKey = L"LastestProject";

// The file name before its last '.'; a name without one is kept whole.
std::wstring WithoutExtension(const std::wstring& fileName)
{
    return fileName.substr(0, fileName.rfind(L'.'));
}

bool AnyExists(const std::wstring& folder, std::initializer_list<const wchar_t*> names)
{
    return std::any_of(names.begin(), names.end(),
                       [&](const wchar_t* name) { return cad::pathExists(folder + L"/" + name); });
}

} // namespace

CProject::~CProject() = default;

bool CProject::IsNull() const
{
    return m_strName.empty();
}

std::wstring CProject::GetProjectFullPath() const
{
    return m_strDirectory + L"/" + m_strName + L".prj";
}

CProject& CProject::CurrentProject()
{
    static CProject current;
    return current;
}

bool CProject::HasLoadProject()
{
    return !CurrentProject().IsNull();
}

bool CProject::LoadProject(const std::wstring& path)
{
    if (!cad::pathExists(path))
        return false;
    std::wstring folder, fileName;
    if (!CStringUtil::GetFileName(path, folder, fileName)) {
        folder = cad::currentDirectory();
        fileName = path;
    }
    LoadProject(folder, fileName);
    cad::printToCommandLine(cad::format(L"\n成功加载工程\"%s\"", path.c_str()));
    return true;
}

bool CProject::LoadProject(const std::wstring& folder, const std::wstring& fileName)
{
    CProject& current = CurrentProject();
    current.m_strDirectory = folder;
    current.m_strName = WithoutExtension(fileName);
    return true;
}

bool CProject::SaveLastestProject(const std::wstring& iniPath)
{
    return CIniFile(iniPath).SetValueOfKey(kSection, kKey, CurrentProject().GetProjectFullPath());
}

bool CProject::GetLastestProject(const std::wstring& iniPath, std::wstring& path)
{
    return CIniFile(iniPath).GetValueOfKey(kSection, kKey, path, 1000);
}

bool CProject::LoadLastestProject(const std::wstring& iniPath)
{
    std::wstring path;
    return GetLastestProject(iniPath, path) && LoadProject(path);
}

bool CProject::RawDemExist()
{
    return HasLoadProject() && AnyExists(CurrentProject().m_strDirectory, {L"原地面.tin", L"原地面.grd"});
}

bool CProject::DesignDemExist()
{
    return HasLoadProject() &&
           AnyExists(CurrentProject().m_strDirectory, {L"地势面.srf", L"地势面.tin", L"地势面.grd"});
}

bool CProject::GetDemFileList(std::vector<std::wstring>& names)
{
    if (!HasLoadProject())
        return false;
    for (const auto& file : cad::findFiles(CurrentProject().m_strDirectory, L"*")) {
        const std::wstring name = file.substr(file.find_last_of(L"\\/") + 1);
        if (cad::endsWithNoCase(name, L".tin") || cad::endsWithNoCase(name, L".grd") ||
            cad::endsWithNoCase(name, L".srf"))
            names.push_back(name);
    }
    return true;
}
