/*
 * Checks what happens around the start dialog: how the release folder gets into the host profiles'
 * trusted paths, and how a whole launcher run ends. The first group calls AddTrustedPath on
 * profiles built in the test registry and compares the stored lists and messages. The second group
 * runs InitInstance from prepared settings or a scripted dialog and reads the messages it shows.
 * Messages are compared as whole ordered lists in most tests, so an additional or reordered
 * message fails them.
 */
#include "LauncherTestSupport.h"

#include "host/platform/RegistryValue.h"
#include "launcher/CLauncherApp.h"

#include <fstream>

namespace {

// Each edition has two roots that differ only in the language part, 804 or 409. The tests expect
// both to be handled, the 804 root first.
const std::wstring kRoot2014Chinese = L"Software\\Autodesk\\AutoCAD\\R19.1\\ACAD-D001:804\\Profiles";
const std::wstring kRoot2014English = L"Software\\Autodesk\\AutoCAD\\R19.1\\ACAD-D001:409\\Profiles";
const std::wstring kRoot2015Chinese = L"Software\\Autodesk\\AutoCAD\\R20.0\\ACAD-E001:804\\Profiles";
const std::wstring kRoot2015English = L"Software\\Autodesk\\AutoCAD\\R20.0\\ACAD-E001:409\\Profiles";
// The launcher's failure text with its placeholder; Message fills in a root or a value name to get
// the exact expected string.
const std::wstring kReadFailed = L"获取%s键值失败, 不能设置将程序设置为AutoCAD的被信任程序.";

class TrustedPathTest : public LauncherTest {
protected:
    // Creates the profile's Variables key in any case, but writes the list only when one is given.
    // With nullopt the profile exists without the value, which differs from an empty list.
    void Profile(const std::wstring& root, const std::wstring& name, const std::optional<std::wstring>& trusted,
                 cad::RegistryType type = cad::RegistryType::string)
    {
        const cad::RegistryKey variables =
            Registry().createKey(cad::RegistryRoot::currentUser, root + L"\\" + name + L"\\Variables");
        if (trusted) {
            ASSERT_TRUE(variables.setValue(L"TRUSTEDPATHS", cad::RegistryValue::fromString(*trusted, type)));
        }
    }
    // Returns the raw value so that a test can check its registry type as well as its text.
    std::optional<cad::RegistryValue> Trusted(const std::wstring& root, const std::wstring& name)
    {
        return Registry()
            .openKey(cad::RegistryRoot::currentUser, root + L"\\" + name + L"\\Variables")
            .queryValue(L"TRUSTEDPATHS");
    }
    std::wstring TrustedText(const std::wstring& root, const std::wstring& name)
    {
        const auto value = Trusted(root, name);
        return value ? value->text() : L"(missing)";
    }
    // Each call uses a new CLauncherApp on the same registry, so what a test reads back afterwards
    // comes from the store and not from the object.
    void Add(int edition) { CLauncherApp(Dir(), Registry()).AddTrustedPath(false, edition, L"/app/Sys19"); }
    static std::wstring Message(const std::wstring& failed, const std::wstring& name)
    {
        std::wstring text = failed;
        // Replaces the two characters of "%s". The text must contain them, since replace throws
        // when find returns npos.
        text.replace(text.find(L"%s"), 2, name);
        return text;
    }
};

} // namespace

