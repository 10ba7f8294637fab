#pragma once

#include "host/CadApi.h"
#include "host/editor/AutosaveFallback.h"
#include "host/editor/DocManagerReactor.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace cad {

class Document;

// Automatic saves (SAVETIME) in a session a person works in (the terminal,
// the window): every SAVETIME minutes, at the command prompt only, each
// drawing changed since it was last written goes to NAME_<pid>.sv$ in the
// user's own folder cadhost-autosave-<uid> of the temporary folder (TMPDIR,
// else /tmp; 0700, its files 0600), a DXF file written by the same safe
// writer as a save. It is no save: the drawing keeps its unsaved changes
// (DBMOD). A document's file goes when the document closes or is saved, so
// a session that ends cleanly leaves none; after a crash they stay. When
// that folder refuses a drawing's copy (another user's folder or link at
// its name, a full disk), the copy goes where AutosaveFallback finds room,
// the command line says once where and why, and that place keeps the
// drawing's later copies.
class CAD_API Autosave : public DocManagerReactor {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    static Autosave& instance();
    // $TMPDIR/cadhost-autosave-UID (/tmp when TMPDIR is not set).
    static std::filesystem::path folder();

    // SAVETIME: minutes between automatic saves, 0 for none; 10 at start.
    int minutes() const { return minutes_; }
    // False (nothing changes) outside 0 to 600.
    bool setMinutes(int minutes);

    // The session has a person: automatic saves start, the interval
    // counting from now. stop() ends them and removes the files.
    void start();
    void stop();
    bool isRunning() const { return running_; }
    // The clock the interval is measured by; tests bring their own (null
    // gives back the steady clock).
    void setClock(Clock clock);

    // Writes the drawings that are due when the interval has passed (never
    // while a command runs); the number of files written.
    int atCommandPrompt();
    // Where a drawing's unsaved changes were kept when the session ended
    // unasked: the file, empty when no place took them; refusals says why
    // each place tried before it did not.
    struct Kept {
        std::wstring drawing;
        std::wstring file;
        std::vector<std::wstring> refusals;
        // What the file could not hold ("leaves out ..."), empty for nothing.
        std::wstring leftOut;
    };
    // Writes every drawing with unsaved changes now and keeps the files
    // after the session (no one is left to answer): in the automatic-save
    // folder, or where AutosaveFallback finds room when it refuses them.
    // Each drawing is reported as soon as its file is in place (a process
    // ended meanwhile has named every file it left); false when the changes
    // of any drawing could be kept nowhere.
    bool keepUnsaved(const std::function<void(const Kept&)>& report);
    // Whether keepUnsaved ran: the drawings that close now with unsaved
    // changes are kept, not given up.
    bool keepsUnsaved() const { return keep_; }
    // The file of a document's automatic saves (named when first asked; the
    // place aside once the folder refused it). A name that holds what is no
    // copy of this very session (another session's kept work: process ids
    // repeat across process namespaces and at pid_max) is never written
    // over: the copy then goes on to the next free name.
    std::wstring fileOf(const Document& doc);

    void documentToBeDestroyed(Document* doc) override;

private:
    struct Copy {
        // In the automatic-save folder.
        std::wstring path;
        // Where the copies go since the folder refused one; empty before.
        std::wstring aside;
        // The document's change count when it was written; none yet: no file.
        std::uint64_t changeCount = 0;
        bool written = false;
        // What the file written last could not hold.
        std::wstring leftOut;
        const std::wstring& file() const { return aside.empty() ? path : aside; }
    };

    Autosave();
    bool isDue(const Document& doc) const;
    // The periodic save: the command line tells where it went, or why not.
    bool write(Document& doc);
    // Writes the document's copy to its place, or to the first place aside
    // that takes it, which then stays its place; each refusal is added.
    bool place(Document& doc, std::vector<std::wstring>& refusals);
    // The copy of a document, written as a save would, to any path; what it
    // could not hold goes to leftOut_.
    AutosaveFallback::Written writeCopy(Document& doc, const std::filesystem::path& path, bool newName,
                                        std::wstring& error);
    // Writes the copy in the automatic-save folder at the copy's name, or at
    // the next name when that one holds what is not this session's.
    bool writeInFolder(Document& doc, Copy& copy, std::wstring& error);
    // NAME_PID.sv$ for the first, then NAME_PID_2.sv$ ...
    std::wstring folderName(const Document& doc, int n) const;
    // The name is a copy of another open document of this session.
    bool isAnotherCopy(const std::wstring& path, const Document& doc) const;
    // Files of drawings saved since they were written: the drawing file is newer.
    void dropSavedCopies();
    void remove(Copy& copy);
    // Removes the file when it is a copy this session wrote.
    static void removeOwn(const std::wstring& file);

    std::map<const Document*, Copy> copies_;
    std::wstring leftOut_;
    AutosaveFallback fallback_;
    Clock clock_;
    std::chrono::steady_clock::time_point last_;
    int minutes_ = 10;
    bool running_ = false;
    bool keep_ = false;
};

} // namespace cad
