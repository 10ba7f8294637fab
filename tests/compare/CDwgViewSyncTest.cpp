/*
 * Drives the view synchronisation with hand-made window messages and checks how the view of the
 * other compared drawing follows the current one. The fixture opens three documents, enters the
 * first two as the compared pair and sends one paint message to set the reference view. Tests then
 * change the current view or send a message and read the view of the second document. The last one
 * goes through the file selection command instead, which places the drawings, aligns their views
 * and registers the filter.
 */
#include "CompareTestSupport.h"

#include "compare/CDwgViewSync.h"
#include "compare/CSelectFileCMD.h"
#include "compare/DwgCompareGlobals.h"

#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/DrawingWindows.h"
#include "host/editor/Views.h"
#include "host/editor/WindowMessage.h"
#include "host/ui/Resources.h"
#include "host/ui/ScriptInput.h"

#include <cstdlib>

namespace {

// Three drawings: the first two are the compared pair, the first current
// with a view of height 100 around the origin.
class CDwgViewSyncTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cad::UiDriver::install(nullptr);
        cad::CommandLine::instance().setStandardOutput(false);
        auto& documents = cad::DocumentManager::instance();
        for (const wchar_t* name : {L"/w/a.dxf", L"/w/b.dxf", L"/w/c.dxf"}) {
            cad::Document* doc = documents.newDocument();
            doc->setFileName(name, true);
            docs_.push_back(doc);
        }
        // The capital A differs from the document's name on purpose: the pair has to be recognised
        // whatever the case of the letters.
        DcFilePair() = {L"/w/A.dxf", L"/w/b.dxf"};
        // The state of the synchronisation is static and outlives a test, so it is reset before
        // the first message.
        CDwgViewSync::ResetForLoad();
        documents.setCurDocument(docs_[0]);
        cad::Views::zoomCenter(cad::Point3d(0, 0, 0), 100);
        send(cad::WindowMessage::paint); // the first message sets the reference view
    }
    void TearDown() override
    {
        // The pair and the documents are global as well and would otherwise reach the next test.
        DcFilePair().clear();
        cad::DocumentManager::instance().closeAll();
    }
    static void send(unsigned message, std::uint64_t wParam = 0)
    {
        cad::WindowMessage msg;
        msg.message = message;
        msg.wParam = wParam;
        EXPECT_FALSE(CDwgViewSync::ProcessWinMsg(&msg)) << "the filter never consumes a message";
    }
    // The delta travels in the high word of wParam. The cast to 16 bits first keeps a negative one
    // inside that word: -120 becomes 0xFF88.
    static void wheel(int delta) { send(cad::WindowMessage::mouseWheel, static_cast<std::uint64_t>(static_cast<std::uint16_t>(delta)) << 16); }
    double otherHeight() const { return docs_[1]->view().height; }
    cad::Point2d otherCentre() const { return docs_[1]->view().center; }
    static void moveCurrentView(double dx, double height = 100)
    {
        cad::Views::zoomCenter(cad::Point3d(dx, 0, 0), height);
    }

    std::vector<cad::Document*> docs_;
};

} // namespace

TEST_F(CDwgViewSyncTest, WheelNotchesGiveTheOtherDrawingTheZoomedView)
{
    const double before = otherHeight();
    struct Case {
        int delta;
        double factor;
    };
    // The message does not change the current view, so each case starts from a height of 100. One
    // notch forward gives 70.0516 and two give half of that, 35.0258; backward, two notches double
    // the single step.
    for (const Case& c : {Case{120, 0.700516}, Case{240, 0.700516 / 2}, Case{-120, 1.427518}, Case{-240, 2 * 1.427518}}) {
        wheel(c.delta);
        EXPECT_NEAR(otherHeight(), 100 * c.factor, 1e-9) << c.delta;
        EXPECT_NEAR(otherCentre().x, 0, 1e-9);
    }
    // Puts the height back, so that a reaction to the half notch would show.
    docs_[1]->view().height = before;
    wheel(60);
    EXPECT_EQ(otherHeight(), before) << "less than a notch is ignored";
}

TEST_F(CDwgViewSyncTest, MiddleButtonDragsFollowAtOnceButNotWithShiftHeld)
{
    moveCurrentView(30);
    // 0x0010 is the middle button and 0x0004 the Shift key, as in the wParam of Windows mouse
    // messages.
    send(cad::WindowMessage::mouseMove, 0x0010 | 0x0004);
    EXPECT_NE(otherCentre().x, 30);
    send(cad::WindowMessage::mouseMove, 0x0010);
    EXPECT_NEAR(otherCentre().x, 30, 1e-9);
    EXPECT_NEAR(otherHeight(), 100, 1e-9);
}

