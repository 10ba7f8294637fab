#pragma once

#include "host/CadApi.h"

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
};

} // namespace cad
