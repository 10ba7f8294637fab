/*
 * Holds the two shared globals and computes the application folder from the module's own instance
 * and the BIM connection text from the settings file, whose value replaces the default already
 * placed in the string.
 */
#include "main/shell/MainGlobals.h"

#include "appcommon/CAppDirectoryUtility.h"

#include "common/base/CAppDirectoryUtil.h"
#include "common/base/CIniFile.h"

std::wstring g_strBimConnectionString;
bool g_bShowAutoLayingInfo = false;

std::wstring MainApplicationFolder()
{
    return CAppDirectoryUtil::GetParentDirectory(ThisModuleInstance());
}

std::wstring ReadBimConnectionString()
{
    std::wstring text = L"Provider=SQLOLEDB.1;Persist Security Info=True;User ID=sa;Password=;"
                        L"Initial Catalog=Hollin_ComDesignProject;Data Source=127.0.0.1";
    CIniFile(CAppDirectoryUtility::GetIniFilePath()).GetValueOfKey(L"BIMDatabase", L"ConnectionString", text);
    return text;
}
