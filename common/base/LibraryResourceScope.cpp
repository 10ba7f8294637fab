/*
 * Names the base resource scope after this library's own module file; ModuleName is static because
 * it runs before the base is constructed.
 */
#include "common/base/LibraryResourceScope.h"

#include "common/base/CAppDirectoryUtil.h"
#include "common/base/CDirectoryUtil.h"

LibraryResourceScope::LibraryResourceScope() : cad::ResourceScope(ModuleName()) {}

std::wstring LibraryResourceScope::ModuleName()
{
    return CDirectoryUtil::GetFileName(CAppDirectoryUtil::GetCurrentFullName(ThisModuleInstance()), false);
}
