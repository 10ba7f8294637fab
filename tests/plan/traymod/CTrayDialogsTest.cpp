/*
 * Drives the tray dialogs without a user: the tests create them, read and set controls by number,
 * call the handlers directly and check what comes out. The fitting dialog works on an entity
 * handed over before creation and writes back to it on OK. The lift dialog returns its input as
 * parameters, to be read after OK. The height dialog is one shared window whose buttons act on
 * picked runs.
 */
#include "plan/tray/CBridgeUpDownDlg.h"
#include "plan/tray/CEditLinkComponentDlg.h"
#include "plan/tray/CLiftPartBridgeDlg.h"

#include "TrayModTestSupport.h"

#include "host/ui/Control.h"
#include "host/ui/Resources.h"

#include <cstdlib>
#include <filesystem>

// The dialogs of the tray part of the module's resources, shown modeless
// so that their controls can be read and set.
class CTrayDialogsTest : public TrayModTest {
protected:
    void SetUp() override
    {
        TrayModTest::SetUp();
        const char* source = std::getenv("WCS_SOURCE_DIR");
        const std::filesystem::path folder =
            std::filesystem::path(source ? source : ".") / "resources" / "OstrelWeakCurrentPlane_x64";
        // Any earlier copy of the resources is dropped first, so the dialogs come from this one
        // file even if the same name was loaded before.
        cad::Resources::instance().unload(L"OstrelWeakCurrentPlane_x64");
        ASSERT_TRUE(cad::Resources::instance().loadFile(L"OstrelWeakCurrentPlane_x64",
                                                        folder / "OstrelWeakCurrentPlane_x64.traymod.rc.json"));
    }
    void TearDown() override
    {
        // The height window is shared and outlives the test body, so it has to go before the
        // resources it was built from and before the drawing.
        CBridgeUpDownDlg::DestroyWindow();
        cad::Resources::instance().unload(L"OstrelWeakCurrentPlane_x64");
        TrayModTest::TearDown();
    }
    static std::wstring Text(const cad::Dialog& dialog, int id) { return dialog.control(id)->text(); }
    static bool Enabled(const cad::Dialog& dialog, int id) { return dialog.control(id)->isEnabled(); }
};

TEST_F(CTrayDialogsTest, FittingDialogCaptionsAndFields)
{
    OstrelElbow elbow({0, 0, 3000}, 600, 300, 100, kElbowLevel, 0, std::numbers::pi / 2);
    OstrelTee tee({0, 0, 3000}, 600, 400, 300, 100, kTeeLevel, 0);
    OstrelCross cross({0, 0, 3000}, 600, 300, 100, 0);
    struct Case {
        OstrelLink* link;
        const wchar_t* caption;
        bool length1Editable;
        const wchar_t* length1;
    };
    // Elbow and cross show their length of 600 in a locked field; the tee has a second length,
    // 400, and that one can be edited.
    const Case cases[] = {{&elbow, L"编辑弯通", false, L"600"}, {&tee, L"编辑三通", true, L"400"},
                          {&cross, L"编辑四通", false, L"600"}};
    for (const Case& c : cases) {
        CEditLinkComponentDlg dialog;
        dialog.SetLink(c.link);
        ASSERT_TRUE(dialog.create());
        EXPECT_EQ(dialog.caption(), c.caption);
        EXPECT_FALSE(Enabled(dialog, 405));
        EXPECT_EQ(Text(dialog, 405), c.link->GetLinkType());
        EXPECT_EQ(Enabled(dialog, 415), c.length1Editable);
        EXPECT_EQ(Text(dialog, 415), c.length1);
        EXPECT_EQ(Text(dialog, 217), L"3000");
        EXPECT_TRUE(dialog.onKeepFocus());
        dialog.destroy();
    }

    // OK writes the new sizes through the fitting's own Set.
    CEditLinkComponentDlg dialog;
    dialog.SetLink(&tee);
    ASSERT_TRUE(dialog.create());
    dialog.control(416)->setText(L"200");
    dialog.control(393)->setText(L"T-200");
    dialog.control(217)->setText(L"2500");
    dialog.onOK();
    EXPECT_EQ(tee.GetWidth(), 200);
    // Fields left alone go back with the values they were loaded with, so 400 survives while the
    // width drops from 300 to 200.
    EXPECT_EQ(tee.GetLength1(), 400);
    EXPECT_EQ(tee.GetSpec(), L"T-200");
    EXPECT_EQ(tee.GetElevation(), 2500);

    // A width of 0 is refused: the fitting keeps its values.
    CEditLinkComponentDlg refused;
    refused.SetLink(&tee);
    ASSERT_TRUE(refused.create());
    refused.control(416)->setText(L"0");
    refused.onOK();
    // The dialog stays open after the refusal, so the entry can be corrected. The width of 200
    // checked next is the one written by the dialog before.
    EXPECT_FALSE(refused.isEnded());
    EXPECT_EQ(tee.GetWidth(), 200);
    refused.destroy();
}

