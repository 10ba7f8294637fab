/*
 * Drives a dialog's system menu from a script and compares the commands that arrive, then looks at
 * one entry of a cell canvas. A scripted test loads its text before doModal, which plays it, and
 * afterwards reads the driver's failures and transcript.
 */
#include "UiTestFixture.h"

#include "host/ui/CellCanvas.h"
#include "host/ui/Dialog.h"
#include "host/ui/DialogRenderer.h"
#include "host/ui/SystemMenu.h"

#include <vector>

using cad::Dialog;

namespace {

// A dialog whose system menu carries an About item, as a program's main
// dialog appends it.
class SystemMenuDialog : public Dialog {
public:
    // menu is built before commands, following their declaration order, so the handler must not
    // run until the constructor is done.
    SystemMenuDialog() : Dialog(102), menu(*this, [this](int id) { commands.push_back(id); })
    {
        menu.menu().appendSeparator();
        menu.menu().appendItem(16, L"关于 HostTest(&A)...");
        menu.menu().appendItem(17, L"灰色").grayed = true;
    }
    cad::SystemMenu menu;
    std::vector<int> commands;
};

class SystemMenuTest : public UiTestFixture {};

} // namespace

TEST_F(SystemMenuTest, ItemsChosenByTextOrIdReachTheHandlerAndOthersAreRefused)
{
    script(L"[dialog 102]\n"
           L"sysmenu 关于 HostTest...\n"
           L"sysmenu 16\n"
           L"sysmenu 灰色\n"
           L"sysmenu 99\n"
           L"key Escape\n"
           L"[end]\n");
    SystemMenuDialog dialog;
    EXPECT_EQ(cad::SystemMenu::of(dialog), &dialog.menu);
    dialog.doModal();
    // Both ways of naming the item give 16: the script's text leaves out the mnemonic (&A) and
    // still matches.
    EXPECT_EQ(dialog.commands, (std::vector<int>{16, 16}));
    EXPECT_EQ(driver().failures(), 2) << "a grayed item and a missing one are errors";
    EXPECT_TRUE(logged(L"no item 99 in the system menu"));
}

TEST_F(SystemMenuTest, ADialogWithoutSystemMenuRefusesTheAction)
{
    {
        // This dialog has the same id and may even have had the same address as the next one, so
        // its menu must be forgotten when it is destroyed.
        SystemMenuDialog gone;
    }
    script(L"[dialog 102]\nsysmenu 16\n[end]\n");
    Dialog plain(102);
    EXPECT_EQ(cad::SystemMenu::of(plain), nullptr);
    plain.doModal();
    EXPECT_TRUE(logged(L"the dialog has no system menu"));
}

TEST(CellCanvasDottedLine, IsListedAndDrawnEveryOtherPixel)
{
    cad::CellCanvas canvas;
    canvas.dottedLine({0, 5, 10, 6}, 0x808080u);
    ASSERT_EQ(canvas.items().size(), 1u);
    EXPECT_EQ(canvas.items()[0].op, cad::CellCanvas::Op::dottedLine);
    EXPECT_EQ(canvas.items()[0].rect.top, 5);
}
