/*
 * Checks small services against the running test process itself: its entry in the process list,
 * its own file and the library it has loaded, its clock. Opening a file is observed through a
 * command line sink that collects the printed text. The last test covers the texts of COM errors,
 * both looked up by code and carried by a thrown exception.
 */
#include "host/platform/Clock.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/ComError.h"
#include "host/platform/ModuleInfo.h"
#include "host/platform/Path.h"
#include "host/platform/ProcessList.h"
#include "host/platform/Shell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace cad;
namespace fs = std::filesystem;

// Without a viewer the command line says what the file is and where, on a
// line of its own.
TEST(Shell, OpenWithoutATerminalSaysWhatTheFileIsAndWhere)
{
    // A name outside ASCII tests the conversion of paths to wide text; the process id keeps
    // parallel runs apart.
    const fs::path file = fs::temp_directory_path() / ("错误报告-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(file) << "x";
    std::wstring printed;
    // The sink refers to the local `printed`, so it is taken away again before this test returns.
    setCommandLineSink([&](const std::wstring& text) { printed += text; });
    EXPECT_TRUE(shellOpen(fromFsPath(file), L"report"));
    EXPECT_FALSE(shellOpen(fromFsPath(file) + L".missing", L"report"));
    setCommandLineSink(nullptr);
    // The whole output is compared, so the failed attempt on the missing file must have printed
    // nothing.
    EXPECT_EQ(printed, L"\nThe report is at " + fromFsPath(file) + L"\n");
    fs::remove(file);
}

TEST(Shell, ProcessListHoldsThisProgram)
{
    const auto processes = processList();
    const auto self = std::find_if(processes.begin(), processes.end(),
                                   [](const ProcessInfo& p) { return p.pid == ::getpid(); });
    ASSERT_NE(self, processes.end());
    EXPECT_EQ(self->name, L"host_platform_tests");
    // The list comes in ascending order of process id.
    EXPECT_TRUE(std::is_sorted(processes.begin(), processes.end(),
                               [](const ProcessInfo& a, const ProcessInfo& b) { return a.pid < b.pid; }));
}

TEST(Shell, ModuleFileNamesAndVersion)
{
    const std::wstring program = thisModuleFileName();
    EXPECT_TRUE(program.ends_with(L"/host_platform_tests")) << program;
    // The address of a function inside the library stands for its module: the file found is the
    // one that holds that code.
    const std::wstring host = moduleFileName(reinterpret_cast<const void*>(&tickCount));
    EXPECT_TRUE(host.ends_with(L"/libcadhost.so")) << host;
    EXPECT_EQ(productVersion(host), hostVersion());
    EXPECT_TRUE(productVersion(host + L".missing").empty());
    EXPECT_TRUE(moduleFileName(nullptr).empty());
}

TEST(Shell, SleepWaitsAtLeastTheTime)
{
    const uint32_t start = tickCount();
    sleepMilliseconds(20);
    // Only a lower bound is checked, since a busy machine may sleep much longer than 20 ms.
    EXPECT_GE(tickCount() - start, 20u);
}

TEST(ComErrorText, MessagesAsTheOriginalGivesThem)
{
    EXPECT_EQ(ComError::messageFor(comcode::pointer), L"Invalid pointer");
    EXPECT_EQ(ComError::messageFor(comcode::errorsInCommand), L"IDispatch error #3092");
    EXPECT_EQ(ComError::messageFor(comcode::itemNotFound), L"Unknown error 0x800A0CC1");
    EXPECT_EQ(ComError::messageFor(static_cast<int32_t>(0x80040200)), L"Unknown error 0x80040200");

    try {
        // A text given to the exception becomes what() in UTF-8, while errorMessage() still speaks
        // for the code alone. Without a text, what() falls back on the code's message.
        throw ComError(comcode::fail, L"[SQLite]no such table: 设备");
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "[SQLite]no such table: 设备");
        EXPECT_EQ(dynamic_cast<const ComError&>(e).errorMessage(), L"Unspecified error");
    }
    EXPECT_STREQ(ComError(comcode::typeMismatch).what(), "Type mismatch.");
}
