#include "host/editor/CodeOwner.h"

#include <dlfcn.h>

namespace cad {

const void* CodeOwner::ofAddress(const void* address)
{
    Dl_info info{};
    if (!address || !dladdr(address, &info))
        return nullptr;
    return info.dli_fbase;
}

const void* CodeOwner::ofObject(const void* polymorphicObject)
{
    if (!polymorphicObject)
        return nullptr;
    // The first word of a polymorphic object points into its class's table.
    return ofAddress(*static_cast<const void* const*>(polymorphicObject));
}

} // namespace cad
