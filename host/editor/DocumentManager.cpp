/*
 * Owns the open documents and carries out opening, switching, locking and closing them, telling
 * the reactors along the way. A new or opened drawing goes through adopt, which puts it in the
 * list, then announce, which activates it and lets modules set it up. Changes of the current
 * document pass through makeCurrent, so the working database follows. Locks decide whether
 * checkWrite lets a document's database be written, and a write lock taken outside a command also
 * opens an undo group that its unlock ends. Closing asks the reactors first, then takes the
 * document out of the list before destroying it.
 */
#include "host/editor/DocumentManager.h"

#include "host/base/RxClass.h"
#include "host/database/Database.h"
#include "host/database/UndoHistory.h"
#include "host/editor/ActiveViewport.h"
#include "host/editor/CommandLine.h"
#include "host/editor/CommandProcessor.h"
#include "host/editor/DocManagerReactor.h"
#include "host/editor/DrawingFiles.h"
#include "host/editor/DocumentChanges.h"
#include "host/editor/DrawingInUse.h"
#include "host/editor/DrawingRecovery.h"
#include "host/editor/DynamicLinker.h"
#include "host/editor/Editor.h"
#include "host/editor/EditorReactor.h"
#include "host/editor/ReactorList.h"
#include "host/editor/UndoCheck.h"
#include "host/platform/Path.h"
#include "host/platform/TextCase.h"

#include <algorithm>

