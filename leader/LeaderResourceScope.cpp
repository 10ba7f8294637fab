/*
 * Takes the resource name from the module's own file at run time, so a renamed file changes it
 * too.
 */
#include "leader/LeaderResourceScope.h"

#include "common/base/CAppDirectoryUtil.h"
#include "common/base/CDirectoryUtil.h"

LeaderResourceScope::LeaderResourceScope() : cad::ResourceScope(ModuleName()) {}

std::wstring LeaderResourceScope::ModuleName()
{
    return CDirectoryUtil::GetFileName(CAppDirectoryUtil::GetCurrentFullName(ThisModuleInstance()), false);
}
