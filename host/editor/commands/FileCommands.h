#pragma once

#include "host/CadApi.h"

#include <string>

namespace cad {

// NEW, OPEN, SAVE, SAVEAS, QSAVE, CLOSE and QUIT.
class CAD_API FileCommands {
public:
    static void newDrawing();
    static void open();
    // SAVE and SAVEAS ask for the file (Enter keeps the current name).
    static void save();
    // Saves a named drawing without asking.
    static void quickSave();
    static void close();
    // Ends the session; changes are not saved.
    static void quit();
    // Saves the current drawing to a path; false (reason printed) on failure.
    static bool saveTo(const std::wstring& path);
};

} // namespace cad
