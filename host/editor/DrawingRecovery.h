#pragma once

#include "host/CadApi.h"

#include <filesystem>
#include <optional>
#include <string>

namespace cad {

// Work kept aside found again. Each automatic save and each copy a session
// keeps when it ends unasked begins with a mark (a DXF comment) naming the
// drawing and the session that wrote it. When a drawing opens and a file of
// the user's own with its mark is newer than the drawing, in the
// automatic-save folder, a fresh folder beside it or the drawing's own
// folder, and the session that wrote it has ended, the person is asked
// whether to open that file instead; a script answers as it answers any
// box, and the default keeps the drawing as it is.
class CAD_API DrawingRecovery {
public:
    // The mark of this session's copies of the drawing (a full path): the
    // text of the comment that opens the file.
    static std::string markOf(const std::wstring& drawing);

    struct Kept {
        std::filesystem::path file;
        // When it was written, local time ("2024-05-01 10:40:12").
        std::wstring written;
    };
    // The newest file that keeps work on the drawing (a full path) and is
    // newer than it, written by a session that has ended.
    static std::optional<Kept> newestFor(const std::wstring& drawing);
    static std::wstring question(const std::wstring& drawing, const Kept& kept);
    // As the drawing opens: the kept file to open instead, when there is one
    // and the answer is yes.
    static std::optional<std::filesystem::path> offer(const std::wstring& drawing);
};

} // namespace cad
