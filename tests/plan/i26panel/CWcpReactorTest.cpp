// The module's document and database reactors: the side panel following the
// drawings, the clean-up of rooms without a name, and the database reactor
// leaving every drawing it joined.

#include "PanelTestSupport.h"

#include "plan/device/CWcpDatabaseReactor.h"
#include "plan/device/CWcpDocReactor.h"
#include "plan/shell/CLeftDockControlBar.h"
#include "plan/shell/PlanModelessWindows.h"

#include <algorithm>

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
    CLeftDockControlBar* panel = PlanModelessWindows::Instance().m_pLeftDockBar.get();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->Sheet(), nullptr);
    EXPECT_TRUE(Joined(*databaseReactor, second->database()));
    EXPECT_TRUE(Joined(*databaseReactor, third->database()));
    OstrelTreeCtrl& tree = panel->Sheet()->Page().Tree();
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
