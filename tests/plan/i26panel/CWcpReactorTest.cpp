// The module's document, database and editor reactors: the side panel
// following the drawings and every change of their devices (undo and redo
// too), the clean-up of rooms without a name, and the database reactor
// leaving every drawing it joined.

#include "PanelTestSupport.h"

#include "plan/device/CWcpDatabaseReactor.h"
#include "plan/device/CWcpDocReactor.h"
#include "plan/device/CWcpEditorReactor.h"
#include "plan/shell/CUserInterfaceUtil.h"
#include "plan/wiring/CLeftDockControlBar.h"
#include "plan/shell/PlanModelessWindows.h"

#include "appcommon/CFasUtil.h"
#include "host/database/UndoHistory.h"

#include <algorithm>
#include <functional>

namespace {

class CWcpReactorTest : public PanelTest {
protected:
    void TearDown() override
    {
        PlanModelessWindows::Instance().DestroyAll();
        PanelTest::TearDown();
    }
    static bool Joined(const CWcpDatabaseReactor& reactor, cad::Database* db)
    {
        const auto& dbs = reactor.Databases();
        return std::find(dbs.begin(), dbs.end(), db) != dbs.end();
    }
    static int Count(const std::wstring& transcriptText, const std::wstring& text)
    {
        int n = 0;
        for (size_t at = transcriptText.find(text); at != std::wstring::npos; at = transcriptText.find(text, at + 1))
            ++n;
        return n;
    }
};

} // namespace

TEST_F(CWcpReactorTest, ActivationErasesExactlyTheRoomWithoutAName)
{
    const std::wstring named = AddRoom({L"交换机"});
    const std::wstring nameless = AddRoom({L"摄像机"}, {20, 0}, {30, 10});
    {
        cad::ObjectGuard<OstrelRDRoom> room(CDeviceIdentity(nameless, 1).GetObjectId(), cad::OpenMode::forWrite);
        room->SetName(L"");
    }
    unlock(); // outside a command: the reactor locks the drawing itself
    CWcpDocReactor reactor;
    reactor.documentActivated(doc_);
    EXPECT_EQ(Count(transcript(), L"删除无几何信息的错误房间"), 1);
    EXPECT_TRUE(CDeviceIdentity(named, 1).Exists());
    EXPECT_FALSE(CDeviceIdentity(nameless, 1).Exists());
    EXPECT_EQ(doc_->lockCount(), 0) << "the lock goes with the clean-up";
}

TEST_F(CWcpReactorTest, PanelFollowsNewAndClosingDrawingsAndTheDatabaseReactorLeavesThemAll)
{
    auto& documents = cad::DocumentManager::instance();
    auto databaseReactor = std::make_unique<CWcpDatabaseReactor>();
    CWcpDocReactor reactor(databaseReactor.get());

    // The drawing opened before the module has no database reactor.
    EXPECT_FALSE(Joined(*databaseReactor, db()));
    cad::Document* second = documents.newDocument();
    cad::Document* third = documents.newDocument();
    CLeftDockControlBar* panel = CLeftDockControlBar::Shown();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->Sheet(), nullptr);
    EXPECT_TRUE(Joined(*databaseReactor, second->database()));
    EXPECT_TRUE(Joined(*databaseReactor, third->database()));
    CSystemRelationPage& page = panel->Sheet()->Page();
    OstrelTreeCtrl& tree = page.Tree();
    EXPECT_EQ(tree.count(), 0) << "a new drawing's tree waits for its first use";
    page.paint(canvas_);
    EXPECT_EQ(tree.count(), 14);

    // Closing empties the tree first; the next activation rebuilds it.
    struct TreeWatch : cad::DocManagerReactor {
        OstrelTreeCtrl* tree = nullptr;
        int itemsBeforeClose = -1;
        void documentToBeDestroyed(cad::Document*) override { itemsBeforeClose = tree->count(); }
    } watch;
    watch.tree = &tree;
    documents.addReactor(&watch);
    documents.closeDocument(third);
    documents.removeReactor(&watch);
    EXPECT_EQ(watch.itemsBeforeClose, 0);
    EXPECT_EQ(databaseReactor->Databases(), std::vector<cad::Database*>{second->database()});
    page.paint(canvas_);
    EXPECT_EQ(tree.count(), 14) << "the drawing activated next shows its tree";

    // The user's close frees the panel with its sheet and page.
    panel->close();
    EXPECT_FALSE(PlanModelessWindows::Instance().m_pLeftDockBar);
    for (const cad::Dialog* dialog : cad::Dialog::openDialogs()) {
        EXPECT_NE(dialog->resourceId(), CLeftBarSheet::IDD);
        EXPECT_NE(dialog->resourceId(), CSystemRelationPage::IDD);
    }

    // At unload it leaves the drawings still open: a later change there
    // calls no reactor that is gone.
    databaseReactor.reset();
    documents.lockDocument(second);
    EXPECT_TRUE(addToModelSpace(second->database(), new OstrelRDDevice()).isValid());
    documents.unlockDocument(second);
}

