// The floor-plan module's side panel in the window: what the window and the
// module do by themselves once a drawing opens (the panel shown and its
// tree built, the drawing activated, the clean-ups) is no step of the
// user's and changes nothing in an untouched drawing.

#include "DesktopFixture.h"

#include "host/desktop/CommandLineDock.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/ui/Dialog.h"
#include "host/ui/DockPanel.h"
#include "host/ui/TreeView.h"

#include <QtTest/QTest>

using namespace cad;
namespace fs = std::filesystem;

namespace {

const char* const kPanelPlanModules[] = {"VrelCommonLib_x64", "VrelCommonDB_x64", "OstrelWeakCurrentDB_x64",
                                    "OstrelWeakCurrentPlane_x64"};

// The system relation tree of the side panel "系统关系" (control 578 of the
// sheet's page), once the panel has its sheet.
const TreeView* relationTree()
{
    DockPanel* panel = DockPanel::find(L"系统关系");
    if (!panel || !panel->dialog())
        return nullptr;
    for (Dialog* page : panel->dialog()->children())
        if (const auto* tree = dynamic_cast<const TreeView*>(page->control(578)))
            return tree;
    return nullptr;
}

} // namespace

class DesktopPanelTest : public DesktopFixture {};

TEST_F(DesktopPanelTest, OpeningThePlanLeavesNothingToUndoAndNothingToSave)
{
    for (const char* name : kPanelPlanModules)
        load(module(name));
    fs::copy_file(demoPlan(), work() / "plan.dxf", fs::copy_options::overwrite_existing);
    open(work() / "plan.dxf");
    int rows = 0;
    play({[&] {
              // The panel shown with its tree: the sub-systems and the plan's devices.
              const TreeView* tree = relationTree();
              if (!tree || tree->count() == 0)
                  return false;
              rows = tree->count();
              return true;
          },
          [&] {
              QTest::keyClick(&canvas(), Qt::Key_Z, Qt::ControlModifier);
              return true;
          },
          closeWindow()});
    EXPECT_GE(rows, 14);
    const QString history = commandLine().historyText();
    EXPECT_TRUE(history.contains(QStringLiteral("Everything has been undone."))) << history.toStdString();
    EXPECT_FALSE(history.contains(QStringLiteral("Undo: "))) << history.toStdString();
    EXPECT_FALSE(DocumentManager::instance().curDocument()->isModified()) << "closing the drawing asks nothing";
}