TEST_F(TrustedPathTest, EveryProfileListsTheReleaseFolderOnce)
{
    struct Case {
        const char* name;
        std::wstring before;
        std::wstring after;
    };
    // Trailing separators are dropped before ";folder;" is appended: "C:\\a;;" becomes "C:\\a" and
    // then "C:\\a;/app/Sys19;". An empty list therefore starts with a separator. The last case
    // shows that entries are compared whole: "/app/Sys19/Support" contains the folder's text but
    // does not count as listing it.
    const Case cases[] = {
        {"one folder", L"C:\\a", L"C:\\a;/app/Sys19;"},
        {"empty list", L"", L";/app/Sys19;"},
        {"trailing separators", L"C:\\a;;", L"C:\\a;/app/Sys19;"},
        {"already listed", L"C:\\a;/app/Sys19;D:\\b", L"C:\\a;/app/Sys19;D:\\b"},
        {"a longer folder only", L"/app/Sys19/Support", L"/app/Sys19/Support;/app/Sys19;"},
    };
    for (const Case& c : cases)
        Profile(kRoot2015English, cad::fromUtf8(c.name), c.before);
    // The other root needs a profile too, or its failure message would break the check for no
    // messages.
    Profile(kRoot2015Chinese, L"<<Unnamed Profile>>", L"x");
    Add(2015);
    EXPECT_TRUE(Messages().empty());
    for (const Case& c : cases)
        EXPECT_EQ(TrustedText(kRoot2015English, cad::fromUtf8(c.name)), c.after) << c.name;
    EXPECT_EQ(TrustedText(kRoot2015Chinese, L"<<Unnamed Profile>>"), L"x;/app/Sys19;");
}

TEST_F(TrustedPathTest, OnlyTheEnglishHostInstalledNamesTheChineseRootOnce)
{
    // Only the 409 root exists. The missing 804 root is reported and the run still goes on to the
    // root that is there.
    Profile(kRoot2014English, L"p", L"C:\\a");
    Add(2014);
    EXPECT_EQ(Messages(), (std::vector<std::wstring>{Message(kReadFailed, kRoot2014Chinese)}));
    EXPECT_EQ(TrustedText(kRoot2014English, L"p"), L"C:\\a;/app/Sys19;");
}

TEST_F(TrustedPathTest, NeitherHostInstalledNamesBothRoots)
{
    Add(2015);
    EXPECT_EQ(Messages(), (std::vector<std::wstring>{Message(kReadFailed, kRoot2015Chinese),
                                                     Message(kReadFailed, kRoot2015English)}));
}

TEST_F(TrustedPathTest, AProfileWithoutTheValueEndsThatRootOnly)
{
    // Profile "a" has no value, so the root is given up before "b" is changed. The message names
    // the value, not the root, and the second root is still processed.
    Profile(kRoot2014Chinese, L"a", std::nullopt);
    Profile(kRoot2014Chinese, L"b", L"C:\\b");
    Profile(kRoot2014English, L"c", L"C:\\c");
    Add(2014);
    EXPECT_EQ(Messages(), (std::vector<std::wstring>{Message(kReadFailed, L"TRUSTEDPATHS")}));
    EXPECT_EQ(TrustedText(kRoot2014Chinese, L"b"), L"C:\\b") << "after the failure the root is left";
    EXPECT_EQ(TrustedText(kRoot2014English, L"c"), L"C:\\c;/app/Sys19;");
}

TEST_F(TrustedPathTest, AnExpandableListStaysExpandable)
{
    // The list must be written back with the type it was read with and with "%HOME%" unexpanded;
    // otherwise the variable would be fixed to one user's folder or stay as plain text.
    Profile(kRoot2014Chinese, L"p", L"%HOME%", cad::RegistryType::expandString);
    Profile(kRoot2014English, L"p", L"C:\\a");
    Add(2014);
    EXPECT_EQ(Trusted(kRoot2014Chinese, L"p")->type, cad::RegistryType::expandString);
    EXPECT_EQ(TrustedText(kRoot2014Chinese, L"p"), L"%HOME%;/app/Sys19;");
}