TEST_F(CDwgViewSyncTest, APaintFollowsOnlyAMoveOfMoreThanOnePercent)
{
    // The view is 1.6 times as wide as it is high, so the limit of one percent is 1.6 units here.
    const double width = 100 * 1.6;
    const double start = otherCentre().x;
    // Moves by 0.8 units, under the limit.
    moveCurrentView(0.005 * width);
    send(cad::WindowMessage::paint);
    EXPECT_EQ(otherCentre().x, start) << "half a percent stays";
    // Moves to 2.4 units from the reference view, over the limit. The release of the left button
    // triggers the same check as a paint.
    moveCurrentView(0.015 * width);
    send(cad::WindowMessage::leftButtonUp);
    EXPECT_NEAR(otherCentre().x, 0.015 * width, 1e-9);
    // The centre stays where it was, so only the height can cause this update.
    moveCurrentView(0.015 * width, 102);
    send(cad::WindowMessage::paint);
    EXPECT_NEAR(otherHeight(), 102, 1e-9) << "a height change of 2 % follows";
}

TEST_F(CDwgViewSyncTest, AThirdDrawingAndOtherMessagesChangeNothing)
{
    const double height = otherHeight();
    send(cad::WindowMessage::keyDown, 'A');
    cad::DocumentManager::instance().setCurDocument(docs_[2]);
    // The current drawing is now the one outside the pair, so even a full notch must not reach the
    // others.
    wheel(120);
    EXPECT_EQ(otherHeight(), height);
    EXPECT_EQ(cad::DocumentManager::instance().curDocument(), docs_[2]);
}

TEST_F(CDwgViewSyncTest, SelectingTwoDrawingsPlacesThemSideBySideAndKeepsThemInStep)
{
    const char* source = std::getenv("WCS_SOURCE_DIR");
    const std::filesystem::path folder = std::filesystem::path(source ? source : ".") / "resources" / "OstrelDwgCompare_x64";
    ASSERT_TRUE(cad::Resources::instance().loadFiles(L"OstrelDwgCompare_x64", {folder / "OstrelDwgCompare_x64.rc.json"}));
    auto& documents = cad::DocumentManager::instance();
    for (int i : {1, 2}) {
        documents.lockDocument(docs_[i]);
        // The lines span x from 100 to 150 in one drawing and 200 to 250 in the other, so the
        // common extents are 100 to 250 by 0 to 20, with the centre (175,10) and width 150
        // expected below.
        TwoDrawingsTest::line(docs_[i]->database(), 100.0 * i, 0, 100.0 * i + 50, 20);
        documents.unlockDocument(docs_[i]);
    }
    cad::ScriptInput script;
    // The script answers the dialog that Execute opens. It is a local object, so the previous one
    // is put back right after the command.
    cad::ScriptInput* previous = cad::ScriptInput::setCurrent(&script);
    script.loadText(L"[dialog 208]\nselect 231 = b.dxf\nselect 232 = c.dxf\npress ok\n[end]\n");
    CSelectFileCMD().Execute();
    cad::ScriptInput::setCurrent(previous);
    cad::Resources::instance().unload(L"OstrelDwgCompare_x64");

    EXPECT_EQ(DcFilePair(), (std::vector<std::wstring>{L"/w/b.dxf", L"/w/c.dxf"}));
    const cad::DrawingFrame left = cad::DrawingWindows::frame(docs_[1]), right = cad::DrawingWindows::frame(docs_[2]);
    EXPECT_FALSE(left.maximised || right.maximised);
    // The frames share the edge at 809, half of the total width of 1618.
    EXPECT_EQ(left.rect, (cad::UiRect{0, 0, 809, 1014}));
    EXPECT_EQ(right.rect, (cad::UiRect{809, 0, 1618, 1014}));
    for (int i : {1, 2}) {
        EXPECT_EQ(docs_[i]->view().center, cad::Point2d(175, 10)) << "both on the common view";
        EXPECT_GE(docs_[i]->view().width, 150.0);
    }
    // The command registered the filter itself; removing it must leave no filter behind.
    EXPECT_TRUE(CDwgViewSync::IsRegistered());
    CDwgViewSync::Unregister();
    EXPECT_FALSE(CDwgViewSync::IsRegistered());
    EXPECT_TRUE(cad::messageFilters().empty());
}