TEST_F(CWcpReactorTest, DatabaseReactorForgetsADatabaseThatGoesFirst)
{
    CWcpDatabaseReactor reactor;
    {
        cad::Database scratch;
        reactor.Join(&scratch);
        reactor.Join(&scratch);
        EXPECT_EQ(reactor.Databases().size(), 1u);
    }
    EXPECT_TRUE(reactor.Databases().empty());
    reactor.Join(db());
    reactor.Leave(db());
    EXPECT_TRUE(reactor.Databases().empty());
}

namespace {

// A command as the command processor runs one: its undo group, the
// command's lock, the editor reactor told of its end while it still holds
// the lock. Undo and redo run without a group of their own.
class CommandRun {
public:
    CommandRun(cad::Document* doc, CWcpEditorReactor& reactor) : m_pDoc(doc), m_reactor(reactor) {}

    void Run(const std::wstring& name, const std::function<void()>& body, bool bUndoGroup = true)
    {
        cad::UndoHistory& history = m_pDoc->database()->undoHistory();
        if (bUndoGroup)
            history.beginGroup(name);
        m_pDoc->pushLock(cad::DocLockMode::autoWrite);
        body();
        m_reactor.commandEnded(name);
        m_pDoc->popLock();
        if (bUndoGroup)
            history.endGroup();
    }
    void Undo()
    {
        Run(L"U", [this] { m_pDoc->database()->undoHistory().undo(); }, false);
    }
    void Redo()
    {
        Run(L"REDO", [this] { m_pDoc->database()->undoHistory().redo(); }, false);
    }

private:
    cad::Document* m_pDoc;
    CWcpEditorReactor& m_reactor;
};

} // namespace

// Devices inserted, linked and numbered by commands show in the panel when
// each command ends; undo takes the rows back (a device whose insertion was
// undone leaves the list, a number undone goes back) and redo brings them
// again.
TEST_F(CWcpReactorTest, PanelRowsFollowCommandsUndoAndRedo)
{
    const CDeviceIdentity host = AddDevice(L"主机", 1, CFasUtil::kFasHostType);
    Link(host, CDeviceIdentity());
    AddLoop(host, L"L1");
    unlock();
    CUserInterfaceUtil::ShowLeftDockControlBar();
    CLeftDockControlBar* panel = CLeftDockControlBar::Shown();
    ASSERT_TRUE(panel && panel->Sheet());
    CWcpDatabaseReactor databaseReactor;
    databaseReactor.Join(db());
    CWcpEditorReactor editorReactor;
    panel->RefreshSystemRelation();
    panel->Sheet()->Page().paint(canvas_);
    const OstrelTreeCtrl& tree = panel->Sheet()->Page().Tree();
    const std::wstring loop = L"FAS/" + Label(L"主机", host) + L"/L1";
    const auto rows = [&] {
        std::vector<std::wstring> texts;
        for (cad::TreeItem item : tree.children(tree.findPath(loop)))
            texts.push_back(tree.itemText(item));
        return texts;
    };
    ASSERT_NE(tree.findPath(loop), 0u);

    CommandRun commands(doc_, editorReactor);
    CDeviceIdentity detector;
    commands.Run(L"INSERTDEVICE", [&] {
        detector = AddDevice(L"探测器");
        Link(detector, host, L"L1", 1);
    });
    const std::wstring unnumbered = Label(L"探测器", detector);
    EXPECT_EQ(rows(), std::vector<std::wstring>{unnumbered});
    commands.Run(L"NUMBERDEVICE", [&] {
        CDevice numbered = Held(detector);
        numbered.number = CDeviceNumber(L"S", 1, 0, L"");
        Store(numbered);
    });
    EXPECT_EQ(rows(), std::vector<std::wstring>{L"探测器-S1"});

    commands.Undo();
    EXPECT_EQ(rows(), std::vector<std::wstring>{unnumbered}) << "the number undone";
    commands.Undo();
    EXPECT_TRUE(rows().empty()) << "the insertion undone";
    commands.Redo();
    EXPECT_EQ(rows(), std::vector<std::wstring>{unnumbered});
    commands.Redo();
    EXPECT_EQ(rows(), std::vector<std::wstring>{L"探测器-S1"});
}

