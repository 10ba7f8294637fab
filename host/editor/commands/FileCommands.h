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
    // CLOSE and QUIT ask first about unsaved changes (UnsavedChanges); QUIT
    // ends the session once every drawing is settled.
    static void close();
    static void quit();
    // Saves the current drawing to a path; false on failure, with the file
    // and the reason printed on the command line and given in error.
    static bool saveTo(const std::wstring& path, std::wstring* error = nullptr);
};

} // namespace cad
