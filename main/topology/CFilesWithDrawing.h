#pragma once

#include <functional>
#include <optional>
#include <string>

// The files beside a drawing that belong to it: its routes (X.tpg,
// CTopologyMapUtil) and the record of the rows its BIM exports wrote
// (X.bimrows, CBimDrawingRows). When the drawing is saved under another
// name (SAVEAS, SAVE to another file, --save, the save of the question
// before closing) they go with it. What stands at the new name's files is
// replaced or removed only where it was the file of the drawing the save
// replaced, and then only a plain file of the user's own: never the file
// the save has just written, never a link or the file it leads to, never
// another user's file (a folder everyone may write holds them).
class CFilesWithDrawing {
public:
    struct Kind {
        // How the command line names such a file ("拓扑关系文件").
        std::wstring name;
        // The file of a drawing file; none where it has none.
        std::function<std::optional<std::wstring>(const std::wstring& drawingFile)> fileOf;
        // The content of the new drawing's file, made from the old one's
        // file (a file that names its drawing names the new one); none,
        // with why, when the old file cannot be read.
        std::function<std::optional<std::string>(const std::wstring& from, const std::wstring& oldDrawing,
                                                  const std::wstring& newDrawing, std::wstring& why)>
            carry;
        // Whether a file at the new name goes when the drawing saved there
        // has none: routes of another drawing would be taken for its own; a
        // record of the rows written from that name stays.
        bool replacedFileGoes = true;
    };

    // The kind's file of a drawing file; none where the drawing has none or
    // where it would be the drawing itself (a drawing named plan.tpg has no
    // routes file of its own).
    static std::optional<std::wstring> FileOf(const Kind& kind, const std::wstring& drawingFile);
    // After the drawing of the file oldDrawing (empty for one never saved)
    // was written to newDrawing, where a file stood before the save when
    // replacedDrawing. The old drawing's file is carried to the new name,
    // and without one a file at the new name is removed (where the kind
    // says so): each only as said above. False, with the file and the reason on the command line and
    // as a refusal, when the file did not go with the drawing or a file
    // that is not its own stays at its name.
    static bool Follow(const Kind& kind, const std::wstring& oldDrawing, const std::wstring& newDrawing,
                       bool replacedDrawing);
    // Whether this session may replace or remove what stands at the path:
    // a plain file of the user's own, no link; why not otherwise.
    static bool MayReplace(const std::wstring& path, std::wstring& why);
    // Whether two names reach one file (or would, once they exist).
    static bool SameFile(const std::wstring& a, const std::wstring& b);
};
