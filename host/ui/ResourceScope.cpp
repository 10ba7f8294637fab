#include "host/ui/ResourceScope.h"

#include "host/ui/Resources.h"

namespace cad {

ResourceScope::ResourceScope(const std::wstring& module) { Resources::instance().push(module); }

ResourceScope::~ResourceScope() { Resources::instance().pop(); }

} // namespace cad
