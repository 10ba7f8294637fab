#pragma once

#include <string>

// SaveAsCommonDwg: saves the drawing, then writes a copy of it in which the
// system's custom entities are replaced by the plain entities they are
// drawn with, for CAD programs that have none of the system's modules. The
// copy is made in a drawing database of its own that is never shown.
class CSaveAsCommonDwgCmd {
public:
    CSaveAsCommonDwgCmd();
    virtual ~CSaveAsCommonDwgCmd();

    void Execute();

    // "Default_" and the file name without its extension (its last four
    // characters; a name of four characters or fewer is taken whole).
    static std::wstring DefaultCopyName(const std::wstring& strFileName);
    // Whether two drawing paths name the same file as the host opens them.
    static bool IsSameDrawingFile(const std::wstring& strFirst, const std::wstring& strSecond);

private:
    // Reads the saved drawing into a database of its own, explodes and
    // writes it to the target; false (with the message) when a save fails.
    static bool WritePlainCopy(const std::wstring& strSource, const std::wstring& strTarget);
    static void ShowSaveFailure(const std::wstring& strReason);
};
