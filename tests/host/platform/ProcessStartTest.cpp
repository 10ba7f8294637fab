/*
 * Starts real programs through cad::startProcess and checks both what the child sees and what the
 * caller learns when no start is possible. The fixture gives each test its own folder, where a
 * small shell script can report its surroundings into a file. The success test must wait for the
 * child before it reads that report.
 */
#include "host/platform/CodePage.h"
#include "host/platform/ProcessStart.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class ProcessStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("process-start-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "work");
    }
    void TearDown() override { fs::remove_all(folder_); }

    // A program that writes its working folder, its arguments and one
    // variable of its environment into a file beside itself.
    fs::path Stub()
    {
        const fs::path stub = folder_ / "stub";
        // The report goes to an absolute path, since the script runs in another folder. The stream
        // closes at the end of the statement, so the script is complete before it is started.
        std::ofstream(stub) << "#!/bin/sh\n{ pwd; echo \"$#\"; echo \"$PROCESS_START_MARK\"; } > \""
                            << (folder_ / "seen").string() << "\"\n";
        fs::permissions(stub, fs::perms::owner_all);
        return stub;
    }
    static int Wait(int pid)
    {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child ended by a signal gives -1, so it cannot pass for exit code 0.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path folder_;
};

} // namespace

TEST_F(ProcessStartTest, TheProgramRunsInTheFolderWithoutArgumentsAndWithThisEnvironment)
{
    ::setenv("PROCESS_START_MARK", "inherited", 1);
    const cad::ProcessStart started = cad::startProcess(cad::fromUtf8(Stub().string()),
                                                        cad::fromUtf8((folder_ / "work").string()));
    ASSERT_TRUE(started.started()) << cad::toUtf8(started.error);
    EXPECT_EQ(Wait(started.pid), 0);
    std::ifstream in(folder_ / "seen");
    std::stringstream seen;
    seen << in.rdbuf();
    // The lines are the working folder, an argument count of 0 and the variable set in this
    // process before the start.
    EXPECT_EQ(seen.str(), (folder_ / "work").string() + "\n0\ninherited\n");
}

TEST_F(ProcessStartTest, AStartThatCannotHappenGivesTheReason)
{
    struct Case {
        const char* name;
        fs::path program;
        fs::path folder;
    };
    const fs::path plain = folder_ / "plain.txt";
    std::ofstream(plain) << "text";
    // Each row spoils one thing only: the plain file exists but lacks the execute permission, and
    // the stub is runnable but its folder is absent.
    const Case cases[] = {
        {"missing program", folder_ / "none", folder_},
        {"file that is not executable", plain, folder_},
        {"missing working folder", Stub(), folder_ / "none"},
        {"empty path", "", folder_},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const cad::ProcessStart started = cad::startProcess(cad::fromUtf8(c.program.string()),
                                                            cad::fromUtf8(c.folder.string()));
        EXPECT_FALSE(started.started());
        EXPECT_FALSE(started.error.empty());
    }
}
