#pragma once

#include "host/CadApi.h"

namespace cad {

// The shared object that holds a piece of code: its load address, which
// tells a module's commands, reactors and handlers apart when it unloads.
class CAD_API CodeOwner {
public:
    // The load address of the object holding the address; null when none.
    static const void* ofAddress(const void* address);
    // Of an object with virtual functions: where its class's table lies.
    static const void* ofObject(const void* polymorphicObject);
    // Of a function.
    template <class F> static const void* ofFunction(F* function)
    {
        return ofAddress(reinterpret_cast<const void*>(function));
    }
};

} // namespace cad
