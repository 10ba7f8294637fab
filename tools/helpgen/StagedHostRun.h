#pragma once

#include <filesystem>
#include <string>

// The staged host run as a user starts it (in the release folder Sys18 of
// an application folder, loading the modules its acad.rx names) on a
// script, in a scratch copy of the application folder: what the modules
// write beside themselves at start-up never lands in the staged folder,
// nor the registry in the user's home. Programs and modules are linked
// into the copy, everything else copied; the copy is removed afterwards.
class StagedHostRun {
public:
    // The host's standard output; throws when it cannot be run or fails.
    static std::string output(const std::filesystem::path& appFolder, const std::string& script);

private:
    static void mirror(const std::filesystem::path& from, const std::filesystem::path& to);
    static std::string quoted(const std::string& path);
};
