#pragma once

#include "host/CadApi.h"

#include <string>

namespace cad {

// The status-bar progress meter: start with a label and a range, move the
// position, stop (the status bar is restored). On a terminal it is drawn
// as a bar on standard error.
class CAD_API ProgressMeter {
public:
    static int start(const std::wstring& label, int minimum = 0, int maximum = 100);
    static int setPos(int pos);
    static void stop();

    static bool isActive();
    static std::wstring label();
    static int pos();
    static int percent();
};

} // namespace cad
