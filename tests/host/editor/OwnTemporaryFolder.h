#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// Makes a folder the process's temporary folder (TMPDIR) while it lives, and
// gives back the one before: the automatic-save folder, the fresh folders
// beside it and what the host writes there are the test's own, never the
// user's kept work, whoever runs the test and however.
class OwnTemporaryFolder {
public:
    explicit OwnTemporaryFolder(const std::filesystem::path& folder)
    {
        const char* previous = std::getenv("TMPDIR");
        hadOne_ = previous != nullptr;
        previous_ = previous ? previous : "";
        std::filesystem::create_directories(folder);
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    ~OwnTemporaryFolder()
    {
        if (hadOne_)
            ::setenv("TMPDIR", previous_.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    OwnTemporaryFolder(const OwnTemporaryFolder&) = delete;
    OwnTemporaryFolder& operator=(const OwnTemporaryFolder&) = delete;

private:
    bool hadOne_ = false;
    std::string previous_;
};
