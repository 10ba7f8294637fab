#pragma once

#include "host/CadApi.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace cad {

// A file that may say what the host runs (the module list, a module, the
// alias file): only the user, root and the owner of the running program
// (whose code runs anyway) can change it. The file must belong to one of
// them and be closed to others' writes (its group may write when that
// group is the user's own private group); so must every folder above it,
// except that a folder with the sticky bit may be open to all (no one there
// can remove or rename what is not theirs). Another user's link in such a
// folder is not followed (SharedFolderLinks), wherever on the path it is.
//
// The file is opened once and checked through its descriptor, and every
// folder on its path without links, and every folder that holds a link on
// the way to it, is checked after that: what is read through it, or loaded
// by its path, is the file that was checked, since no one else may put
// another file or link on that way.
class CAD_API TrustedFile {
public:
    // Nothing, with the reason ("it belongs to another user", "others may
    // write the folder /shared"), when the file may not be taken or cannot
    // be looked at.
    static std::optional<TrustedFile> open(const std::filesystem::path& file, std::wstring& reason);

    TrustedFile(TrustedFile&& other) noexcept;
    TrustedFile& operator=(TrustedFile&& other) noexcept;
    TrustedFile(const TrustedFile&) = delete;
    TrustedFile& operator=(const TrustedFile&) = delete;
    ~TrustedFile();

    // The path as given, made absolute: its links stay, so that a module
    // loaded by it knows the folder it was asked for from (a module linked
    // into an application folder serves that folder). Up to its last ".."
    // it is the folder checked (SharedFolderLinks::Followed::named), so
    // that what is loaded by this path is the file checked.
    const std::filesystem::path& path() const { return path_; }
    // The whole file through the descriptor checked; false when it holds
    // more than maxBytes or cannot be read.
    bool read(std::string& bytes, std::size_t maxBytes) const;

private:
    TrustedFile(std::filesystem::path path, int fd) : path_(std::move(path)), fd_(fd) {}

    std::filesystem::path path_;
    int fd_ = -1;
};

// Whether TrustedFile::open takes the file.
CAD_API bool isTrustedFile(const std::filesystem::path& file, std::wstring& reason);

} // namespace cad
