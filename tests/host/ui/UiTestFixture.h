#pragma once

#include "host/ui/Resources.h"
#include "host/ui/ScriptInput.h"
#include "host/ui/UiDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

// A path in the temporary folder of this test process: tests running side
// by side never share their files.
inline std::filesystem::path uiScratch(const std::string& name)
{
    return std::filesystem::temp_directory_path() / ("ui_" + std::to_string(::getpid()) + "_" + name);
}

// Loads the HostTest resources, installs a fresh scripted driver and lets
// a test install a script.
class UiTestFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* source = std::getenv("WCS_SOURCE_DIR");
        cad::Resources::instance().setFolder(std::filesystem::path(source ? source : ".") / "resources");
        ASSERT_TRUE(cad::Resources::instance().load(L"HostTest"));
        cad::UiDriver::install(nullptr);
        cad::ScriptInput::setCurrent(nullptr);
    }

    void TearDown() override { cad::ScriptInput::setCurrent(nullptr); }

    void script(const std::wstring& text)
    {
        input_.loadText(text);
        cad::ScriptInput::setCurrent(&input_);
    }

    cad::UiDriver& driver() { return cad::UiDriver::current(); }

    bool logged(const std::wstring& part) const
    {
        for (const auto& line : cad::UiDriver::current().transcript())
            if (line.find(part) != std::wstring::npos)
                return true;
        return false;
    }

    cad::ScriptInput input_;
};
