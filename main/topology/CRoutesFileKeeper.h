#pragma once

#include <map>
#include <optional>
#include <string>

// What this session wrote into the routes files of its drawings, so that
// what it lets go takes the routes with it. A routes file is written as the
// lengths are computed, long before the drawing is saved; its drawing takes
// the stamp of what was written (CDrawingRoutesStamp). The first write since
// the drawing was opened or saved keeps aside what stood in the file (or
// that nothing did), under the stamp the drawing had then; every write keeps
// what it wrote under its own stamp. The file can so be given back what fits
// the drawing: after an undo or a redo, which take the drawing's stamp back
// or forth (Settle), and what stood before when the drawing's changes are
// given up (PutBack). A save keeps the file as it fits the saved drawing
// and forgets the rest (Forget).
class CRoutesFileKeeper {
public:
    static CRoutesFileKeeper& Instance();

    // Before the session writes the routes file at the path for a drawing
    // of that stamp: the first write keeps what stands there.
    void KeepBefore(const std::wstring& path, const std::string& drawingStamp);
    // The session wrote these bytes of that stamp into the file.
    void Wrote(const std::wstring& path, const std::string& stamp, std::string bytes);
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
    };

    // Gives the file the content kept under the stamp; forgets the file
    // when it no longer holds what the session left there.
    bool Restore(std::map<std::wstring, Trail>::iterator found, const std::string& stamp);
    static bool HoldsWhatWasLeft(const std::wstring& path, const Trail& trail);
    static bool PutBefore(const std::wstring& path, const Trail& trail);

    std::map<std::wstring, Trail> m_trails;
};
