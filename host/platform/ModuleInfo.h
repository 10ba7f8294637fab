#pragma once

#include "host/CadApi.h"

#include <string>

namespace cad {

// The full file name of the loaded module (shared library or program) that
// holds the given address; empty when none does.
CAD_API std::wstring moduleFileName(const void* address);

// The file name of the module that calls it: the function has internal
// linkage, so its marker lies in the caller's own module.
static inline std::wstring thisModuleFileName()
{
    static const char marker = 0;
    return moduleFileName(&marker);
}

// The version text of this build of the host and its modules.
CAD_API std::wstring hostVersion();

// The product version of a module file: the build's version for a file that
// exists, empty otherwise (the host's files carry no version resource).
CAD_API std::wstring productVersion(const std::wstring& file);

} // namespace cad
