#pragma once

#include "host/CadApi.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace cad {

// Replaces a whole file through a temporary file "<name>.tmp<pid>.<n>"
// beside it, so that a failed or killed write never leaves a half-written
// file. The temporary is made new (O_EXCL | O_NOFOLLOW) under a name no one
// can foretell and only its owner may use it until it takes the file's
// place, so nothing planted under its name redirects the write or stops it.
// Every write removes the temporaries of the same file whose process has
// ended. A symbolic link stays: the file it points to is replaced, and the
// new file keeps the old one's permission bits. Links are followed on the
// whole path as the kernel follows them, except another user's link in a
// folder that everyone may write and that has the sticky bit
// (SharedFolderLinks): that one is refused, naming it, since anyone may
// plant one there to have another file replaced. The folder is then held
// open through names that are no links, so a link put on the path after
// it was followed redirects nothing. A file without any write bit is
// read-only and is refused, whoever runs the program: the rename would
// replace it even where the kernel would refuse to write into it. What is
// not a regular file (a pipe, a device, a socket) is refused too: opening a
// pipe waits for a reader for good, and whoever reads it would get the
// file.
class CAD_API AtomicFile {
public:
    enum class Sharing {
        // As described above: links followed, the previous file's mode kept.
        asBefore,
        // The user's own file (automatic saves): mode 0600, and whatever is
        // in its place (a link, a pipe) is replaced, never followed; links
        // on the way to its folder are followed as above.
        ownerOnly,
    };

    explicit AtomicFile(const std::filesystem::path& path, Sharing sharing = Sharing::asBefore);
    // A file begun and not committed is discarded.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // The file replaced: the absolute path with its symbolic links
    // followed; empty when the links are refused or loop (errorMessage()
    // says so at once).
    const std::filesystem::path& target() const { return target_; }
    // The previous file is renamed to backup before the new one takes its place.
    void keepPreviousAs(const std::filesystem::path& backup) { backup_ = backup; }
    // The file takes its name only where nothing stands at it when it is
    // committed (not even a link), or the commit fails and nameTaken()
    // says so: for a writer that looks for a free name, which no other
    // writer may take meanwhile.
    void claimFreeName() { claimFreeName_ = true; }
    bool nameTaken() const { return nameTaken_; }

    // False when the file could not be replaced; errorMessage() tells
    // why ("file is read-only", "cannot write (No space left on device)",
    // "the link /tmp/a.dxf belongs to another user in a folder everyone may
    // write; it is not followed").
    bool write(std::string_view bytes);
    // The same piece by piece: begin(), append() as often as needed, then
    // commit(), which puts the file in place. A failed step discards the
    // file; later steps then fail too.
    bool begin();
    bool append(std::string_view bytes);
    bool commit();
    // Between begin() and commit(): a name that reaches the file being
    // written itself (through /proc/self/fd), for libraries that write to a
    // file they open by name; no name in the file's folder is followed.
    std::filesystem::path openedPath() const;
    const std::wstring& errorMessage() const { return error_; }

    // begin() leaves the temporaries of ended writes alone: for a writer of
    // many files into one folder, which removes them for all its files at
    // once (looking through the folder for each file would take the square
    // of their number).
    void skipCleanup() { cleanup_ = false; }

    // Removes the temporaries that writes of path left behind when their
    // process ended half-way; those of a running process are kept. Nothing
    // is removed beyond a link that a write would refuse.
    static void removeStaleTemporaries(const std::filesystem::path& path);
    // The same for the files of a folder with the given names.
    static void removeStaleTemporaries(const std::filesystem::path& folder, const std::set<std::string>& names);
    // The process whose write left a temporary of this name, when that
    // process has ended; 0 for a running writer or any other name.
    static int endedWriterOf(std::string_view entry);

private:
    bool fail(const std::wstring& what, int error);
    bool openFolder();
    bool mayReplace(unsigned previousMode);
    bool createTemporary(std::optional<unsigned> mode);
    bool putInPlace();
    bool claimName();
    void discard();

    std::filesystem::path target_;
    std::filesystem::path backup_;
    // The temporary's name in the folder.
    std::string temporary_;
    Sharing sharing_;
    // Why the path's links lead to no file that may be replaced.
    std::wstring refusal_;
    std::wstring error_;
    int fd_ = -1;
    // The target's folder, reached through names that are no links.
    int folderFd_ = -1;
    bool replacing_ = false;
    bool cleanup_ = true;
    bool claimFreeName_ = false;
    bool nameTaken_ = false;
};

// Writes a whole file through AtomicFile; the reason of a failure is dropped.
CAD_API bool writeFileAtomically(const std::wstring& path, std::string_view bytes);

} // namespace cad
