#pragma once

#include "appcommon/projectdb/SchemaDatabaseTest.h"

#include "host/editor/CommandLine.h"
#include "host/ui/ResourceScope.h"
#include "host/ui/Resources.h"
#include "host/ui/ScriptInput.h"
#include "host/ui/UiDriver.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

// A test of the library's dialogs and procedures on a project database of
// its own, with the module's resources current and a script answering the
// dialogs and message boxes.
class LibraryTest : public SchemaDatabaseTest {
protected:
    void SetUp() override
    {
        SchemaDatabaseTest::SetUp();
        const char* source = std::getenv("WCS_SOURCE_DIR");
        cad::Resources::instance().setFolder(std::filesystem::path(source ? source : ".") / "resources");
        resources_ = std::make_unique<cad::ResourceScope>(L"OstrelWeakCurrentPlane_x64");
        cad::UiDriver::install(nullptr);
        cad::UiDriver::current().clearTranscript();
        cad::CommandLine::instance().setStandardOutput(false);
        previousScript_ = cad::ScriptInput::setCurrent(&script_);
    }
    void TearDown() override
    {
        cad::ScriptInput::setCurrent(previousScript_);
        resources_.reset();
        SchemaDatabaseTest::TearDown();
    }

    // The answers the next dialogs and message boxes read (docs/scripts.md).
    void answers(const std::wstring& text) { script_.loadText(text); }
    static bool Logged(const std::wstring& part)
    {
        for (const auto& line : cad::UiDriver::current().transcript())
            if (line.find(part) != std::wstring::npos)
                return true;
        return false;
    }
    static int Failures() { return cad::UiDriver::current().failures(); }

private:
    cad::ScriptInput script_;
    cad::ScriptInput* previousScript_ = nullptr;
    std::unique_ptr<cad::ResourceScope> resources_;
};
