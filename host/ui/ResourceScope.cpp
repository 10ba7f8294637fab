/*
 * Pushes a module's name onto the shared resource stack when constructed and pops the top one when
 * destroyed, so scopes must nest.
 */
#include "host/ui/ResourceScope.h"

#include "host/ui/Resources.h"

#include <filesystem>

namespace cad {

ResourceScope::ResourceScope(const std::wstring& module) { Resources::instance().push(module); }

ResourceScope::~ResourceScope() { Resources::instance().pop(); }

std::wstring ResourceScope::resourceNameOf(const std::wstring& moduleFile)
{
    return std::filesystem::path(moduleFile).stem().wstring();
}

} // namespace cad
