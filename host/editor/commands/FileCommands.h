#pragma once

#include "host/CadApi.h"

#include <string>
#include <vector>

namespace cad {

class Document;

// NEW, OPEN, SAVE, SAVEAS, QSAVE, CLOSE and QUIT.
class CAD_API FileCommands {
public:
    static void newDrawing();
    static void open();
    // SAVE and SAVEAS ask for the file (Enter keeps the current name).
    static void save();
    // Saves a named drawing without asking for its file (a drawing opened
    // read-only asks as SAVE does).
    static void quickSave();
    // CLOSE and QUIT ask first about unsaved changes (UnsavedChanges); QUIT
    // ends the session once every drawing is settled.
    static void close();
    static void quit();
    // Saves the current drawing to a path; false on failure, with the file
    // and the reason printed on the command line and given in error (and
    // counted as a refusal of the run). The drawing's own file is replaced
    // only as DrawingInUse::mayReplace allows (never one open read-only,
    // one changed on disk only when the question is answered 是). With
    // backup, the file replaced stays as its backup (DxfFile::backupPath).
    static bool saveTo(const std::wstring& path, std::wstring* error = nullptr, bool backup = false);
    // The saves that failed in this process, each "PATH: reason"; a run
    // that no person watches fails with them.
    static const std::vector<std::wstring>& failedSaves();

private:
    static bool write(Document& doc, const std::wstring& target, std::wstring& message, bool backup);
};

} // namespace cad
