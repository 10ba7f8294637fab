/*
 * Checks what the document manager ties to a document: its write lock, the working database,
 * per-document data and the status bar. The tests begin with the fixture's one document and often
 * create a second, then see what changes as the current document changes. A recording reactor
 * shows the notifications and can veto a lock change, which is also how closing is stopped.
 */
#include "EditorFixture.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/editor/CommandFlags.h"
#include "host/editor/CommandProcessor.h"
#include "host/editor/CommandStack.h"
#include "host/editor/DocManagerReactor.h"
#include "host/editor/DocumentData.h"
#include "host/ui/StatusBar.h"
#include "host/ui/StatusPane.h"

using namespace cad;

namespace {

// Tries to change a drawing: opens model space for write.
Status writeModelSpace(Database* db)
{
    // Closes the record straight after a successful open, so one probe leaves nothing open for the
    // next. The status returned is that of the open.
    BlockTableRecord* ms = nullptr;
    const Status s = openObject(ms, db->modelSpaceId(), OpenMode::forWrite);
    if (s == Status::ok)
        ms->close();
    return s;
}

class Recorder : public DocManagerReactor {
public:
    void documentCreated(Document*) override { events += L"created;"; }
    void documentToBeDestroyed(Document*) override { events += L"destroy;"; }
    void documentActivated(Document*) override { events += L"activated;"; }
    void documentLockModeChanged(Document*, DocLockMode, DocLockMode current, DocLockMode,
                                 const std::wstring& command) override
    {
        // Recorded before the veto is decided, so a refused request shows up in the events as
        // well.
        events += L"lock " + std::to_wstring(static_cast<int>(current)) + L" " + command + L";";
        if (vetoCommand == command)
            veto();
    }
    std::wstring events;
    // The default matches none of the command names these tests use, so a new Recorder vetoes
    // nothing.
    std::wstring vetoCommand = L"-none-";
};

} // namespace

class DocumentTest : public EditorFixture {};

TEST_F(DocumentTest, WritesOutsideCommandsNeedTheLock)
{
    auto& docs = DocumentManager::instance();
    EXPECT_EQ(writeModelSpace(db()), Status::lockViolation);
    ASSERT_EQ(docs.lockDocument(doc_), Status::ok);
    EXPECT_EQ(writeModelSpace(db()), Status::ok);
    ASSERT_EQ(docs.unlockDocument(doc_), Status::ok);
    EXPECT_EQ(writeModelSpace(db()), Status::lockViolation);
    // The one lock was already released, so a further unlock has nothing to undo and says so.
    EXPECT_EQ(docs.unlockDocument(doc_), Status::notApplicable);
    // A database of no document is always writable.
    Database side;
    EXPECT_EQ(writeModelSpace(&side), Status::ok);
    // A running command holds the document's lock.
    Status inCommand = Status::failure;
    // The command writes its result into a local by reference, so its group is removed before the
    // test returns. That local starts as failure, so a command that never ran cannot pass the
    // check.
    CommandStack::instance().addCommand(L"DOCTEST", L"WRITEIT", L"WRITEIT", cmdflag::modal,
                                        [&] { inCommand = writeModelSpace(workingDatabase()); });
    CommandProcessor::instance().execute(L"writeit");
    CommandStack::instance().removeGroup(L"DOCTEST");
    EXPECT_EQ(inCommand, Status::ok);
}

