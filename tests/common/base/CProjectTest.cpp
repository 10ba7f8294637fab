/*
 * Checks how CProject loads a project file, remembers the last one in an ini file and lists
 * terrain files in the project's folder. The tests share one piece of state, the static current
 * project: LoadProject sets it, and the saving, naming and terrain calls work from it. Loading
 * must therefore come first, and a test that wants to prove a load resets the current project
 * beforehand.
 */
#include "BaseTestSupport.h"

#include "common/base/CIniFile.h"
#include "common/base/CProject.h"

namespace fs = std::filesystem;

class CProjectTest : public BaseFileTest {
protected:
    void SetUp() override
    {
        BaseFileTest::SetUp();
        // The current project outlives a single test, so it is emptied both here and in TearDown;
        // otherwise a project from one test would leak into the next.
        CProject::CurrentProject() = CProject();
    }
    void TearDown() override
    {
        CProject::CurrentProject() = CProject();
        BaseFileTest::TearDown();
    }
};

TEST_F(CProjectTest, LoadingSetsTheCurrentProject)
{
    EXPECT_FALSE(CProject::HasLoadProject());
    EXPECT_TRUE(CProject::CurrentProject().IsNull());

    fs::create_directories(FsPath(L"Station A"));
    WriteBytes(L"Station A/Station A.prj", "");
    const std::wstring file = Path(L"Station A\\Station A.prj");
    // The capture must exist before the load, as it collects what is printed during its lifetime.
    CommandLineCapture commandLine;
    EXPECT_TRUE(CProject::LoadProject(file));
    EXPECT_EQ(commandLine.Text(), L"\n成功加载工程\"" + file + L"\"");
    const CProject& current = CProject::CurrentProject();
    EXPECT_EQ(current.m_strDirectory, Path(L"Station A"));
    EXPECT_EQ(current.m_strName, L"Station A");
    EXPECT_EQ(current.GetProjectFullPath(), Path(L"Station A/Station A.prj"));
    EXPECT_TRUE(CProject::HasLoadProject());

    // A missing file changes nothing and says nothing more.
    EXPECT_FALSE(CProject::LoadProject(Path(L"missing.prj")));
    EXPECT_EQ(CProject::CurrentProject().m_strName, L"Station A");
    // The whole text is compared again, so a second message would show up as an addition.
    EXPECT_EQ(commandLine.Text(), L"\n成功加载工程\"" + file + L"\"");

    struct Case {
        const wchar_t* fileName;
        const wchar_t* name;
    };
    // Only the last extension is removed, so a.b.prj is named a.b, and a name without a dot stays
    // whole.
    const Case cases[] = {{L"a.b.prj", L"a.b"}, {L"工程.prj", L"工程"}, {L"noextension", L"noextension"}};
    for (const auto& c : cases) {
        EXPECT_TRUE(CProject::LoadProject(L"/any/folder", c.fileName));
        EXPECT_EQ(CProject::CurrentProject().m_strName, c.name);
        EXPECT_EQ(CProject::CurrentProject().m_strDirectory, L"/any/folder");
    }

    const CProject copy = CProject::CurrentProject();
    EXPECT_EQ(copy.m_strName, L"noextension");
}

TEST_F(CProjectTest, TheLastProjectIsKeptInTheSettingsFile)
{
    const std::wstring ini = Path(L"OstrelWeakCurrent.ini");
    // A failed lookup must leave the caller's text alone, which the stale value proves.
    std::wstring path = L"stale";
    EXPECT_FALSE(CProject::GetLastestProject(ini, path));
    EXPECT_EQ(path, L"stale");
    EXPECT_TRUE(fs::exists(FsPath(L"OstrelWeakCurrent.ini")));  // reading creates the settings file
    EXPECT_FALSE(CProject::LoadLastestProject(ini));

    WriteBytes(L"p.prj", "");
    ASSERT_TRUE(CProject::LoadProject(Path(), L"p.prj"));
    EXPECT_TRUE(CProject::SaveLastestProject(ini));
    EXPECT_TRUE(CProject::GetLastestProject(ini, path));
    EXPECT_EQ(path, Path(L"p.prj"));
    std::wstring raw;
    // Reading the entry directly pins down the section and key, including the spelling
    // LastestProject, so settings saved earlier can still be found.
    EXPECT_TRUE(CIniFile(ini).GetValueOfKey(L"Project", L"LastestProject", raw));
    EXPECT_EQ(raw, path);

    // Without this reset the name p would still be there from the load above, and the check would
    // prove nothing.
    CProject::CurrentProject() = CProject();
    CommandLineCapture commandLine;
    EXPECT_TRUE(CProject::LoadLastestProject(ini));
    EXPECT_EQ(CProject::CurrentProject().m_strName, L"p");
    EXPECT_EQ(commandLine.Text(), L"\n成功加载工程\"" + path + L"\"");

    // A remembered project that is gone loads nothing, silently.
    fs::remove(FsPath(L"p.prj"));
    CProject::CurrentProject() = CProject();
    EXPECT_FALSE(CProject::LoadLastestProject(ini));
    EXPECT_TRUE(CProject::CurrentProject().IsNull());
    EXPECT_EQ(commandLine.Text(), L"\n成功加载工程\"" + path + L"\"");
}

TEST_F(CProjectTest, TerrainModelFiles)
{
    // File names are appended, so the entry already in the list has to survive.
    std::vector<std::wstring> names{L"kept"};
    EXPECT_FALSE(CProject::RawDemExist());
    EXPECT_FALSE(CProject::DesignDemExist());
    EXPECT_FALSE(CProject::GetDemFileList(names));

    CProject::LoadProject(Path(), L"p.prj");
    EXPECT_FALSE(CProject::RawDemExist());
    EXPECT_FALSE(CProject::DesignDemExist());
    WriteBytes(L"原地面.GRD", "");
    WriteBytes(L"地势面.srf", "");
    WriteBytes(L"X.TIN", "");
    WriteBytes(L"notes.txt", "");
    // A folder with a fitting extension must not be listed as a file.
    fs::create_directory(FsPath(L"z.srf"));
    EXPECT_TRUE(CProject::RawDemExist());
    EXPECT_TRUE(CProject::DesignDemExist());
    EXPECT_TRUE(CProject::GetDemFileList(names));
    // The order of a folder listing is not fixed, so the found names are sorted before the
    // comparison. The first entry is left out, because it must still be in front.
    std::sort(names.begin() + 1, names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"kept", L"X.TIN", L"原地面.GRD", L"地势面.srf"}));
}
