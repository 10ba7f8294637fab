/*
 * Looks up a file name in the host's list of loaded modules, fetched anew on each call, comparing
 * whole names without regard to case.
 */
#include "main/shell/CLoadedModuleUtil.h"

#include "host/editor/DynamicLinker.h"
#include "host/platform/TextCase.h"

#include <algorithm>

bool CLoadedModuleUtil::IsLoaded(const std::wstring& fileName)
{
    const std::vector<std::wstring> loaded = cad::DynamicLinker::instance().loadedModules();
    return std::any_of(loaded.begin(), loaded.end(),
                       [&](const std::wstring& name) { return cad::equalsNoCase(name, fileName); });
}