TEST_F(DocumentTest, NewActivateCloseAndWorkingDatabase)
{
    auto& docs = DocumentManager::instance();
    Recorder recorder;
    docs.addReactor(&recorder);
    // A new document becomes current at once, and the working database moves with it.
    Document* second = docs.newDocument();
    EXPECT_EQ(docs.documentCount(), 2);
    EXPECT_EQ(docs.curDocument(), second);
    EXPECT_EQ(workingDatabase(), second->database());
    EXPECT_NE(second->fileName(), doc_->fileName());
    EXPECT_FALSE(second->isNamedDrawing());
    EXPECT_EQ(second->fileName().find(L'/'), std::wstring::npos);
    ASSERT_EQ(docs.activateDocument(doc_), Status::ok);
    EXPECT_EQ(workingDatabase(), db());
    // Activating the first document again does not reorder the list, which stays in order of
    // creation.
    EXPECT_EQ(docs.documents(), (std::vector<Document*>{doc_, second}));
    // Closing the current document makes the remaining one current, and its database the working
    // one.
    ASSERT_EQ(docs.closeDocument(doc_), Status::ok);
    EXPECT_EQ(docs.curDocument(), second);
    EXPECT_EQ(workingDatabase(), second->database());
    // Position 0 means that no other event came before the creation, not even an activation.
    EXPECT_EQ(recorder.events.find(L"created;"), 0u);
    EXPECT_NE(recorder.events.find(L"destroy;"), std::wstring::npos);
    // The recorder is a local passed by address, so it is taken out before it goes out of scope.
    docs.removeReactor(&recorder);
}

TEST_F(DocumentTest, ReactorVetoesLocksAndClosing)
{
    auto& docs = DocumentManager::instance();
    Recorder recorder;
    docs.addReactor(&recorder);
    recorder.vetoCommand = L"MYCMD";
    // A vetoed lock returns lockViolation and leaves the lock mode as it was.
    EXPECT_EQ(docs.lockDocument(doc_, DocLockMode::write, L"MYCMD"), Status::lockViolation);
    EXPECT_EQ(doc_->lockMode(), DocLockMode::notLocked);
    // Closing announces a lock change under the command name CLOSE, so vetoing that name keeps the
    // document open.
    recorder.vetoCommand = L"CLOSE";
    EXPECT_EQ(docs.closeDocument(doc_), Status::lockViolation);
    EXPECT_EQ(docs.documentCount(), 1);
    docs.removeReactor(&recorder);
    EXPECT_EQ(docs.closeDocument(doc_), Status::ok);
    EXPECT_EQ(docs.documentCount(), 0);
    EXPECT_EQ(workingDatabase(), nullptr);
}

TEST_F(DocumentTest, PerDocumentDataLivesWithItsDocument)
{
    // Static, so the object still exists during TearDown, after the test body has ended.
    static DocumentData<std::wstring> names;
    *names.get() = L"first";
    Document* second = DocumentManager::instance().newDocument();
    // Without an argument, get() means the current document, now the second one, whose string
    // starts empty.
    EXPECT_EQ(*names.get(), L"");
    *names.get() = L"second";
    // Passing a document reaches its data without making it current.
    EXPECT_EQ(*names.get(doc_), L"first");
    EXPECT_EQ(*names.get(second), L"second");
}

TEST_F(DocumentTest, EachDrawingHasItsOwnStatusBarWhichIsCurrentWhileItsDocumentIs)
{
    auto& docs = DocumentManager::instance();
    EXPECT_EQ(&StatusBar::current(), &doc_->drawingStatusBar());
    StatusPane first;
    doc_->drawingStatusBar().add(&first);

    Document* second = docs.newDocument();
    EXPECT_EQ(&StatusBar::current(), &second->drawingStatusBar());
    EXPECT_EQ(StatusBar::current().count(), 0) << "a new drawing's bar starts empty";
    EXPECT_EQ(StatusBar::application().count(), 0) << "the application's bar is another";

    // Making a document current this way is enough to switch the bar. The pane added earlier
    // identifies the bar as the first document's.
    ASSERT_EQ(docs.setCurDocument(doc_, DocLockMode::none, false), Status::ok);
    EXPECT_EQ(StatusBar::current().pane(0), &first) << "current without being activated";
    ASSERT_EQ(docs.activateDocument(second), Status::ok);
    EXPECT_EQ(&StatusBar::current(), &second->drawingStatusBar());

    // The bar holds the address of a local pane, so the pane is taken out before its document
    // closes.
    doc_->drawingStatusBar().remove(&first);
    ASSERT_EQ(docs.closeDocument(second), Status::ok);
    EXPECT_EQ(&StatusBar::current(), &doc_->drawingStatusBar()) << "the remaining drawing's";
    ASSERT_EQ(docs.closeDocument(doc_), Status::ok);
    EXPECT_EQ(&StatusBar::current(), &StatusBar::application()) << "without drawings";
}
