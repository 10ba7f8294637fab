#pragma once

#include "host/CadApi.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace cad {

// Replaces a whole file through a temporary file "<name>.tmp<pid>" beside
// it, so that a failed or killed write never leaves a half-written file.
// Every write removes the temporaries of the same file whose process has
// ended. A symbolic link stays: the file it points to is replaced, and the
// new file keeps the old one's permission bits. A file without any write bit
// is read-only and is refused, whoever runs the program: the rename would
// replace it even where the kernel would refuse to write into it. Devices
// and pipes are written into, since they cannot be replaced.
class CAD_API AtomicFile {
public:
    explicit AtomicFile(const std::filesystem::path& path);

    // The file replaced: the path with its symbolic links followed.
    const std::filesystem::path& target() const { return target_; }
    // The previous file is renamed to backup before the new one takes its place.
    void keepPreviousAs(const std::filesystem::path& backup) { backup_ = backup; }

    // False when the file could not be replaced; errorMessage() tells
    // why ("file is read-only", "cannot write (No space left on device)").
    bool write(std::string_view bytes);
    const std::wstring& errorMessage() const { return error_; }

    // Removes the temporaries that writes of path left behind when their
    // process ended half-way; those of a running process are kept.
    static void removeStaleTemporaries(const std::filesystem::path& path);

private:
    bool fail(const std::wstring& what, int error);
    int createTemporary(const std::filesystem::path& temporary);
    bool fill(int fd, std::string_view bytes, bool sync);
    bool writeInPlace(std::string_view bytes);
    bool putInPlace(const std::filesystem::path& temporary);

    std::filesystem::path target_;
    std::filesystem::path backup_;
    bool linksLoop_ = false;
    std::wstring error_;
    bool replacing_ = false;
    unsigned previousMode_ = 0;
};

// Writes a whole file through AtomicFile; the reason of a failure is dropped.
CAD_API bool writeFileAtomically(const std::wstring& path, std::string_view bytes);

} // namespace cad