// A drawing opened before the module started has no module database
// reactor: the panel follows its changes by itself. A linked device erased
// by a command leaves its loop when the command ends, undo brings it back
// and redo takes it again, with no refresh.
TEST_F(CWcpReactorTest, ADeviceErasedByACommandLeavesThePanelAndUndoBringsItBack)
{
    const CDeviceIdentity host = AddDevice(L"主机", 1, CFasUtil::kFasHostType);
    Link(host, CDeviceIdentity());
    AddLoop(host, L"L1");
    const CDeviceIdentity first = AddDevice(L"探测器");
    Link(first, host, L"L1", 1);
    const CDeviceIdentity second = AddDevice(L"手报");
    Link(second, host, L"L1", 2);
    unlock();
    CUserInterfaceUtil::ShowLeftDockControlBar();
    CSystemRelationPage& page = CLeftDockControlBar::Shown()->Sheet()->Page();
    page.paint(canvas_);
    CWcpEditorReactor editorReactor;
    const std::wstring loop = L"FAS/" + Label(L"主机", host) + L"/L1";
    const std::vector<std::wstring> both{Label(L"探测器", first), Label(L"手报", second)};
    const auto rows = [&] {
        std::vector<std::wstring> texts;
        for (cad::TreeItem item : page.Tree().children(page.Tree().findPath(loop)))
            texts.push_back(page.Tree().itemText(item));
        return texts;
    };
    ASSERT_EQ(rows(), both);

    CommandRun commands(doc_, editorReactor);
    commands.Run(L"ERASE", [&] { Erase(first); });
    EXPECT_EQ(rows(), std::vector<std::wstring>{Label(L"手报", second)});
    commands.Undo();
    EXPECT_EQ(rows(), both);
    commands.Redo();
    EXPECT_EQ(rows(), std::vector<std::wstring>{Label(L"手报", second)});
}

// Activating a drawing whose rooms all have names and building the panel on
// a drawing without dangling links change nothing: no undo step, the
// drawing stays unmodified.
TEST_F(CWcpReactorTest, ActivationAndPanelBuildLeaveAnUntouchedDrawingAsItWas)
{
    const CDeviceIdentity host = AddDevice(L"主机", 1, CFasUtil::kFasHostType);
    Link(host, CDeviceIdentity());
    const CDeviceIdentity child = AddDevice(L"探测器");
    Link(child, host);
    AddRoom({L"交换机"});
    unlock();
    doc_->setModifiedFlags(0);
    cad::UndoHistory& history = db()->undoHistory();
    const std::size_t steps = history.undoCount();
    const std::uint64_t groups = history.groupsClosed();
    CWcpDocReactor reactor;
    reactor.documentActivated(doc_);
    CUserInterfaceUtil::ShowLeftDockControlBar();
    CSystemRelationPage& page = CLeftDockControlBar::Shown()->Sheet()->Page();
    page.paint(canvas_);
    EXPECT_FALSE(doc_->isModified());
    EXPECT_EQ(history.undoCount(), steps);
    EXPECT_EQ(history.groupsClosed(), groups);

    // A dangling link stays while undo can bring its parent back; once
    // nothing can, it is dropped, changing the drawing, but is no step to
    // undo.
    {
        cad::DocumentManager::instance().lockDocument(doc_);
        Erase(host);
        unlock();
    }
    CLeftDockControlBar::Shown()->RefreshSystemRelation();
    page.paint(canvas_);
    EXPECT_FALSE(Held(child).deviceLinks.empty()) << "the erase can still be undone";
    history.clear();
    CLeftDockControlBar::Shown()->RefreshSystemRelation();
    EXPECT_FALSE(Held(child).deviceLinks.empty()) << "cleaned up when the tree is next used";
    page.paint(canvas_);
    EXPECT_TRUE(Held(child).deviceLinks.empty());
    EXPECT_EQ(history.undoCount(), 0u);
}
