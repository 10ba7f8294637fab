#pragma once

#include "host/CadApi.h"
#include "host/platform/ModuleInfo.h"

#include <string>

namespace cad {

// Makes a module's resources current for its lifetime (the push and pop of
// a module's resource handle). The module is loaded on first use.
class CAD_API ResourceScope {
public:
    explicit ResourceScope(const std::wstring& module);
    ~ResourceScope();
    ResourceScope(const ResourceScope&) = delete;
    ResourceScope& operator=(const ResourceScope&) = delete;

    // The resource name of a module file: its name without folder and
    // extension.
    static std::wstring resourceNameOf(const std::wstring& moduleFile);
};

// The resources of the module that calls it: the function has internal
// linkage, so the module is the caller's own.
static inline std::wstring thisModuleResources()
{
    return ResourceScope::resourceNameOf(thisModuleFileName());
}

} // namespace cad
