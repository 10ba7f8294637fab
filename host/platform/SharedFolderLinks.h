#pragma once

#include "host/CadApi.h"

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace cad {

// Symbolic links on a path, followed as the kernel follows them during its
// walk, with the rule of its guard of folders that everyone may write and
// that have the sticky bit (fs.protected_symlinks): there only a link of
// the user's own or of the folder's owner is followed, since anyone may
// plant a link there to have another user's file written or a module of
// theirs run. The guard may be off on a machine; the rule stands here
// whatever the machine says, for every link on the path, not only the last
// name: a link "team" planted in /shared makes /shared/team/notes.dxf name
// a file anywhere.
class CAD_API SharedFolderLinks {
public:
    struct Followed {
        // Absolute, without links, "." or ".."; empty when refused.
        std::filesystem::path path;
        // Why not: "the link /shared/team belongs to another user in a
        // folder everyone may write; it is not followed", or, for links in a
        // loop, the system's text of error.
        std::wstring refusal;
        // ELOOP for links in a loop, else 0.
        int error = 0;
        // The folders (without links) that held a link followed: whoever
        // may change them may lead the path elsewhere.
        std::vector<std::filesystem::path> linkFolders = {};
        // The path as given, made absolute, for whoever opens it by name:
        // its links stay (a module knows the folder it was asked for from),
        // but up to its last ".." it is the folder this walk reached there.
        // The kernel would walk the names before a ".." again, and the
        // folder it then leaves may by then be another user's link: the
        // file opened would not be the file walked to. Empty when refused.
        std::filesystem::path named = {};
    };

    // The path with every link on it followed; what is missing from some
    // name on stays as written (a file still to be made, behind a dangling
    // link too).
    static Followed follow(const std::filesystem::path& path);
    // The same for the path's folder; its last name is kept as it is, link
    // or not (a file that replaces whatever stands at its name).
    static Followed followFolder(const std::filesystem::path& path);
    // Whether a link owned by linkOwner, in the folder, may be followed.
    static bool mayFollow(const std::filesystem::path& folder, uid_t linkOwner);
};

} // namespace cad
