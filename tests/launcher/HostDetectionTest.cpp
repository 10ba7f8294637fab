/*
 * Checks how hosts are found and listed, from installation keys in the test's registry, from the
 * launcher's own folder and from the user's comma-separated list. Detected builds a new dialog for
 * each call, runs the detection for the given editions and flattens each item to
 * name|edition|path, so that one comparison covers both content and order. Keys and files written
 * earlier in a test stay in place for later calls, and some tests build up their state that way.
 * The parsing and naming functions are tested without a dialog.
 */
#include "LauncherTestSupport.h"

#include "launcher/CAcadInstallations.h"
#include "launcher/CLauncherApp.h"
#include "launcher/CLauncherDlg.h"

#include <filesystem>
#include <fstream>

namespace {

class HostDetectionTest : public LauncherTest {
protected:
    std::vector<std::wstring> Detected(const std::wstring& cadEditions)
    {
        CLauncherDlg dialog(Dir(), Registry());
        dialog.InitAutoAcadList(cadEditions);
        std::vector<std::wstring> found;
        for (const CAcadItem& item : dialog.DetectedList())
            found.push_back(item.m_strName + L"|" + item.m_strEdition + L"|" + item.m_strPath);
        return found;
    }
};

} // namespace

TEST(EditionToRelease, MapsTheKnownEditionsAndKeepsOthers)
{
    // The whole text has to match: 2010 and 2012 both become 18, while an unlisted year, a leading
    // blank or an empty text comes back unchanged.
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"2002", L"15"}, {L"2004", L"16"}, {L"2006", L"16"}, {L"2007", L"17"}, {L"2009", L"17"},
        {L"2010", L"18"}, {L"2012", L"18"}, {L"2013", L"19"}, {L"2015", L"19"}, {L"2016", L"2016"},
        {L"2003", L"2003"}, {L" 2010", L" 2010"}, {L"", L""},
    };
    for (const auto& [edition, release] : cases) {
        std::wstring text = edition;
        // The conversion works in place, so each case needs a copy of its constant table entry.
        CLauncherApp::EditionToRelease(text);
        EXPECT_EQ(text, release) << cad::toUtf8(edition);
    }
}

TEST(ListedName, StripsLeadingLettersOfTheProductNameBeforeThePrefix)
{
    // Characters are dropped one by one while they belong to the product name, not as a whole
    // word. "CAD x64" loses C, A, D and the blank, and "Civil 3D" loses its C and stops at the i.
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"2012", L"AutoCAD 2012"},   {L"AutoCAD 2012", L"AutoCAD 2012"}, {L"CAD x64", L"AutoCAD x64"},
        {L"Civil 3D", L"AutoCAD ivil 3D"}, {L"", L"AutoCAD "},          {L"中文版", L"AutoCAD 中文版"},
    };
    for (const auto& [name, listed] : cases)
        EXPECT_EQ(CLauncherDlg::ListedName(name), listed) << cad::toUtf8(name);
}