TEST_F(CTrayDialogsTest, LiftDialogDefaults)
{
    CLiftPartBridgeDlg dialog;
    ASSERT_TRUE(dialog.create());
    EXPECT_EQ(Text(dialog, 415), L"1");
    dialog.onOK();
    const CLiftPartBridgeParams lowered = dialog.GetParams();
    EXPECT_EQ(lowered.Distance, 1000); // an unchanged dialog lowers by 1 m with 45-degree corners
    EXPECT_FALSE(lowered.Up);
    EXPECT_FALSE(lowered.RightAngle);

    CLiftPartBridgeDlg negative;
    ASSERT_TRUE(negative.create());
    // The field is in metres and its sign has no effect here: -2.5 becomes a distance of 2500, and
    // the radio button alone makes the direction up.
    negative.control(415)->setText(L"-2.5");
    negative.checkRadio(416);
    negative.checkRadio(419);
    negative.onOK();
    const CLiftPartBridgeParams raised = negative.GetParams();
    EXPECT_EQ(raised.Distance, 2500);
    EXPECT_TRUE(raised.Up);
    EXPECT_TRUE(raised.RightAngle);
}

TEST_F(CTrayDialogsTest, HeightDialogIsMadeOnceAndKeepsItsValues)
{
    EXPECT_FALSE(CBridgeUpDownDlg::HasWindow());
    CBridgeUpDownDlg* pDialog = CBridgeUpDownDlg::GetWindow();
    ASSERT_NE(pDialog, nullptr);
    EXPECT_EQ(Text(*pDialog, 243), L"0.5");
    EXPECT_EQ(Text(*pDialog, 244), L"3");
    EXPECT_EQ(Text(*pDialog, 269), L"45");
    EXPECT_EQ(Text(*pDialog, 270), L"0.5");
    pDialog->control(244)->setText(L"2");
    EXPECT_EQ(CBridgeUpDownDlg::GetWindow(), pDialog);

    // The button moves the selected run; the dialog's lock is released.
    const cad::ObjectId run = addRun({0, 0, 3000}, {1000, 0, 3000});
    answers(pick(run) + L"\n\n");
    // Taken before the call, because a lock the handler failed to give back would show up as a
    // different count afterwards.
    const int locks = doc_->lockCount();
    pDialog->OnMoveTo();
    // The typed height of 2 is in metres, so the run goes from 3000 to 2000.
    EXPECT_EQ(Reading<OstrelBridge>(run)->GetStartElevation(), 2000);
    EXPECT_EQ(doc_->lockCount(), locks);
    EXPECT_TRUE(Enabled(*pDialog, 241) && Enabled(*pDialog, 242) && Enabled(*pDialog, 271));

    // A bad adjustment is refused before anything is asked.
    pDialog->control(270)->setText(L"0");
    pDialog->OnAdjust();
    EXPECT_TRUE(printed(L"高度不能为零.  角度为大于0度小于等于90度."));
    EXPECT_TRUE(Enabled(*pDialog, 271));

    CBridgeUpDownDlg::DestroyWindow();
    EXPECT_FALSE(CBridgeUpDownDlg::HasWindow());
    // The window built after the destruction shows the default 3 and not the 2 typed earlier:
    // entries last only as long as their window. The fixture destroys this one.
    EXPECT_EQ(Text(*CBridgeUpDownDlg::GetWindow(), 244), L"3");
}
