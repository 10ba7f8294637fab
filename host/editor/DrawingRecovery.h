#pragma once

#include "host/CadApi.h"
#include "host/editor/DrawingFileStamp.h"
#include "host/editor/DrawingLockNote.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cad {

class Document;

// Work kept aside found again. Each automatic save and each copy a session
// keeps when it ends unasked begins with a mark (a DXF comment) naming the
// drawing and the session that wrote it. When a drawing opens and a file of
// the user's own with its mark is newer than the drawing, in the
// automatic-save folder, a fresh folder noted beside it or the drawing's
// own folder, and the session that wrote it has ended, the person is asked
// whether to open that file instead; a script answers as it answers any
// box, and the default keeps the drawing as it is. The mark also says what
// the copy was made from: the version of the drawing's file the session
// had read or last written, and whether it had the drawing open read-only.
// A copy made from an older version than the file holds now (another
// session saved the drawing meanwhile) is offered for what it is, with a
// question of its own, never as the drawing's newer work.
class CAD_API DrawingRecovery {
public:
    // The mark of this session's copies of the document: the text of the
    // comment that opens the file.
    static std::string markOf(const Document& doc);

    // What a mark says: the drawing's path (its bytes), the session that
    // wrote the copy (host, process id and start, its random name), and
    // what the copy was made from.
    struct Mark {
        std::string drawing;
        DrawingLockNote::Holder writer;
        // The version of the drawing's file the writer had read or last
        // written; none for a drawing never saved, and in the marks of
        // earlier hosts, which did not record it.
        std::optional<DrawingFileStamp> madeFrom;
        bool readOnly = false;
    };
    // The mark of a copy written by that session.
    static std::string markOf(const Mark& mark);
    // The mark that opens a file (its first bytes): "999", then the mark's
    // line; none when they are not that.
    static std::optional<Mark> markIn(std::string_view head);

    // The file is a copy this very session wrote (its mark names this
    // host, process and start, and this session's random name; a regular
    // file of the user's own, no link followed): the only file a session's
    // copy may replace or remove.
    static bool isThisSessions(const std::filesystem::path& file);
    // A fresh folder made for kept work when the automatic-save folder was
    // refused: noted in the user's registry, so that the look for kept work
    // finds it without listing the temporary folder.
    static void noteFreshFolder(const std::filesystem::path& folder);

    struct Kept {
        std::filesystem::path file;
        // When it was written, local time ("2024-05-01 10:40:12").
        std::wstring written;
        // Made from an older version of the drawing than its file holds
        // now: madeFrom, which the file no longer is.
        bool older = false;
        std::optional<DrawingFileStamp> madeFrom;
        // Written by a session that had the drawing open read-only.
        bool readOnly = false;
    };
    // The newest file that keeps work on the drawing (a full path) and is
    // newer than it, written by a session that has ended: of those made
    // from the version the file holds (or not saying), else of those made
    // from an older one.
    static std::optional<Kept> newestFor(const std::wstring& drawing);
    static std::wstring question(const std::wstring& drawing, const Kept& kept);
    // The kind a script names the question by (MessageBox::ask): "kept-work",
    // or "old-kept-work" for a copy made from an older version.
    static std::wstring kindOf(const Kept& kept);
    // As the drawing opens: the kept file to open instead, when there is one
    // and the answer is yes. Any other answer is told on the command line
    // where the kept work stays and until when it is offered.
    static std::optional<Kept> offer(const std::wstring& drawing);
};

} // namespace cad
