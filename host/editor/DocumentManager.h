#pragma once

#include "host/CadApi.h"
#include "host/base/Status.h"
#include "host/editor/DocLockMode.h"
#include "host/editor/Document.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cad {

class Database;
class DocManagerReactor;

// The open documents. The current document is the one commands work on
// and whose database is the working database; the active document is the
// one shown (the same unless a session command switched the current one).
// Installs the databases' write check: a document's database is written
// only while a command runs in it or it is locked for write; databases of
// no document are always writable.
class CAD_API DocumentManager {
public:
    static DocumentManager& instance();

    Document* curDocument() const { return current_; }
    Document* mdiActiveDocument() const { return active_; }
    int documentCount() const { return static_cast<int>(documents_.size()); }
    // In the order they were opened.
    std::vector<Document*> documents() const;
    // The document of a database; null for a database of no document.
    Document* document(const Database* db) const;

    // A new drawing (the standard tables, or the template's contents) named
    // "DrawingN.dwg", made the active document.
    Document* newDocument(const std::wstring& templatePath = std::wstring());
    // Opens a drawing file and makes it the active document; a file that is
    // open already is activated. The reason is printed when it fails, and
    // given in error.
    Status openDocument(const std::wstring& path, Document** opened = nullptr, bool readOnly = false,
                        std::wstring* error = nullptr);
    // Closes a document (a reactor may veto from the CLOSE lock change).
    Status closeDocument(Document* doc);
    // Whether the reactors let a document close: the CLOSE lock change, which
    // a reactor may veto (saying why), asked before any question to the user.
    bool mayClose(Document* doc);
    // Closes every document (the host ending: the lock change is named
    // "QUIT", and no reactor keeps a document).
    void closeAll();

    Status activateDocument(Document* doc);
    Status setCurDocument(Document* doc, DocLockMode lock = DocLockMode::none, bool activate = false);
    void disableDocumentActivation() { activationEnabled_ = false; }
    void enableDocumentActivation() { activationEnabled_ = true; }
    bool isDocumentActivationEnabled() const { return activationEnabled_; }

    // Locks stack up; each lock is released by one unlock. A reactor's veto
    // refuses the lock with lockViolation.
    Status lockDocument(Document* doc, DocLockMode mode = DocLockMode::write, const wchar_t* globalCommandName = nullptr,
                        const wchar_t* localCommandName = nullptr, bool prompt = true);
    Status unlockDocument(Document* doc);

    // Sends command text to a document's command line. It runs after the
    // running command returns (at once when no command runs, or when a
    // prompt is waiting for input); CR, LF and blanks act as Enter, ESC
    // cancels. With echo the text is shown as typed.
    Status sendStringToExecute(Document* doc, const std::wstring& text, bool activate = true,
                               bool wrapUpInactiveDoc = false, bool echo = true);

    void addReactor(DocManagerReactor* reactor);
    void removeReactor(DocManagerReactor* reactor);
    const std::vector<DocManagerReactor*>& reactors() const { return reactors_; }

    // The module resource stack (kept for the modules' push and pop pairs).
    void pushResourceHandle(void* handle) { resources_.push_back(handle); }
    void popResourceHandle();
    void* currentResourceHandle() const { return resources_.empty() ? nullptr : resources_.back(); }

    // Host internals.
    Status checkWrite(const Database* db) const;
    // Writes the host makes on its own (the view into the *Active record),
    // allowed without a lock. Within a command they join its undo group, so
    // that U gives back the view and extents a command changed.
    void beginHostWrite() { ++hostWrites_; }
    void endHostWrite() { --hostWrites_; }
    bool isHostWriting() const { return hostWrites_ > 0; }
    // A session command runs: it may write any document.
    void enterApplicationContext() { ++applicationContext_; }
    void leaveApplicationContext() { --applicationContext_; }
    // Called by DocManagerReactor::veto.
    void requestVeto() { vetoRequested_ = true; }
    // Lock-mode notifications for a command's own lock (no veto).
    void notifyCommandLock(Document* doc, bool locking, const std::wstring& globalCommandName);

private:
    DocumentManager();
    Document* adopt(std::unique_ptr<Document> doc);
    // Offers the newest work kept on the drawing (DrawingRecovery); when it
    // is taken, db holds it instead of the drawing's file read, and stamp
    // (the file as read) the version it was made from when that is older.
    static bool readKeptWork(const std::wstring& drawing, std::unique_ptr<Database>& db,
                             std::optional<DrawingFileStamp>& stamp);
    Status close(Document* doc, bool hostEnding);
    // The lock change of a closing document, named after what closes it.
    bool notifyClosing(Document* doc, const std::wstring& globalCommandName, bool allowVeto);
    void announce(Document* doc);
    bool notifyLockChange(Document* doc, DocLockMode previous, const std::wstring& globalCommandName, bool allowVeto);
    void makeCurrent(Document* doc);
    std::wstring nextDrawingName();

    std::vector<std::unique_ptr<Document>> documents_;
    Document* current_ = nullptr;
    Document* active_ = nullptr;
    std::vector<DocManagerReactor*> reactors_;
    std::vector<void*> resources_;
    bool activationEnabled_ = true;
    bool vetoRequested_ = false;
    int hostWrites_ = 0;
    int applicationContext_ = 0;
    int drawingCounter_ = 0;
};

} // namespace cad
