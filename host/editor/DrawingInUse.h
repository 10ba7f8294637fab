#pragma once

#include "host/CadApi.h"
#include "host/editor/DrawingLockNote.h"

#include <memory>
#include <optional>
#include <string>

namespace cad {

class Document;

// Two sessions on one drawing. The session that opens a drawing leaves a
// lock note beside it (DrawingLockNote); a second session is told who has
// it as it opens the drawing: a person is asked whether to open it
// read-only, a script goes on and says so on standard error. A session that
// can leave no note where one stands is told so likewise. A save replaces
// the drawing's own file only when it is still the file the session read or
// last wrote, or when the question "PATH 在打开或上次保存之后已被改动。" is
// answered 是; a drawing opened read-only is saved under another name only.
// A save onto another drawing's file asks as the save dialog does
// ("PATH 已存在。"), naming the live session that has that file open.
class CAD_API DrawingInUse {
public:
    // Whether a person is asked at open; a script is not (the default).
    static bool isAsking();
    static void setAsking(bool on);

    struct Opening {
        std::unique_ptr<DrawingLockNote> note;
        bool readOnly = false;
    };
    // As the drawing at path (full, resolved) opens: the note taken, or who
    // holds the drawing told, and whether it opens read-only.
    static Opening open(const std::wstring& path);
    // The question asked at open when another session holds the drawing.
    static std::wstring inUseQuestion(const std::wstring& path, const DrawingLockNote::Holder& holder);

    // Whether the document may be saved to target (full, resolved); false
    // with the reason ("PATH: it changed on disk since it was opened or last
    // saved") when the file is its own and is open read-only, or changed
    // on disk and the question was not answered 是; or when it is another
    // file, not one this session saved the document to and left as it is,
    // and the question whether to replace it was not answered 是.
    static bool mayReplace(const Document& doc, const std::wstring& target, std::wstring& reason);
    // The question before a save replaces the drawing's own file that
    // changed on disk, naming the live session whose note stands beside it.
    static std::wstring changedQuestion(const std::wstring& path, const std::optional<DrawingLockNote::Holder>& holder);
    // The question before another file is replaced (path: the file itself,
    // a link followed), naming the live session that has it open.
    static std::wstring replaceQuestion(const std::wstring& path, const std::optional<DrawingLockNote::Holder>& holder);
    // After the document was saved to its file (setFileName done): the file
    // as written is the one this session last wrote; a drawing saved under a
    // new name is that file, no longer read-only, its note moved there.
    static void saved(Document& doc, bool newName);
    // The document's database was written to a file, by the host or a
    // module (Database::saveAs); when that is the document's own file, it
    // is the one this session last wrote.
    static void databaseWritten(Document& doc);

private:
    static bool mayReplaceOther(const Document& doc, const std::wstring& target, std::wstring& reason);
    // A person is told, a script says so on standard error, that no note
    // could be left beside the drawing (why: DrawingLockNote::take's blocked).
    static void tellNoNote(const std::wstring& path, const std::wstring& why);
};

} // namespace cad
