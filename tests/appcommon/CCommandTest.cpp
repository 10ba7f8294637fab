#include "appcommon/CCommand.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

// A command with a member whose end is counted, and a mode that one of two
// entry functions sets, as commands that share a class do.
struct Probe {
    static inline int alive = 0;
    Probe() { ++alive; }
    ~Probe() { --alive; }
};

class ModalCmd : public CCommand {
public:
    static inline int lastMode = -1;
    int m_nMode = 0;
    bool m_bThrow = false;
    Probe m_probe;

    void Execute() override
    {
        lastMode = m_nMode;
        if (m_bThrow)
            throw std::runtime_error("cancelled");
    }
};

void PlainEntry()
{
    ModalCmd cmd;
    cmd.Execute();
}

void SimpleEntry()
{
    ModalCmd cmd;
    cmd.m_nMode = 1;
    cmd.Execute();
}

void ThrowingEntry()
{
    ModalCmd cmd;
    cmd.m_bThrow = true;
    cmd.Execute();
}

} // namespace

TEST(CCommandTest, EachRunBuildsAndReleasesItsOwnObject)
{
    SimpleEntry();
    EXPECT_EQ(ModalCmd::lastMode, 1);
    EXPECT_EQ(Probe::alive, 0);
    PlainEntry();  // the other command's mode does not carry over
    EXPECT_EQ(ModalCmd::lastMode, 0);
    EXPECT_EQ(Probe::alive, 0);
}

TEST(CCommandTest, AThrowingRunLeavesNoObjectBehind)
{
    EXPECT_THROW(ThrowingEntry(), std::runtime_error);
    EXPECT_EQ(Probe::alive, 0);
}

// Every module carries its own copy: none exports the class (its vtable,
// type information or members) to the others.
TEST(CCommandTest, NoModuleExportsTheClass)
{
    const char* app = std::getenv("WCS_APP_DIR");
    ASSERT_NE(app, nullptr);
    const std::filesystem::path release = std::filesystem::path(app) / "Sys18";
    ASSERT_TRUE(std::filesystem::exists(release / "VrelCommonDB_x64.so"));
    for (const auto& entry : std::filesystem::directory_iterator(release)) {
        if (entry.path().extension() != ".so")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        void* module = dlopen(entry.path().c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module, nullptr) << dlerror();
        for (const char* symbol : {"_ZTV8CCommand", "_ZTI8CCommand", "_ZN8CCommandC2Ev", "_ZN8CCommandD2Ev"})
            EXPECT_EQ(dlsym(module, symbol), nullptr) << symbol;
        dlclose(module);
    }
}
