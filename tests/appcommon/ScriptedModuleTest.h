#pragma once

#include "host/editor/CommandLine.h"
#include "host/ui/ResourceScope.h"
#include "host/ui/Resources.h"
#include "host/ui/ScriptInput.h"
#include "host/ui/UiDriver.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

// A fixture Base (a database of its own, say) with a module's resources
// current and a script answering the dialogs and message boxes that the
// module shows; the command line stays off standard output.
template <class Base> class ScriptedModuleTest : public Base {
protected:
    explicit ScriptedModuleTest(std::wstring moduleName) : moduleName_(std::move(moduleName)) {}

    void SetUp() override
    {
        Base::SetUp();
        const char* source = std::getenv("WCS_SOURCE_DIR");
        cad::Resources::instance().setFolder(std::filesystem::path(source ? source : ".") / "resources");
        resources_ = std::make_unique<cad::ResourceScope>(moduleName_);
        cad::UiDriver::install(nullptr);
        cad::UiDriver::current().clearTranscript();
        cad::CommandLine::instance().setStandardOutput(false);
        previousScript_ = cad::ScriptInput::setCurrent(&script_);
    }
    void TearDown() override
    {
        cad::ScriptInput::setCurrent(previousScript_);
        resources_.reset();
        Base::TearDown();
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
    std::wstring moduleName_;
    cad::ScriptInput script_;
    cad::ScriptInput* previousScript_ = nullptr;
    std::unique_ptr<cad::ResourceScope> resources_;
};
