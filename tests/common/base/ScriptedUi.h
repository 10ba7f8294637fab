#pragma once

#include "host/ui/ScriptInput.h"
#include "host/ui/UiDriver.h"

#include "BaseTestSupport.h"

#include <string>
#include <vector>

// A fresh scripted driver reading a script, for tests of dialogs, pickers
// and message boxes; the input it replaces comes back when it goes.
class ScriptedUi {
public:
    explicit ScriptedUi(const std::wstring& script)
    {
        cad::UiDriver::install(nullptr);
        input_.loadText(script);
        previous_ = cad::ScriptInput::setCurrent(&input_);
    }
    ~ScriptedUi() { cad::ScriptInput::setCurrent(previous_); }
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

    static int failures() { return cad::UiDriver::current().failures(); }
    bool scriptDone() const { return input_.atEnd(); }

    // The texts of the message boxes shown.
    static std::vector<std::wstring> messageBoxes() { return ShownMessageBoxes(); }

private:
    cad::ScriptInput input_;
    cad::ScriptInput* previous_ = nullptr;
};