TEST_F(TrustedPathTest, OtherEditionsLeaveTheProfilesAlone)
{
    Profile(kRoot2014Chinese, L"p", L"C:\\a");
    // The editions on either side of the handled 2014 and 2015. Neither may touch a profile or
    // report a missing root.
    Add(2016);
    Add(2013);
    EXPECT_EQ(TrustedText(kRoot2014Chinese, L"p"), L"C:\\a");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(LauncherTest, SkippingTheDialogStartsFromTheSettingsAlone)
{
    // The value 1 means that the dialog is skipped. StartMode 1 would ask for attaching if the
    // dialog had been shown, but here it has no effect.
    Set(L"ShowStarterDlg", L"1");
    Set(L"StartMode", L"1");
    Set(L"CurrentCadEdition", L"2014");
    CLauncherApp(Dir(), Registry()).InitInstance();
    // No program path is set, hence the empty quotes. Edition 2014 has no profiles here, so an
    // attempt at trusted paths would have added its own messages.
    EXPECT_EQ(Messages(), (std::vector<std::wstring>{L"应用程序路径\"\"不存在，系统启动失败."}))
        << "no attach and no trusted paths: only the missing program";
    EXPECT_FALSE(Logged(L"dialog 102"));
}

TEST_F(LauncherTest, AStartThatFailsNamesTheProgramAndTheReason)
{
    // The file exists, so the check for a missing program passes, but it is created without
    // execute permission and cannot be started.
    std::ofstream(folder_ / "cadhost") << "#!/bin/sh\n";
    const std::wstring program = Path("cadhost");
    Set(L"ShowStarterDlg", L"1");
    Set(L"CurrentCadPath", program);
    Set(L"CurrentCadEdition", L"2016");
    CLauncherApp(Dir(), Registry()).InitInstance();
    const auto shown = Messages();
    ASSERT_EQ(shown.size(), 1u);
    // Only the part up to the reason is compared, because the reason depends on the system. The
    // working folder is built from the edition: 2016 gives "/Sys2016" under the launcher's folder.
    EXPECT_TRUE(shown[0].starts_with(L"应用程序\"" + program + L"\"在文件夹\"" + Dir() + L"/Sys2016\"中启动失败: "))
        << cad::toUtf8(shown[0]);
}

TEST_F(LauncherTest, ACancelledStartDialogStartsNothing)
{
    Script(L"[dialog 102]\npress cancel\n[end]\n");
    CLauncherApp(Dir(), Registry()).InitInstance();
    EXPECT_TRUE(Messages().empty());
    // Cancelling also leaves the settings unwritten, so the mode is still missing.
    EXPECT_EQ(Get(L"StartMode"), L"(missing)");
}

TEST_F(LauncherTest, AttachingNeedsAnInstalledAndARunningHost)
{
    // A runtime folder of the test's own (only its user may enter it, or
    // it would not be used): no host listens there.
    const std::string runtime = (folder_ / "runtime").string();
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    const std::string savedRuntime = saved ? saved : "";
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    Set(L"UserAcadList", L"my,2010,/opt/my/cadhost");
    const std::wstring attach = L"[dialog 102]\nlist 1001 select AutoCAD my\ncheck 1004 on\npress ok\n[end]\n";
    Script(attach);
    // The first run has a user-listed host but no installed one, and that entry does not count as
    // an installation. After Install the same script gets past this check and stops at the next,
    // so the two messages come in this order.
    CLauncherApp(Dir(), Registry()).InitInstance();
    Install(kKey2010, L"/opt/cad2010");
    Script(attach);
    CLauncherApp(Dir(), Registry()).InitInstance();
    EXPECT_EQ(Messages(), (std::vector<std::wstring>{L"当前计算机没有安装AutoCAD应用程序!", L"没有正在运行的AutoCAD进程."}));
    // An unset variable must be unset again, not left as an empty string, or later tests in this
    // process would see a different environment. The check above is an EXPECT, so a failure still
    // reaches this point.
    if (saved)
        ::setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
}

TEST_F(LauncherTest, ADamagedRegistryStoreIsReportedBeforeTheDialog)
{
    // The XML breaks off inside a tag, so it cannot be parsed. It is written before the
    // application runs, which then has to report it once and carry on.
    std::ofstream(folder_ / "registry" / "HKEY_LOCAL_MACHINE.xml") << "<registry><key name=";
    Script(L"[dialog 102]\npress cancel\n[end]\n");
    CLauncherApp(Dir(), Registry()).InitInstance();
    const auto shown = Messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].starts_with(L"注册表数据有误: ")) << cad::toUtf8(shown[0]);
    EXPECT_TRUE(Logged(L"dialog 102")) << "the dialog still opens";
}
