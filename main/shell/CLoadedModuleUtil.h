#pragma once

#include <string>

// Whether a module of the given file name ("OstrelWeakCurrentPlane_x64.so")
// is among the host's loaded modules, letter case aside. No step of the
// module asks yet; it is kept for the commands that depend on another module.
class CLoadedModuleUtil {
public:
    static bool IsLoaded(const std::wstring& fileName);
};
