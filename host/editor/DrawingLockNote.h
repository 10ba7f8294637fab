#pragma once

#include "host/CadApi.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace cad {

// The note a session leaves beside a drawing it has open, as CAD programs
// leave one, so that a second session on the same drawing is told who has
// it: "plan.dwl" beside "plan.dxf", a few lines of text (the user, the
// host, when it was opened, the process id and the process's start time
// after boot, which tells the process from a later one given the same id).
// The note is made new in the drawing's folder (O_EXCL, so it is never
// written through a link or over another file); a folder that takes no new
// file simply gets none. It goes when the session lets the drawing go.
class CAD_API DrawingLockNote {
public:
    // Who has a drawing open, as the note says; what a note leaves out
    // (a note of another program names only the user, host and time) is
    // empty or 0.
    struct Holder {
        std::wstring user;
        std::wstring host;
        std::wstring opened;
        int pid = 0;
        std::uint64_t started = 0;

        // The session that wrote the note has ended: it ran on this host,
        // and no process of its id runs, or the one that does started at
        // another time. A note that cannot tell is a live one.
        bool hasEnded() const;
        // "alice on ws12, process 4711, since 2024-05-01 10:22:33".
        std::wstring describe() const;
    };

    // The note of a drawing; empty when the drawing's own name is that of
    // a note.
    static std::filesystem::path pathOf(const std::filesystem::path& drawing);
    // Takes the note for this session. Nothing is taken when another
    // session holds the drawing (heldBy then says who), or when the folder
    // takes no note (it cannot be written, or the name holds something
    // that is no note: a link, a folder); a note left by an ended session
    // is replaced.
    static std::unique_ptr<DrawingLockNote> take(const std::filesystem::path& drawing,
                                                 std::optional<Holder>& heldBy);

    // Removes the note, when the file at its name is still the one made.
    ~DrawingLockNote();
    DrawingLockNote(const DrawingLockNote&) = delete;
    DrawingLockNote& operator=(const DrawingLockNote&) = delete;

private:
    DrawingLockNote(int folder, std::string name, std::uint64_t device, std::uint64_t inode);

    // The drawing's folder, held open so that the note goes from where it
    // was made, whatever happens to the folder's name meanwhile.
    int folder_;
    std::string name_;
    std::uint64_t device_;
    std::uint64_t inode_;
};

} // namespace cad