TEST(UserAcadList, GroupsOfThreeNonEmptyPiecesAreHosts)
{
    struct Case {
        const wchar_t* text;
        std::vector<CAcadItem> hosts;
    };
    // Empty pieces are skipped before the grouping, so "a,,2012,path" is still one host. An
    // incomplete last group such as "b,2011" is dropped, and blanks after the last path are cut
    // off.
    const Case cases[] = {
        {L"x64,2012,D:\\CAD\\acad.exe", {{L"x64", L"2012", L"D:\\CAD\\acad.exe"}}},
        {L"a,2012,C:\\x\\acad.exe,b,2011", {{L"a", L"2012", L"C:\\x\\acad.exe"}}},
        {L"a,,2012,C:\\x\\acad.exe", {{L"a", L"2012", L"C:\\x\\acad.exe"}}},
        {L"a,2012", {}},
        {L"", {}},
        {L"a,2012,/opt/cad/cadhost,b,2010,/opt/b/cadhost  ", {{L"a", L"2012", L"/opt/cad/cadhost"},
                                                            {L"b", L"2010", L"/opt/b/cadhost"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseUserAcadList(c.text), c.hosts) << cad::toUtf8(c.text);
}

TEST_F(HostDetectionTest, OnlyInstalledHostsOfTheListedEditionsAreDetected)
{
    Install(kKey2008, L"/opt/cad2008");
    Install(kKey2011, L"/opt/cad2011");
    // 2008 is installed but not listed, 2010 and 2012 are listed but not installed, so only 2011
    // remains. Blanks around a listed edition do not matter.
    EXPECT_EQ(Detected(L"2010, 2011 ,2012"), (std::vector<std::wstring>{L"2011|2011|/opt/cad2011/cadhost"}));
    EXPECT_TRUE(Detected(L"").empty()) << "no editions: no detected host";
    EXPECT_TRUE(Detected(L"201").empty()) << "an edition must equal a listed one";
}

TEST_F(HostDetectionTest, BothLanguagesOfOneReleaseAreListedInKeyOrder)
{
    // The English key is written first and 409 sorts before 804, yet the Chinese host is expected
    // first, so neither writing order nor alphabetical order decides. The slash at the end of its
    // location is kept, which gives /opt/zh//cadhost.
    Install(kKey2012English, L"/opt/en");
    Install(kKey2012Chinese, L"/opt/zh/");
    EXPECT_EQ(Detected(L"2012"),
              (std::vector<std::wstring>{L"2012|2012|/opt/zh//cadhost", L"2012|2012|/opt/en/cadhost"}));
}

TEST_F(HostDetectionTest, KeysWithoutAReadableLocationCountAsNotInstalled)
{
    Registry().createKey(cad::RegistryRoot::localMachine, kKey2010);
    // One key has no location at all and the other one of 300 characters. Neither yields a host,
    // while AnyInstalled is still true.
    Install(kKey2011, std::wstring(300, L'x'));
    EXPECT_TRUE(Detected(L"2010,2011").empty());
    EXPECT_TRUE(CAcadInstallations(Registry()).AnyInstalled()) << "the keys are there";
}

TEST_F(HostDetectionTest, TheStartDialogListsDetectedThenUserHosts)
{
    Install(kKey2010, L"/opt/a");
    Set(L"CadEditions", L"2010");
    Set(L"UserAcadList", L"CAD x64,2010,/opt/b/cadhost,Civil 3D,2010,/opt/c/cadhost");
    CLauncherDlg dialog(Dir(), Registry());
    dialog.InitAutoAcadList(L"2010");
    // The detection has to run first, because the rebuilt list puts its hosts ahead of the user's.
    // User names appear as typed, so "Civil 3D" keeps its C here.
    dialog.RebuildAcadList();
    std::vector<std::wstring> names;
    for (const CAcadItem& item : dialog.DisplayedList())
        names.push_back(item.m_strName);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"2010", L"CAD x64", L"Civil 3D"}));
}

TEST_F(HostDetectionTest, AUserListLongerThanTheOldBufferIsReadWhole)
{
    std::wstring text;
    // Ten entries of 30 characters, thirty of 31 and 39 commas make 1269 characters, above the 999
    // asserted below.
    for (int i = 0; i < 40; ++i)
        text += (i ? L"," : L"") + std::wstring(L"host") + std::to_wstring(i) + L",2010,/opt/folder/cadhost";
    ASSERT_GT(text.size(), 999u);
    Set(L"UserAcadList", text);
    const auto hosts = ReadUserAcadList(Dir());
    ASSERT_EQ(hosts.size(), 40u);
    EXPECT_EQ(hosts.back().m_strName, L"host39");
}

// The launcher's own folder holding Sys18/cadhost is an installation of the
// 2010 edition: found before the host ever recorded itself, once when a key
// names the same folder, after another key's host, and, like any detected
// host, only for the editions listed.
TEST_F(HostDetectionTest, TheHostOfTheLaunchersOwnFolderIsFoundOnce)
{
    const std::wstring own = Dir() + L"/Sys18/cadhost";
    EXPECT_TRUE(Detected(L"2010").empty()) << "no program there yet";
    std::filesystem::create_directories(folder_ / "Sys18");
    // The stream creates the file without execute permission, so its presence alone is enough for
    // the detection.
    std::ofstream(folder_ / "Sys18" / "cadhost") << "#!/bin/sh\n";
    EXPECT_EQ(Detected(L"2010"), (std::vector<std::wstring>{L"2010|2010|" + own}));
    EXPECT_TRUE(Detected(L"").empty());
    // This location is the same folder spelled differently, so comparing the paths as plain text
    // would list the host twice. The spelling of the key is the one that is kept.
    Install(kKey2010, Dir() + L"/Sys18/.");
    EXPECT_EQ(Detected(L"2010"), (std::vector<std::wstring>{L"2010|2010|" + Dir() + L"/Sys18/./cadhost"}));
    // Writing the same key again replaces its location. It no longer names the launcher's folder,
    // so the host there returns as a second entry.
    Install(kKey2010, L"/opt/cad2010");
    EXPECT_EQ(Detected(L"2010"), (std::vector<std::wstring>{L"2010|2010|/opt/cad2010/cadhost", L"2010|2010|" + own}));
}