namespace cad {

namespace {

const wchar_t* const kReactorText = L"document manager reactor";

// A lock the host holds while modules and reactors set up a document.
class SetUpLock {
public:
    // The lock is pushed on the document directly, so no lock-change notice goes out and no
    // reactor can veto it, unlike lockDocument.
    explicit SetUpLock(Document* doc) : doc_(doc) { doc_->pushLock(DocLockMode::autoWrite); }
    ~SetUpLock() { doc_->popLock(); }
    SetUpLock(const SetUpLock&) = delete;
    SetUpLock& operator=(const SetUpLock&) = delete;

private:
    Document* doc_;
};

} // namespace

DocumentManager& DocumentManager::instance()
{
    static DocumentManager manager;
    return manager;
}

DocumentManager::DocumentManager()
{
    // The check fetches the manager when it runs, not here: calling instance() during construction
    // would re-enter the static's own initialisation.
    Database::setWriteCheck([](const Database* db) { return DocumentManager::instance().checkWrite(db); });
}

std::vector<Document*> DocumentManager::documents() const
{
    std::vector<Document*> out;
    for (const auto& doc : documents_)
        out.push_back(doc.get());
    return out;
}

// Also serves as the test whether a document is still open: callers pass doc->database() and take
// null as no. They read through doc to do so, so doc must point to a live object.
Document* DocumentManager::document(const Database* db) const
{
    if (!db)
        return nullptr;
    for (const auto& doc : documents_)
        if (doc->database() == db)
            return doc.get();
    return nullptr;
}

Status DocumentManager::checkWrite(const Database* db) const
{
    if (hostWrites_ > 0 || applicationContext_ > 0)
        return Status::ok;
    const Document* doc = document(db);
    // A database without a document passes, such as the one openDocument fills before adopt takes
    // it.
    if (!doc || doc->canWrite())
        return Status::ok;
    return Status::lockViolation;
}

// The counter is raised before use and never goes back: the first name is Drawing1.dwg, and
// closing that drawing does not free its number.
std::wstring DocumentManager::nextDrawingName() { return L"Drawing" + std::to_wstring(++drawingCounter_) + L".dwg"; }

Document* DocumentManager::adopt(std::unique_ptr<Document> doc)
{
    Document* raw = doc.get();
    ActiveViewport::readView(*raw);
    // From here on document() finds the database, so writes to it need a lock, a host write or a
    // session command.
    documents_.push_back(std::move(doc));
    return raw;
}

void DocumentManager::announce(Document* doc)
{
    {
        // The database now belongs to a listed document, so checkWrite would refuse what reactors
        // write to it without this lock.
        SetUpLock lock(doc);
        ReactorList::notify<DocManagerReactor>(reactors_, kReactorText,
                                               [&](DocManagerReactor* r) { r->documentCreated(doc); });
    }
    // Comes before the load message, which names no document: modules receiving it find the new
    // drawing as the current one.
    activateDocument(doc);
    {
        SetUpLock lock(doc);
        DynamicLinker::instance().broadcast(AppMsg::loadDrawing);
    }
    // What modules and reactors set up as the drawing opens is part of
    // opening it: an opened drawing has nothing to save or undo.
    doc->setModifiedFlags(0);
    doc->database()->undoHistory().setEnabled(true);
}

Document* DocumentManager::newDocument(const std::wstring& templatePath)
{
    std::unique_ptr<Database> db;
    if (!templatePath.empty()) {
        db = std::make_unique<Database>(false);
        std::wstring error;
        if (DrawingFiles::read(*db, templatePath, error) != Status::ok) {
            CommandLine::instance().print(L"\n" + error + L"\n");
            // Drops whatever a failed read left behind, so the standard drawing below takes the
            // template's place and the caller still gets a document.
            db.reset();
        }
    }
    if (!db)
        db = std::make_unique<Database>(true);
    // The reactors get null because the Document does not exist yet; documentCreated passes the
    // real one later.
    ReactorList::notify<DocManagerReactor>(reactors_, kReactorText,
                                           [](DocManagerReactor* r) { r->documentCreateStarted(nullptr); });
    Document* doc = adopt(std::make_unique<Document>(std::move(db), nextDrawingName(), false));
    announce(doc);
    return doc;
}

Status DocumentManager::openDocument(const std::wstring& path, Document** opened, bool readOnly, std::wstring* error)
{
    if (opened)
        *opened = nullptr;
    const std::wstring resolved = DrawingFiles::fullPath(path);
    // Only documents with a named drawing are compared, by full path and ignoring case. A match is
    // activated without reading the file again, and readOnly then has no effect on it.
    for (const auto& doc : documents_)
        if (doc->isNamedDrawing() && equalsNoCase(doc->fileName(), resolved)) {
            if (opened)
                *opened = doc.get();
            return activateDocument(doc.get());
        }
    Editor::instance().notify([&](EditorReactor* r) { r->beginDwgOpen(resolved); });
    auto db = std::make_unique<Database>(false);
    std::wstring message;
    // Looked at before it is read: a file written meanwhile counts as changed.
    auto stamp = DrawingFileStamp::of(fsPath(resolved));
    const Status read = DrawingFiles::read(*db, resolved, message);
    if (read != Status::ok) {
        CommandLine::instance().print(L"\n" + message + L"\n");
        if (error)
            *error = message;
        return read;
    }
    // Reached only after a successful read. A read-only request does not call DrawingInUse::open
    // at all and carries no note.
    DrawingInUse::Opening inUse = readOnly ? DrawingInUse::Opening{nullptr, true} : DrawingInUse::open(resolved);
    const bool recovered = readKeptWork(resolved, db, stamp);
    // Set after readKeptWork, so that work read from a kept file also goes by the drawing's own
    // path.
    db->setFilename(resolved);
    // Taken after readKeptWork, which may have put another database into db, and before db is
    // moved into the document.
    Database* raw = db.get();
    ReactorList::notify<DocManagerReactor>(reactors_, kReactorText,
                                           [](DocManagerReactor* r) { r->documentCreateStarted(nullptr); });
    Document* doc = adopt(std::make_unique<Document>(std::move(db), resolved, true));
    doc->setReadOnly(inUse.readOnly);
    doc->setLockNote(std::move(inUse.note));
    doc->setDiskStamp(stamp);
    Editor::instance().notify([&](EditorReactor* r) { r->endDwgOpen(resolved, raw); });
    announce(doc);
    // The work kept is unsaved until it is saved into the drawing's file
    // (after announce, which counts what opening sets up as no change).
    if (recovered) {
        doc->setModifiedFlags(DocumentChanges::kObjects);
        // The seed taken when the document was made came from the kept work, not from the
        // drawing's file, so a default handle replaces it.
        doc->setFileHandseed(Handle());
    }
    if (opened)
        *opened = doc;
    return Status::ok;
}

bool DocumentManager::readKeptWork(const std::wstring& drawing, std::unique_ptr<Database>& db,
                                   std::optional<DrawingFileStamp>& stamp)
{
    const auto kept = DrawingRecovery::offer(drawing);
    if (!kept)
        return false;
    // Read into a database of its own, so that a failed read leaves db and stamp as the caller
    // passed them.
    auto keptDb = std::make_unique<Database>(false);
    std::wstring error;
    CommandLine& line = CommandLine::instance();
    const std::wstring file = fromFsPath(kept->file);
    if (DrawingFiles::read(*keptDb, file, error) != Status::ok) {
        line.print(L"\n" + error + L"\n" + drawing + L" opens as it is.\n");
        return false;
    }
    db = std::move(keptDb);
    if (!kept->older) {
        line.print(L"\nThe work kept in " + file + L" is open as " + drawing +
                   L"; save it to put it into the drawing's file.\n");
        return true;
    }
    // The work is on the version it was made from: a save asks before it
    // replaces what the file holds now, as it would have asked the session
    // that kept it.
    stamp = kept->madeFrom;
    line.print(L"\nThe work kept in " + file + L", made from an older version of " + drawing + L", is open as " +
               drawing + L"; a save asks before it replaces what the file holds now.\n");
    return true;
}

Status DocumentManager::closeDocument(Document* doc) { return close(doc, false); }

Status DocumentManager::close(Document* doc, bool hostEnding)
{
    if (!doc || !document(doc->database()))
        return Status::invalidInput;
    if (!doc->isQuiescent() && !hostEnding)
        return Status::lockViolation;
    // The QUIT notice cannot be vetoed, so it only informs; mayClose can refuse, and nothing has
    // been changed by then.
    if (!(hostEnding ? notifyClosing(doc, L"QUIT", false) : mayClose(doc)))
        return Status::lockViolation;
    {
        SetUpLock lock(doc);
        ReactorList::notify<DocManagerReactor>(reactors_, kReactorText,
                                               [&](DocManagerReactor* r) { r->documentToBeDestroyed(doc); });
        // The unload message names no document, so doc is made current while it is sent. This
        // switch and the one back go through makeCurrent alone, and reactors hear of neither.
        if (doc != current_) {
            Document* previousCurrent = current_;
            makeCurrent(doc);
            DynamicLinker::instance().broadcast(AppMsg::unloadDrawing);
            makeCurrent(previousCurrent);
        } else {
            DynamicLinker::instance().broadcast(AppMsg::unloadDrawing);
        }
        Editor::instance().notify([&](EditorReactor* r) { r->beginClose(doc->database()); });
    }
    // Copied now because documentDestroyed is sent after the document is gone.
    const std::wstring fileName = doc->fileName();
    // The move leaves a null entry behind, which the next statement removes before the list is
    // walked again; document() reads through each entry without testing it.
    std::unique_ptr<Document> closing = std::move(*std::find_if(
        documents_.begin(), documents_.end(), [&](const auto& d) { return d.get() == doc; }));
    documents_.erase(std::remove(documents_.begin(), documents_.end(), nullptr), documents_.end());
    const bool wasActive = active_ == doc, wasCurrent = current_ == doc;
    // With active_ null, the activation at the end goes through even while activation is disabled.
    if (wasActive)
        active_ = nullptr;
    // Clears the working database and the status bar before the document they belong to is
    // destroyed.
    if (wasCurrent)
        makeCurrent(nullptr);
    closing.reset();
    ReactorList::notify<DocManagerReactor>(reactors_, kReactorText,
                                           [&](DocManagerReactor* r) { r->documentDestroyed(fileName); });
    // Picks the most recently opened document left: with A, B and C open in that order, closing an
    // active C activates B, and closing an active A activates C.
    if ((wasActive || wasCurrent) && !documents_.empty())
        activateDocument(documents_.back().get());
    return Status::ok;
}

// Only asks, and leaves no lock behind. closeDocument asks again, so reactors hear twice when a
// caller asked beforehand.
bool DocumentManager::mayClose(Document* doc)
{
    return doc && document(doc->database()) && notifyClosing(doc, L"CLOSE", true);
}

bool DocumentManager::notifyClosing(Document* doc, const std::wstring& globalCommandName, bool allowVeto)
{
    const DocLockMode previous = doc->lockMode();
    // Held just while the reactors are asked, so that they see a real change of lock mode; it is
    // popped whatever they answer.
    doc->pushLock(DocLockMode::write);
    const bool allowed = notifyLockChange(doc, previous, globalCommandName, allowVeto);
    doc->popLock();
    return allowed;
}

void DocumentManager::closeAll()
{
    // The host ending closes even what a reactor would keep.
    while (!documents_.empty())
        close(documents_.back().get(), true);
    // Covers the case where no document was open, so that no close reset the working database.
    setWorkingDatabase(nullptr);
}

// Keeps the current document, the working database and the status bar in step. It tells no
// reactor; callers that need documentBecameCurrent send it themselves.
void DocumentManager::makeCurrent(Document* doc)
{
    current_ = doc;
    setWorkingDatabase(doc ? doc->database() : nullptr);
    StatusBar::setCurrent(doc ? &doc->drawingStatusBar() : nullptr);
}

Status DocumentManager::activateDocument(Document* doc)
{
    if (!doc || !document(doc->database()))
        return Status::invalidInput;
    // Disabling stops only a switch away from another active document. The first document can
    // still be activated, and so can the active one.
    if (!activationEnabled_ && active_ && active_ != doc)
        return Status::notApplicable;
    // Both are tested because setCurDocument can move current_ alone; activating the active
    // document then has to bring current_ back.
    if (active_ == doc && current_ == doc)
        return Status::ok;
    Document* old = active_;
    if (old && old != doc)
        ReactorList::notify<DocManagerReactor>(reactors_, kReactorText,
                                               [&](DocManagerReactor* r) { r->documentToBeDeactivated(old); });
    // Sent while active_ and current_ still hold the old state; the two notices after makeCurrent
    // see the new one.
    ReactorList::notify<DocManagerReactor>(reactors_, kReactorText,
                                           [&](DocManagerReactor* r) { r->documentToBeActivated(doc); });
    active_ = doc;
    makeCurrent(doc);
    ReactorList::notify<DocManagerReactor>(reactors_, kReactorText,
                                           [&](DocManagerReactor* r) { r->documentBecameCurrent(doc); });
    ReactorList::notify<DocManagerReactor>(reactors_, kReactorText,
                                           [&](DocManagerReactor* r) { r->documentActivated(doc); });
    return Status::ok;
}

Status DocumentManager::setCurDocument(Document* doc, DocLockMode lock, bool activate)
{
    if (!doc || !document(doc->database()))
        return Status::invalidInput;
    // Activation returns at once, so the lock argument is not used with it.
    if (activate)
        return activateDocument(doc);
    if (current_ != doc) {
        makeCurrent(doc);
        ReactorList::notify<DocManagerReactor>(reactors_, kReactorText,
                                               [&](DocManagerReactor* r) { r->documentBecameCurrent(doc); });
    }
    // A lock taken here is the caller's to release with unlockDocument. If it is refused, doc
    // stays current all the same.
    if (lock != DocLockMode::none && lock != DocLockMode::notLocked)
        return lockDocument(doc, lock);
    return Status::ok;
}

bool DocumentManager::notifyLockChange(Document* doc, DocLockMode previous, const std::wstring& globalCommandName,
                                       bool allowVeto)
{
    // Reactors set this flag through requestVeto during the notice below. Clearing it before and
    // after keeps a veto from one change out of the next.
    vetoRequested_ = false;
    const DocLockMode current = doc->lockMode();
    ReactorList::notify<DocManagerReactor>(reactors_, kReactorText, [&](DocManagerReactor* r) {
        r->documentLockModeChanged(doc, previous, current, current, globalCommandName);
    });
    const bool vetoed = vetoRequested_ && allowVeto;
    vetoRequested_ = false;
    if (vetoed)
        ReactorList::notify<DocManagerReactor>(reactors_, kReactorText, [&](DocManagerReactor* r) {
            r->documentLockModeChangeVetoed(doc, globalCommandName);
        });
    return !vetoed;
}

Status DocumentManager::lockDocument(Document* doc, DocLockMode mode, const wchar_t* globalCommandName,
                                     const wchar_t* localCommandName, bool)
{
    (void)localCommandName;
    if (!doc || !document(doc->database()))
        return Status::invalidInput;
    // Asking for no lock here means a write lock, whereas setCurDocument takes the same two values
    // as no lock at all.
    if (mode == DocLockMode::none || mode == DocLockMode::notLocked)
        mode = DocLockMode::write;
    const std::wstring name = globalCommandName ? globalCommandName : L"";
    const DocLockMode previous = doc->lockMode();
    ReactorList::notify<DocManagerReactor>(reactors_, kReactorText, [&](DocManagerReactor* r) {
        r->documentLockModeWillChange(doc, previous, mode, previous, name);
    });
    // What a modeless dialog or a module does between its lock and unlock
    // outside any command is undone as one group.
    const bool undoGroup = doc->isQuiescent() && allowsWrite(mode);
    // The lock is pushed before reactors are asked, so they see the new mode, and popped again on
    // a veto. It remembers undoGroup, which popLock hands back to unlockDocument.
    doc->pushLock(mode, undoGroup);
    if (!notifyLockChange(doc, previous, name, true)) {
        doc->popLock();
        return Status::lockViolation;
    }
    if (undoGroup) {
        UndoHistory& history = doc->database()->undoHistory();
        // The check runs only around the outermost group; a group that is already open has had its
        // start.
        if (UndoCheck* check = UndoCheck::active(); check && !history.isGroupOpen())
            check->before(*doc);
        history.beginGroup(name.empty() ? std::wstring(L"Edit") : name);
    }
    return Status::ok;
}

Status DocumentManager::unlockDocument(Document* doc)
{
    if (!doc || !document(doc->database()))
        return Status::invalidInput;
    const DocLockMode previous = doc->lockMode();
    bool undoGroup = false;
    if (!doc->popLock(&undoGroup))
        return Status::notApplicable;
    if (undoGroup) {
        UndoHistory& history = doc->database()->undoHistory();
        // Depth 1 means this unlock ends the outermost group, at depth 2 another stays open and no
        // check runs. It is read here because endGroup comes before the last use of the answer.
        UndoCheck* check = history.depth() == 1 ? UndoCheck::active() : nullptr;
        if (check)
            check->closing(*doc);
        history.endGroup();
        if (check)
            check->after(*doc, L"Edit");
    }
    notifyLockChange(doc, previous, L"", false);
    return Status::ok;
}

void DocumentManager::notifyCommandLock(Document* doc, bool locking, const std::wstring& globalCommandName)
{
    const DocLockMode previous = doc->lockMode();
    if (locking)
        doc->pushLock(DocLockMode::autoWrite);
    else
        doc->popLock();
    // The end of a command is told by a # before its name: LINE when locking, #LINE when
    // unlocking.
    notifyLockChange(doc, previous, locking ? globalCommandName : L"#" + globalCommandName, false);
}

Status DocumentManager::sendStringToExecute(Document* doc, const std::wstring& text, bool activate, bool, bool echo)
{
    if (!doc)
        doc = current_;
    if (!doc || !document(doc->database()))
        return Status::invalidInput;
    if (activate && doc != active_)
        activateDocument(doc);
    // sendString is given no document, which is why the activation comes first.
    CommandProcessor::instance().sendString(text, echo);
    return Status::ok;
}

void DocumentManager::addReactor(DocManagerReactor* reactor) { ReactorList::add(reactors_, reactor); }

void DocumentManager::removeReactor(DocManagerReactor* reactor) { ReactorList::remove(reactors_, reactor); }

void DocumentManager::popResourceHandle()
{
    // A pop without a matching push is ignored.
    if (!resources_.empty())
        resources_.pop_back();
}

} // namespace cad
