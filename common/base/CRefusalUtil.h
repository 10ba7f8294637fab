#pragma once

#include "common/VrelCommonLibExport.h"

#include <string>

// What a command was asked to do and did not do: the person is told in the
// system's own words (a message box or the command line), and the run is
// told as well (cad::Refusals), so that a run nobody watches fails instead
// of ending as if all was done. The report names what did not happen and
// why, in English for the run's log, or is the text shown where that text
// says so itself; the command running is put before it.
// A person's own Cancel or 否, and a box after which a dialog stays open for
// a value to be corrected, are no refusals and never come here.
class VRELCOMMONLIB_API CRefusalUtil {
public:
    // The message box (确定 alone), then the report.
    static void ShowBox(const std::wstring& text, const std::wstring& notDone);
    // The message box, then the report of its text as it stands, where the
    // text itself says what did not happen.
    static void ShowBox(const std::wstring& text);
    // The command line's text, then the report.
    static void Print(const std::wstring& text, const std::wstring& notDone);
    // The command line's text, then the report of it as it stands (without
    // its leading line feeds).
    static void Print(const std::wstring& text);
    // A file that could not be written: "无法写入文件PATH." on the command
    // line, then the report of what therefore did not happen.
    static void PrintUnwritten(const std::wstring& path, const std::wstring& notDone);
    // The report alone, for what the person was told otherwise or, where the
    // system stays silent, not at all.
    static void Report(const std::wstring& notDone);
};
