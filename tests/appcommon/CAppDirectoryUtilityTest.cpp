/*
 * Checks the application common library's paths, switches, icons and reports, mostly against real
 * files in the folder two levels above the test program. The code under test looks in that one
 * shared folder, so the tests that write there delete their files before they start and again at
 * the end, and checks on the same file stay within one test. The frame icon and the refusal count
 * outlive a single check, so the icon is reset and the count is compared with an earlier reading.
 * The last test needs only a drawing's file name.
 */
#include "appcommon/CAppConfigUtil.h"
#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CErrorDescUtil.h"

#include "common/base/BaseTestSupport.h"
#include "common/drawing/DrawingTestFixture.h"

#include "host/platform/CodePage.h"
#include "host/platform/Refusals.h"
#include "host/ui/ApplicationFrame.h"
#include "host/ui/Dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace
{

// The suite's application folder: two levels above the test program.
fs::path SuiteAppFolder()
{
    // On Linux this link names the running program. The first parent_path drops the program's name
    // and the second its folder, so "/a/bin/t" gives "/a".
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path();
}

std::wstring SuiteAppPath(const std::wstring& name)
{
    // The folder comes without a slash at its end, so name has to begin with one.
    return cad::fromUtf8(SuiteAppFolder().string()) + name;
}

std::string ReadWholeFile(const fs::path& file)
{
    // Binary mode keeps CR LF as it stands, which the report checks compare byte by byte. A file
    // that cannot be opened reads as an empty string.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST(CAppDirectoryUtilityTest, PathsBuildOnTheProgramsOwnApplicationFolder)
{
    struct Case {
        std::wstring (*operation)();
        const wchar_t* path;
    };
    // Folder paths are expected to end in a slash, so callers can append a file name directly; the
    // paths of files do not.
    for (const Case& c : {Case{CAppDirectoryUtility::GetDatabaseDirectory, L"/Database/"},
                          Case{CAppDirectoryUtility::GetCableInfoDatabasePath, L"/Database/CableInfo.mdb"},
                          Case{CAppDirectoryUtility::GetConfigDirectory, L"/Config/"},
                          Case{CAppDirectoryUtility::GetBlockDirectory, L"/Block/"},
                          Case{CAppDirectoryUtility::GetLeadSymbolDirectory, L"/Block/LeadSymbol/"},
                          Case{CAppDirectoryUtility::GetShaftDirectory, L"/Block/Shaft/"},
                          Case{CAppDirectoryUtility::GetDeviceBlockDirectory, L"/Block/Device/"},
                          Case{CAppDirectoryUtility::GetOtherBlockDirectory, L"/Block/Other/"},
                          Case{CAppDirectoryUtility::GetTemplateDirectory, L"/Template/"},
                          Case{CAppDirectoryUtility::GetExcelTemplatePath, L"/Template/mytemplate.xlt"},
                          Case{CAppDirectoryUtility::GetIniFilePath, L"/OstrelWeakCurrent.ini"}})
        EXPECT_EQ(c.operation(), SuiteAppPath(c.path));
}

// One test for the whole file: the suite's test cases run side by side.
TEST(CAppConfigUtilTest, SwitchesAreOnOnlyForTheInteger1)
{
    const fs::path file = SuiteAppFolder() / "AppConfig.ini";
    // Without a file the defaults show: the left control bar is on, the other two switches are
    // off.
    fs::remove(file);
    EXPECT_TRUE(CAppConfigUtil::GetShowLeftControlBar());
    EXPECT_FALSE(CAppConfigUtil::GetUseBlockDevice());
    EXPECT_FALSE(CAppConfigUtil::GetGcslTableLegendColumn());
    EXPECT_TRUE(fs::exists(file)); // made empty on the first read

    struct Case {
        const char* value;
        bool on;
    };
    // " 1abc" counts as 1, so a leading blank and trailing letters do not matter, while "true" and
    // "yes" are off. An empty value switches even the left control bar off, although a missing
    // file leaves it on.
    for (const Case& c : {Case{"1", true}, Case{" 1abc", true}, Case{"0", false}, Case{"2", false}, Case{"true", false},
                          Case{"yes", false}, Case{"", false}}) {
        // The unnamed stream is destroyed at the end of this statement, which writes the file out
        // before the getters read it. Each round expects the new value, so the getters must not
        // keep an earlier one.
        std::ofstream(file, std::ios::trunc)
            << "[AppConfig]\r\nShowLeftControlBar=" << c.value << "\r\nUseBlockDevice=" << c.value
            << "\r\nGcslTableLegendColumn=" << c.value << "\r\n";
        EXPECT_EQ(CAppConfigUtil::GetShowLeftControlBar(), c.on) << c.value;
        EXPECT_EQ(CAppConfigUtil::GetUseBlockDevice(), c.on) << c.value;
        EXPECT_EQ(CAppConfigUtil::GetGcslTableLegendColumn(), c.on) << c.value;
    }
    fs::remove(file);
}

TEST(CAppDirectoryUtilityTest, TheFrameIconComesFromTheApplicationFolder)
{
    const fs::path icon = SuiteAppFolder() / "tarvolendix.ico";
    fs::remove(icon);
    cad::ApplicationFrame& frame = cad::ApplicationFrame::instance();
    // The frame is a single shared object; an icon left on it would make the check for a missing
    // file fail.
    frame.setSmallIcon(std::nullopt);
    CAppDirectoryUtility::SetFrameIcon(&frame);
    EXPECT_FALSE(frame.smallIcon()); // no file, no icon

    // A file that exists but holds no icon must leave the frame without one, just as a missing
    // file does.
    std::ofstream(icon, std::ios::binary) << "not an icon";
    CAppDirectoryUtility::SetFrameIcon(&frame);
    EXPECT_FALSE(frame.smallIcon());

    // The text file written above still stands at this name, so the copy would fail without
    // overwrite_existing.
    fs::copy_file(fs::path(std::getenv("WCS_SOURCE_DIR")) / "resources/HostTest/images/sample.ico", icon,
                  fs::copy_options::overwrite_existing);
    CAppDirectoryUtility::SetFrameIcon(&frame);
    // ASSERT rather than EXPECT, because the next lines dereference the optional.
    ASSERT_TRUE(frame.smallIcon());
    EXPECT_EQ(frame.smallIcon()->width(), 16); // the small entry of a 16 and 32 pixel icon
    EXPECT_EQ(frame.smallIcon()->height(), 16);

    cad::Dialog dialog(100);
    CAppDirectoryUtility::SetWindowIcon(dialog);
    ASSERT_TRUE(dialog.smallIcon());
    EXPECT_EQ(dialog.smallIcon()->width(), 16);
    // A null frame has to be accepted; the check is simply that the call returns.
    CAppDirectoryUtility::SetFrameIcon(nullptr);
    fs::remove(icon);
    frame.setSmallIcon(std::nullopt);
}

using CErrorDescUtilTest = BaseFileTest;

// The Output folder and the reports in it, in one test: the suite's test
// cases run side by side.
TEST_F(CErrorDescUtilTest, ReportsGoToTheOutputFolderAndToTheShell)
{
    const fs::path output = SuiteAppFolder() / "Output";
    // A folder left from an earlier run would defeat the check that an empty report creates
    // nothing.
    fs::remove_all(output);

    // One capture spans both calls, the empty report and the real one; the printed path is looked
    // for afterwards.
    testing::internal::CaptureStdout();
    CErrorDescUtil::SaveAndOpenReport({}, L"计算连接线缆长度.txt");
    EXPECT_FALSE(fs::exists(output)); // nothing to report touches nothing

    CErrorDescUtil::SaveAndOpenReport({L"设备 D-1 没有连线", L"line 2", L"第三行"}, L"计算连接线缆长度.txt");
    const std::string printed = testing::internal::GetCapturedStdout();
    const fs::path report = output / "计算连接线缆长度.txt";
    const std::string bytes = ReadWholeFile(report);
    EXPECT_EQ(bytes, cad::toAnsi(L"设备 D-1 没有连线\r\nline 2\r\n第三行\r\n")); // GBK, CR LF
    // Without a graphical terminal the shell's open prints the file's path.
    EXPECT_NE(printed.find(report.string()), std::string::npos) << printed;

    // Captured only to keep the shell's line out of the test's own output; the result is dropped.
    testing::internal::CaptureStdout();
    CErrorDescUtil::SaveAndOpenReport({L"only"}, L"计算连接线缆长度.txt");
    testing::internal::GetCapturedStdout();
    // The one-line report replaces the earlier three lines and is not appended to them.
    EXPECT_EQ(ReadWholeFile(report), "only\r\n");

    // The folder is made once and left alone afterwards.
    std::ofstream(output / "keep.txt") << "x";
    EXPECT_EQ(CAppDirectoryUtility::GetOutputDirectory(), SuiteAppPath(L"/Output/"));
    EXPECT_TRUE(fs::exists(output / "keep.txt"));

    // A report that cannot be written (a folder stands at its name): the
    // command line names it, the run counts it, and nothing is opened as it.
    fs::create_directory(output / "回路连接线规格不一致.txt");
    // The count runs on through the whole process, so later checks compare with this reading and
    // not with zero.
    const int refused = cad::Refusals::count();
    testing::internal::CaptureStdout();
    CErrorDescUtil::SaveAndOpenReport({L"line"}, L"回路连接线规格不一致.txt");
    const std::string unwritten = testing::internal::GetCapturedStdout();
    EXPECT_NE(unwritten.find(cad::toUtf8(L"无法写入报告" + SuiteAppPath(L"/Output/回路连接线规格不一致.txt"))),
              std::string::npos)
        << unwritten;
    // The shell's opening line must be missing, which shows that the folder standing at the
    // report's name was not opened as a report.
    EXPECT_EQ(unwritten.find("The report is at"), std::string::npos);
    EXPECT_EQ(cad::Refusals::count(), refused + 1);

    // A file where the folder should be: the user hears of it, nothing is
    // written or opened.
    fs::remove_all(output);
    // A plain file named Output keeps a folder of that name from being created.
    std::ofstream(output) << "in the way";
    testing::internal::CaptureStdout();
    CErrorDescUtil::SaveAndOpenReport({L"line"}, L"回路连接线规格不一致.txt");
    // This failure is told in a message box and leaves standard output empty, unlike the
    // unwritable report above, which is named on the command line.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(MessageBoxes(), (std::vector<std::wstring>{L"创建输出文件夹失败, 请确保acad.exe以管理员权限运行."}));
    EXPECT_EQ(ReadWholeFile(output), "in the way");
    // One refusal came from the unwritable report and the second from the folder that could not be
    // made.
    EXPECT_EQ(cad::Refusals::count(), refused + 2);
    fs::remove(output);
}

using CFasPortConfigPathTest = DrawingTest;

TEST_F(CFasPortConfigPathTest, BesideASavedDrawingOnly)
{
    struct Case {
        const wchar_t* drawing;
        const wchar_t* path; // null: no path
    };
    // The drawing's folder keeps its own separators and the file name is joined with a forward
    // slash, so "D:\Plans\a.dwg" gives "D:\Plans/" and then the name.
    for (const Case& c : {Case{L"/work/plans/一层.dwg", L"/work/plans/FAS模块端口配置.dat"},
                          Case{L"D:\\Plans\\a.dwg", L"D:\\Plans/FAS模块端口配置.dat"}, Case{L"Drawing1.dwg", nullptr},
                          Case{L"/a.dwg", nullptr}}) {
        // The second argument is true just for the drawings that are expected to give a path.
        doc_->setFileName(c.drawing, c.path != nullptr);
        // A marker value, so that a refused call can be seen to leave the output untouched.
        std::wstring path = L"unchanged";
        EXPECT_EQ(CAppDirectoryUtility::GetFasMkPortConfigPath(path), c.path != nullptr) << c.drawing;
        EXPECT_EQ(path, c.path ? c.path : L"unchanged") << c.drawing;
    }
}
