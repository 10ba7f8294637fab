#pragma once

#include <gtest/gtest.h>

#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

// What the tests of lock notes share: the files' text, this host, and the
// notes other sessions leave.
namespace locknotes {

// A fresh folder of the running test's own, named after it.
inline std::filesystem::path testFolder(const std::string& prefix)
{
    const auto folder = std::filesystem::temp_directory_path() /
                        (prefix + std::to_string(::getpid()) + "-" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// A process id no process has: above the kernel's largest (2^22).
constexpr pid_t kNoSuchProcess = (1 << 22) + 1;

inline std::string fileText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeText(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

inline std::string thisHost()
{
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

// Field 22 of the process's stat line: its start, in clock ticks after boot.
inline std::string startOf(pid_t pid)
{
    const std::string line = fileText("/proc/" + std::to_string(pid) + "/stat");
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int number = 3; number <= 22; ++number)
        fields >> field;
    return field;
}

// This process's id as a line of its note ("\n4711\n").
inline std::string ownPidLine()
{
    std::string line = "\n";
    return line.append(std::to_string(::getpid())).append("\n");
}

// A note as a session of bob's leaves it.
inline std::string noteOf(const std::string& host, pid_t pid, const std::string& started)
{
    return "bob\n" + host + "\n2024-05-01 10:22:33\n" + std::to_string(pid) + "\n" + started + "\n";
}

// The note of another session on this host: the test's parent, which
// outlives it.
inline std::string liveNote() { return noteOf(thisHost(), ::getppid(), startOf(::getppid())); }

} // namespace locknotes
