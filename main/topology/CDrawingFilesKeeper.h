#pragma once

#include "common/drawing/CFilesWithDrawing.h"

#include <map>
#include <optional>
#include <string>

namespace cad {
class Database;
}

// What this session wrote into the files beside its drawings
// (CFilesWithDrawing: the routes, the record of the BIM rows), so that what
// it lets go takes the content of the files that go back with the drawing
// (a kind with a stamp record: the routes) with it. Such a file is written
// as the work is done, long before the drawing is saved; its drawing takes
// the stamp of what was written (CDrawingFileStamp). The first write since
// the drawing was opened or saved keeps aside what stood in the file (or
// that nothing did), under the stamp the drawing had then; every write
// keeps what it wrote under its own stamp. The file can so be given back
// what fits the drawing: after an undo or a redo, which take the drawing's
// stamp back or forth (Settle), and what stood before when the drawing's
// changes are given up (PutBack). A save keeps the file as it fits the
// saved drawing and forgets the rest (Forget). A kind that never goes back
// (the record of BIM rows: the database it names is never undone) is
// written and not kept.
//
// The files of a drawing open read-only are the other session's: this
// session holds what it would write in their place (HeldBack), for the
// drawing's save under another name, and never writes them. Nor does it
// write another user's file (CFilesWithDrawing::MayWrite).
class CDrawingFilesKeeper {
public:
    static CDrawingFilesKeeper& Instance();

    enum class Put { written, heldBack, refused };
    // The session's content of that stamp (none for a kind that never
    // goes back) for the drawing's file of the kind at the path: written,
    // or held back where the drawing is open read-only (said on the command
    // line); the drawing then takes the stamp. Refused, with why, where the
    // file may not or cannot be written: the drawing's stamp stays.
    Put Write(const CFilesWithDrawing::Kind& kind, cad::Database* db, const std::wstring& path,
              const std::string& stamp, std::string bytes, std::wstring& why);
    // The file's content as the session holds it in place of the file;
    // none where the file on disk is what counts.
    const std::string* HeldBack(const std::wstring& path) const;
    // Whether the session keeps anything of the file.
    bool Keeps(const std::wstring& path) const { return m_trails.count(path) != 0; }
    bool KeepsAny() const { return !m_trails.empty(); }
    // Gives the file what the session kept under the drawing's stamp when it
    // holds other content the session left there (a file someone else has
    // written since is left alone, and forgotten); false when that cannot
    // be written (said on the command line and counted).
    bool Settle(const std::wstring& path, const std::string& drawingStamp);
    // Gives the file back what stood there before the session first wrote
    // it (no file: the file goes) and forgets it.
    bool PutBack(const std::wstring& path);
    void Forget(const std::wstring& path) { m_trails.erase(path); }

private:
    struct Trail {
        // How the command line names the file.
        std::wstring name;
        // The drawing's stamp when the session first wrote the file.
        std::string beforeStamp;
        // What stood there then; none for no file.
        std::optional<std::string> before;
        // False when what stood there could not be read: it cannot be put back.
        bool beforeKept = true;
        // What the session wrote, by stamp.
        std::map<std::string, std::string> written;
        // The stamp of what the file holds, as the session last left it.
        std::string held;
        // Nothing of it goes to disk: the file stays what it is.
        bool heldBack = false;
    };

    // The trail of the file, begun by the first write since the drawing
    // was opened or saved (what stands there kept, unless held back).
    Trail& TrailOf(const CFilesWithDrawing::Kind& kind, const std::wstring& path, const std::string& drawingStamp,
                   bool holdBack);
    // Gives the file the content kept under the stamp; forgets the file
    // when it no longer holds what the session left there.
    bool Restore(std::map<std::wstring, Trail>::iterator found, const std::string& stamp);
    static bool HoldsWhatWasLeft(const std::wstring& path, const Trail& trail);
    static bool PutBefore(const std::wstring& path, const Trail& trail);
    static bool WriteBack(const std::wstring& path, const Trail& trail, const std::string& bytes);
    static bool Unrestored(const std::wstring& path, const Trail& trail, const std::wstring& why);

    std::map<std::wstring, Trail> m_trails;
};
