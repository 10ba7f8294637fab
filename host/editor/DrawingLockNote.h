#pragma once

#include "host/CadApi.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace cad {

// The note a session leaves beside a drawing it has open, as CAD programs
// leave one, so that a second session on the same drawing is told who has
// it: "plan.dwl" beside "plan.dxf", a few lines of text (the user, the
// host, when it was opened, the process id and the process's start time
// after boot, which tells the process from a later one given the same id).
// The note is made new in the drawing's folder (O_EXCL, so it is never
// written through a link or over another file); a folder that takes no new
// file simply gets none. It goes when the session lets the drawing go.
//
// A session holds its note open and locked (flock) while it lives, and a
// session that finds a note of an ended session takes that lock before it
// removes the note, and removes it only while the name still holds it: two
// sessions taking over one stale note at once, or a session that ended
// only in another process namespace, never cost a live note. The lock is
// taken through a descriptor open for writing where the user may (a
// network file system locks no other); a lock that cannot be taken at all
// leaves the note, which then counts as a live session's.
class CAD_API DrawingLockNote {
public:
    // Who has a drawing open, as the note says; what a note leaves out
    // (a note of another program names only the user, host and time) is
    // empty or 0.
    struct Holder {
        std::wstring user;
        std::wstring host;
        std::wstring opened;
        // The process as this host's /proc numbers it (the one /proc/self
        // leads to), and its start.
        int pid = 0;
        std::uint64_t started = 0;
        // A random name of the session, which no other session shares
        // (process namespaces give the same ids, even the same starts): in
        // the marks of kept work; notes name none (empty).
        std::string session;

        // The session that wrote the note has ended: it ran on this host,
        // and no process of its id runs, or the one that does started at
        // another time. A note that cannot tell is a live one.
        bool hasEnded() const;
        // The session runs on this host (it has not ended).
        bool runsHere() const;
        // It is this very session (host, process, start, and its random
        // name where it names one).
        bool isThisSession() const;
        // "alice on ws12, process 4711, since 2024-05-01 10:22:33".
        std::wstring describe() const;
    };

    // This session, as its note names it (opened: now), with its random name.
    static Holder thisSession();
    // Who a note's text names: its first five lines, each shown field
    // printable only and cut to 80 characters, numbers that do not read as
    // such 0.
    static Holder holderIn(std::string_view text);

    // The note of a drawing; empty when the drawing's own name is that of
    // a note.
    static std::filesystem::path pathOf(const std::filesystem::path& drawing);
    // Takes the note for this session. Nothing is taken when another
    // session holds the drawing (heldBy then says who), when the folder
    // takes no new file (it cannot be written), or when the name holds what
    // is neither a live session's note nor removable: an ended session's
    // note that may not be removed (another user's, in a folder with the
    // sticky bit), or no note at all (a link, a folder); blocked then says
    // so, since later sessions will not be told of this one. A note left
    // by an ended session is replaced.
    static std::unique_ptr<DrawingLockNote> take(const std::filesystem::path& drawing,
                                                 std::optional<Holder>& heldBy, std::wstring* blocked = nullptr);
    // The live session whose note stands beside the drawing, if any; the
    // note is only read.
    static std::optional<Holder> liveHolder(const std::filesystem::path& drawing);

    // For tests: runs as a taker has found a note to be an ended session's
    // (judged), and again once it holds that note's lock and saw the name
    // still hold it (removing), so that another taker can be run between
    // the steps.
    enum class Step { judged, removing };
    static void setStepHook(std::function<void(Step)> hook);

    // Removes the note, when the file at its name is still the one made.
    ~DrawingLockNote();
    DrawingLockNote(const DrawingLockNote&) = delete;
    DrawingLockNote& operator=(const DrawingLockNote&) = delete;

private:
    DrawingLockNote(int folder, int note, std::string name, std::uint64_t device, std::uint64_t inode);
    // The note made new at the name (made: its descriptor, closed here),
    // written whole; nothing, and the note gone, when it could not be.
    static std::unique_ptr<DrawingLockNote> written(int folder, int made, const std::string& name);

    // The drawing's folder, held open so that the note goes from where it
    // was made, whatever happens to the folder's name meanwhile.
    int folder_;
    // The note itself, open and locked while the session holds it.
    int note_;
    std::string name_;
    std::uint64_t device_;
    std::uint64_t inode_;
};

} // namespace cad
