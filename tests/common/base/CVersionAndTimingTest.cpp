/*
 * Checks the version text kept in a folder's version.ini, the step timer that prints elapsed
 * milliseconds, and the debug printer with its point conversion. The version test works on files
 * in the fixture's folder, while the other two create a CommandLineCapture first and compare the
 * text collected from the printing calls after it.
 */
#include "BaseTestSupport.h"

#include "common/base/CDebugUtil.h"
#include "common/base/CTimerAssist.h"
#include "common/base/CVersionUtil.h"
#include "host/platform/Clock.h"

#include <regex>

namespace fs = std::filesystem;

class CVersionUtilTest : public BaseFileTest {};

TEST_F(CVersionUtilTest, VersionTextFromVersionIni)
{
    EXPECT_EQ(CVersionUtil::GetVersion(Path()), L"无法找到版本定义文件");
    // UpdateVersion creates the file when it is absent but leaves it empty, so the answer changes
    // from the missing-file text to the missing-information text.
    CVersionUtil::UpdateVersion(Path() + L"\\");
    ASSERT_TRUE(fs::exists(FsPath(L"version.ini")));
    EXPECT_EQ(fs::file_size(FsPath(L"version.ini")), 0u);
    EXPECT_EQ(CVersionUtil::GetVersion(Path()), L"无法找到版本定义信息");
    WriteBytes(L"version.ini", "[Version]\r\nDateVersion=\r\n");
    EXPECT_EQ(CVersionUtil::GetVersion(Path()), L"无法找到版本定义信息");

    WriteBytes(L"version.ini", cad::toAnsi(L"[Version]\r\nDateVersion=V3.2 2023年5月\r\n"));
    for (const std::wstring& folder : {Path(), Path() + L"\\\\", Path() + L"/"})
        EXPECT_EQ(CVersionUtil::GetVersion(folder), L"V3.2 2023年5月") << folder;
    CVersionUtil::UpdateVersion(Path());
    EXPECT_EQ(CVersionUtil::GetVersion(Path()), L"V3.2 2023年5月");
}

TEST(CTimerAssistTest, PrintsEachStepAndTheTotal)
{
    CommandLineCapture commandLine;
    CTimerAssist().PrintResult();
    EXPECT_EQ(commandLine.Text(), L"");

    CTimerAssist timer;
    timer.Start();
    cad::sleepMilliseconds(20);
    timer.AddTimePoint(L"读取%s数据");  // labels are never formats
    timer.AddTimePoint(L"绘制");
    // Printing from the copy requires that the recorded steps are copied with the timer.
    const CTimerAssist copy = timer;
    copy.PrintResult();

    const std::wregex pattern(L"读取%s数据  耗时: (\\d+) 毫秒\n绘制  耗时: (\\d+) 毫秒\n操作共耗时: (\\d+) 毫秒\n");
    std::wsmatch match;
    const std::wstring text = commandLine.Text();
    ASSERT_TRUE(std::regex_match(text, match, pattern)) << cad::toUtf8(text);
    // The 20 ms sleep lies before the first time point, so it counts towards the first step. The
    // total has to match the sum of the printed steps exactly: 20 and 0 must print 20.
    const int first = std::stoi(match[1]), second = std::stoi(match[2]), total = std::stoi(match[3]);
    EXPECT_GE(first, 15);
    EXPECT_EQ(first + second, total);
}

TEST(CDebugUtilTest, PrintsTextAsItIsAndCopiesPoints)
{
    CommandLineCapture commandLine;
    CDebugUtil::PrintInDebug(L"\n100% %s %d 完成");
    EXPECT_EQ(commandLine.Text(), L"\n100% %s %d 完成");

    const cad::Point3dArray points{{1, 2, 3}, {4, 5, 6}};
    EXPECT_EQ(CDebugUtil::Point3dArrayToVector(points), (std::vector<cad::Point3d>{{1, 2, 3}, {4, 5, 6}}));
    EXPECT_TRUE(CDebugUtil::Point3dArrayToVector({}).empty());
}
