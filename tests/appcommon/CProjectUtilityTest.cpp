/*
 * Checks how a project's file list is read and how a file is matched against it. The fixture makes
 * folder P the current project, each test writes the raw bytes of P/FileList.txt, and the results
 * come back through GetFileList or IsFileInProject. The current project is state shared by the
 * whole process, so it is set before each test and reset after it.
 */
#include "appcommon/CProjectUtility.h"

#include "common/base/BaseTestSupport.h"
#include "common/base/CProject.h"

#include "host/platform/CodePage.h"

#include <gtest/gtest.h>

#include <filesystem>

using Files = std::vector<std::wstring>;

namespace {

// The project P in the test folder, current while a test runs.
class CProjectUtilityTest : public BaseFileTest {
protected:
    void SetUp() override
    {
        BaseFileTest::SetUp();
        std::filesystem::create_directories(FsPath(L"P"));
        CProject::CurrentProject().m_strName = L"P";
        CProject::CurrentProject().m_strDirectory = Path(L"P");
    }
    void TearDown() override
    {
        CProject::CurrentProject() = CProject();
        BaseFileTest::TearDown();
    }
    void writeList(const std::string& bytes) const { WriteBytes(L"P/FileList.txt", bytes); }
    static Files list(bool relative)
    {
        // Starts with an entry so that an empty result proves GetFileList clears what the caller
        // passed in.
        Files files{L"left over"};
        CProjectUtility::GetFileList(files, relative);
        return files;
    }
};

TEST_F(CProjectUtilityTest, TheListEndsAtItsFirstEmptyLine)
{
    writeList("a.dwg\r\n\r\nb.dwg\r\n");
    EXPECT_EQ(list(true), Files{L"a.dwg"});
    // A bare line feed ends a line too, two blanks are not an empty line, and the last line counts
    // without a line end.
    writeList("a.dwg\nsub\\b.dwg\n  \nc.dwg");
    EXPECT_EQ(list(true), (Files{L"a.dwg", L"sub\\b.dwg", L"  ", L"c.dwg"}));
}

TEST_F(CProjectUtilityTest, LinesAreMadeAbsoluteAgainstTheProjectFolder)
{
    writeList("..\\Q\\c.dwg\r\nsub\\b.dwg\r\nx\r\n");
    // A line of one character cannot be made absolute and stays as written.
    EXPECT_EQ(list(false), (Files{Path(L"Q\\c.dwg"), Path(L"P/sub\\b.dwg"), L"x"}));
}

TEST_F(CProjectUtilityTest, TheListIsGbkOrUtf8WithAMark)
{
    writeList(cad::toAnsi(L"设备平面图.dwg\r\n"));
    EXPECT_EQ(list(true), Files{L"设备平面图.dwg"});
    writeList("\xEF\xBB\xBF" + cad::toUtf8(L"系统图€.dwg\r\n"));
    EXPECT_EQ(list(true), Files{L"系统图€.dwg"});
}

TEST_F(CProjectUtilityTest, NoProjectOrNoReadableListGivesNothing)
{
    // SetUp creates only the folder, so there is no list file yet.
    EXPECT_EQ(list(true), Files{});
    // A folder with the list's name exists but cannot be read as a file. It has to be removed
    // before writeList can create the real one.
    std::filesystem::create_directories(FsPath(L"P/FileList.txt"));
    EXPECT_EQ(list(false), Files{});
    EXPECT_FALSE(CProjectUtility::IsFileInProject(Path(L"P/FileList.txt")));

    std::filesystem::remove(FsPath(L"P/FileList.txt"));
    writeList("a.dwg\r\n");
    CProject::CurrentProject() = CProject();
    EXPECT_EQ(list(true), Files{});
    EXPECT_FALSE(CProjectUtility::IsFileInProject(Path(L"P/a.dwg")));
}

TEST_F(CProjectUtilityTest, AFileBelongsWhenItsRelativeNameIsALine)
{
    // Q/c.dwg is found through its relative form ..\Q\c.dwg, and P/plan.dwg through the line
    // plan.dxf. P/b.dwg fails because the line reads sub\b.dwg: the folder is part of the name.
    writeList("a.dwg\r\nsub\\b.dwg\r\n..\\Q\\c.dwg\r\nplan.dxf\r\n\r\nlate.dwg\r\n");
    struct Case {
        const wchar_t* file;
        bool listed;
    };
    for (const Case& c : {Case{L"P/a.dwg", true}, Case{L"P\\a.dwg", true}, Case{L"P/sub/b.dwg", true},
                          Case{L"Q/c.dwg", true}, Case{L"P/plan.dwg", true},
                          // Case counts, and lines after the empty one are not listed.
                          Case{L"P/A.DWG", false}, Case{L"P/late.dwg", false}, Case{L"P/b.dwg", false},
                          Case{L"P", false}})
        EXPECT_EQ(CProjectUtility::IsFileInProject(Path(c.file)), c.listed) << cad::toUtf8(c.file);
}

} // namespace
