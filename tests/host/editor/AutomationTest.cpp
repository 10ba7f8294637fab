/*
 * Calls the application's automation members both directly in the process and through the socket,
 * and checks the effect on the host's own toolbars and support path. Calls are chained: the object
 * in one answer is the target of the next call, so the direct calls stop at the first that fails.
 * Over the socket the client runs on a second thread, because it waits for answers that the host's
 * loop on the test's thread has to give. The registry test calls ProfileManager without automation
 * between.
 */
#include "AutomationServing.h"
#include "EditorFixture.h"

#include "host/editor/Automation.h"
#include "host/editor/AutomationClient.h"
#include "host/editor/HostAutomation.h"
#include "host/editor/ProfileManager.h"
#include "host/ui/Toolbar.h"

#include <unistd.h>

using namespace cad;

class AutomationTest : public EditorFixture {};

TEST_F(AutomationTest, ToolbarsThroughTheApplicationObject)
{
    auto app = Automation::application();
    AutomationValue groups, group, bars, bar, button, count;
    std::wstring error;
    ASSERT_TRUE(app->invoke(HostAutomation::idMenuGroups, DispatchKind::get, {}, groups, error));
    // Member 0 of the collection takes an index here: 0 picks the first menu group.
    ASSERT_TRUE(groups.object->invoke(0, DispatchKind::method, {Variant(int32_t(0))}, group, error));
    ASSERT_TRUE(group.object->invoke(HostAutomation::idToolbars, DispatchKind::get, {}, bars, error));
    ASSERT_TRUE(bars.object->invoke(HostAutomation::idAddToolbar, DispatchKind::method, {Variant(L"弱电工具")}, bar, error));
    // The button goes in at index 0 and the separator below at index 1, which the checks on
    // button(0) and button(1) rely on. The command's trailing space must survive, as it is
    // compared whole.
    ASSERT_TRUE(bar.object->invoke(HostAutomation::idAddButton, DispatchKind::method,
                                   {Variant(int32_t(0)), Variant(L"画桥架"), Variant(L"help"), Variant(L"DrawBridge "),
                                    AutomationValue()},
                                   button, error));
    AutomationValue ignored;
    ASSERT_TRUE(bar.object->invoke(HostAutomation::idAddSeparator, DispatchKind::method, {Variant(int32_t(1))}, ignored,
                                   error));
    ASSERT_TRUE(button.object->invoke(HostAutomation::idSetBitmaps, DispatchKind::method,
                                      {Variant(L"a.bmp"), Variant(L"b.bmp")}, ignored, error));
    ASSERT_TRUE(bar.object->invoke(HostAutomation::idDock, DispatchKind::method, {Variant(int32_t(1))}, ignored, error));
    ASSERT_TRUE(bars.object->invoke(HostAutomation::idCount, DispatchKind::get, {}, count, error));
    Toolbar* made = Toolbar::find(L"弱电工具");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->count(), 2);
    EXPECT_EQ(made->button(0).command, L"DrawBridge ");
    EXPECT_EQ(made->button(0).smallIcon, "a.bmp");
    EXPECT_TRUE(made->button(1).separator);
    EXPECT_EQ(made->dockSide(), 1);
    EXPECT_GE(count.value.toInt32(), 1);
    EXPECT_FALSE(app->invoke(4242, DispatchKind::get, {}, ignored, error));
    // Toolbars are looked up by name through a static function, not through the fixture, so the
    // test removes its own.
    Toolbar::remove(L"弱电工具");
}

TEST_F(AutomationTest, OtherProgramsCallOverTheSocket)
{
    // Must exist before the server starts: it points XDG_RUNTIME_DIR at the test's own folder.
    const AutomationServing serving;
    ASSERT_TRUE(Automation::startServer());
    const std::wstring before = ProfileManager::supportPath();
    AutomationClient::Result version, files, path, put, bad;
    AutomationServing::serveWhile([&] {
        AutomationClient client;
        if (client.connect(static_cast<int>(::getpid()))) {
            version = client.invoke(0, 12, DispatchKind::get);
            const auto prefs = client.invoke(0, 14, DispatchKind::get);
            files = client.invoke(prefs.object, 1610743809, DispatchKind::get);
            put = client.invoke(files.object, 0, DispatchKind::put, {Variant(L"/opt/x;/opt/y")});
            path = client.invoke(files.object, 0, DispatchKind::get);
            bad = client.invoke(99, 0, DispatchKind::get);
        }
    });
    Automation::stopServer();
    // Put back before the first ASSERT, which would otherwise leave the test with the path still
    // changed.
    ProfileManager::setSupportPath(before);
    ASSERT_TRUE(version.ok) << std::string(version.error.begin(), version.error.end());
    EXPECT_EQ(version.value.text().substr(0, 4), L"18.0");
    EXPECT_TRUE(files.ok);
    EXPECT_GE(files.object, 1);
    EXPECT_TRUE(put.ok);
    EXPECT_EQ(path.value.text(), L"/opt/x;/opt/y");
    EXPECT_FALSE(bad.ok);
}

TEST_F(AutomationTest, InstallationAndProfileInTheRegistry)
{
    ProfileManager::registerInstallation(L"/opt/app/Sys18");
    ProfileManager::registerInstallation(L"/opt/app/Sys18"); // a second start adds nothing
    const std::wstring support = ProfileManager::supportPath();
    EXPECT_EQ(support.find(L"/opt/app/Sys18/Support;/opt/app/Sys18"), 0u) << std::string(support.begin(), support.end());
    // The second entry starts at offset 23 (14 characters of folder, 8 of /Support, one
    // semicolon), so a search from 30 can find nothing but a repeated third.
    EXPECT_EQ(support.find(L"/opt/app/Sys18", 30), std::wstring::npos);
    EXPECT_EQ(ProfileManager::profileRegistryKey(ProfileManager::currentProfileName()).rfind(L"HKEY_CURRENT_USER\\", 0),
              0u);
}
