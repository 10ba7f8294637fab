#include "host/editor/CodeOwner.h"

#include <dlfcn.h>

namespace cad {

const void* CodeOwner::ofAddress(const void* address)
{
    // The loader's table of mapped objects answers at once, where dladdr
    // also looks the nearest symbol up in the object's symbol table (some
    // forty thousand instructions a call, and every command a module
    // registers at start-up asks).
    dl_find_object found{};
    if (!address || _dl_find_object(const_cast<void*>(address), &found) != 0)
        return nullptr;
    return found.dlfo_map_start;
}

const void* CodeOwner::ofObject(const void* polymorphicObject)
{
    if (!polymorphicObject)
        return nullptr;
    // The first word of a polymorphic object points into its class's table.
    return ofAddress(*static_cast<const void* const*>(polymorphicObject));
}

} // namespace cad
