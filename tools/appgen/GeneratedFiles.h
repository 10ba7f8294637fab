#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The application folder being filled and the files written into it, in
// the order they were written: the contact sheet shows every drawing of
// the block library from this list.
class GeneratedFiles {
public:
    explicit GeneratedFiles(std::filesystem::path appFolder) : app_(std::move(appFolder)) {}

    const std::filesystem::path& appFolder() const { return app_; }
    // The full path of a file given relative to the application folder, as
    // given: no part of it is matched against existing names.
    std::filesystem::path fsPathOf(const std::wstring& relative) const;
    std::wstring pathOf(const std::wstring& relative) const;
    void record(const std::wstring& relative) { files_.push_back(relative); }
    const std::vector<std::wstring>& files() const { return files_; }

private:
    std::filesystem::path app_;
    std::vector<std::wstring> files_;
};
