#pragma once

#include "host/CadApi.h"

#include <filesystem>
#include <optional>
#include <string>

namespace cad {

// A folder only its user may enter, for files that no one else may read or
// replace although their parent is shared (the temporary folder), held
// open: what is looked at through its descriptor is the folder that was
// checked, whatever is renamed or linked at its name meanwhile.
class CAD_API PrivateFolder {
public:
    // The folder at path: one that is missing is made 0700; one that is
    // there must be a folder, not a link, owned by this user, and is
    // narrowed to 0700. Nothing, with the reason, when it cannot be had.
    static std::optional<PrivateFolder> make(const std::filesystem::path& path, std::wstring& error);
    // The same for a folder that is there already: a missing one is refused.
    static std::optional<PrivateFolder> open(const std::filesystem::path& path, std::wstring& error);
    // A new folder named prefix and six characters that no other had
    // (0700), for when the usual one is refused.
    static std::optional<PrivateFolder> makeFresh(const std::filesystem::path& prefix, std::wstring& error);

    PrivateFolder(PrivateFolder&& other) noexcept;
    PrivateFolder& operator=(PrivateFolder&& other) noexcept;
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    ~PrivateFolder();

    const std::filesystem::path& path() const { return path_; }

    // Removes the temporaries ("FILE.tmp<pid>[.<n>]", regular files) that
    // writes through AtomicFile left when their process ended half-way,
    // through the folder's descriptor; those of running processes stay.
    void removeStaleTemporaries() const;

private:
    PrivateFolder(std::filesystem::path path, int fd);

    std::filesystem::path path_;
    int fd_ = -1;
};

// PrivateFolder::make, for a caller that needs the folder only checked.
CAD_API bool makePrivateFolder(const std::filesystem::path& folder, std::wstring& error);

} // namespace cad
