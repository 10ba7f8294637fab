#pragma once

#include "common/VrelCommonLibExport.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The files beside a drawing that belong to it: the host's lock note
// (X.dwl) and backup (X.bak), and those the modules register while loaded,
// such as the routes (X.tpg) and the record of the rows its BIM exports
// wrote (X.bimrows). Whoever asks which files belong to a drawing, or to
// which drawing a file belongs, asks here.
//
// When the drawing is saved under another name (SAVEAS, SAVE to another
// file, --save, the save of the question before closing) the files a
// module registered go with it. What stands at the new name's files is
// replaced or removed only where it was the file of the drawing the save
// replaced, and then only a plain file of the user's own: never the file
// the save has just written, never a link or the file it leads to, never
// another user's file (a folder everyone may write holds them).
class VRELCOMMONLIB_API CFilesWithDrawing {
public:
    struct Kind {
        // How the command line names such a file ("拓扑关系文件").
        std::wstring name;
        // The file of a drawing file; none where it has none.
        std::function<std::optional<std::wstring>(const std::wstring& drawingFile)> fileOf;
        // The content of the new drawing's file, made from the old one's
        // (a file that names its drawing names the new one); none, with
        // why, for bytes that are no such file. The host's own files have
        // none: the host moves them itself.
        std::function<std::optional<std::string>(std::string bytes, const std::wstring& oldDrawing,
                                                  const std::wstring& newDrawing, std::wstring& why)>
            carry;
        // Whether a file at the new name goes when the drawing saved there
        // has none: routes of another drawing would be taken for its own; a
        // record of the rows written from that name stays.
        bool replacedFileGoes = true;
        // As much as is read of such a file.
        std::uint64_t mostBytes = 0;
        // The Xrecord of the drawing's named-object dictionary that names
        // the content of the file that fits it, for a kind whose file goes
        // back with what the drawing lets go (the routes, computed from the
        // drawing); empty for one that never goes back (the record of BIM
        // rows: the database it names is never undone) and for the host's
        // own files.
        std::wstring stampRecord;
    };

    // A module's kind, from its load to its unload (the kind must live as
    // long): the module's code answers its questions.
    static void Register(const Kind& kind);
    static void Unregister(const Kind& kind);
    // The lock note and the backup first, then the registered kinds.
    static std::vector<const Kind*> Kinds();

    // The kind's file of a drawing file; none where the drawing has none or
    // where it would be the drawing itself (a drawing named plan.tpg has no
    // routes file of its own).
    static std::optional<std::wstring> FileOf(const Kind& kind, const std::wstring& drawingFile);

    // A drawing (a .dxf file, which need not exist) whose file of that kind
    // a path is.
    struct Owner {
        std::wstring drawing;
        const Kind* kind = nullptr;
    };
    static std::vector<Owner> OwnersOf(const std::wstring& path);

    // After the drawing of the file oldDrawing (empty for one never saved)
    // was written to newDrawing, where a file stood before the save when
    // replacedDrawing. The old drawing's file is carried to the new name,
    // and without one a file at the new name is removed (where the kind
    // says so): each only as said above. held: the old file's content as
    // this session holds it in place of the file (a drawing open
    // read-only, whose files the session does not write); none to read the
    // file. False, with the file and the reason on the command line and as
    // a refusal, when the file did not go with the drawing or a file that
    // is not its own stays at its name.
    static bool Follow(const Kind& kind, const std::wstring& oldDrawing, const std::wstring& newDrawing,
                       bool replacedDrawing, const std::string* held = nullptr);
    // Whether this session may replace or remove what stands at the path:
    // a plain file of the user's own, no link; why not otherwise.
    static bool MayReplace(const std::wstring& path, std::wstring& why);
    // Whether this session may write the file at the path (through a link,
    // as the drawing's own files are written): none there, or a file of the
    // user's own; why not otherwise. Written over, another user's file
    // would become the session's, and its owner could no longer replace
    // it in a folder everyone may write.
    static bool MayWrite(const std::wstring& path, std::wstring& why);
    // Whether two names reach one file (or would, once they exist).
    static bool SameFile(const std::wstring& a, const std::wstring& b);
};
