#pragma once

#include "host/platform/ComError.h"
#include "host/ui/ScriptInput.h"
#include "host/ui/UiDriver.h"

#include <cstdint>
#include <string>
#include <vector>

// A fresh scripted driver reading a script, for tests of the module's
// dialogs, pickers and message boxes.
class ScriptedUi {
public:
    explicit ScriptedUi(const std::wstring& script)
    {
        cad::UiDriver::install(nullptr);
        input_.loadText(script);
        cad::ScriptInput::setCurrent(&input_);
    }
    ~ScriptedUi() { cad::ScriptInput::setCurrent(nullptr); }
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

    static int failures() { return cad::UiDriver::current().failures(); }
    bool scriptDone() const { return input_.atEnd(); }

private:
    cad::ScriptInput input_;
};

// The code of the cad::ComError a call throws, 0 when it throws none.
template <typename Call>
std::int32_t ComErrorCodeOf(Call&& call)
{
    try {
        call();
    } catch (const cad::ComError& e) {
        return e.code();
    }
    return 0;
}
