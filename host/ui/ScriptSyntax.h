#pragma once

#include "host/CadApi.h"
#include "host/geometry/Point3d.h"
#include "host/ui/ScriptLine.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cad {

// Reading the forms of script lines (see docs/scripts.md); shared by the
// dialog drivers and the editor's prompts.
class CAD_API ScriptSyntax {
public:
    // "[tag argument] rest": tag in lower case; argument and rest trimmed.
    struct Bracket {
        std::wstring tag;
        std::wstring argument;
        std::wstring rest;
    };
    static std::optional<Bracket> bracket(const ScriptLine& line);
    // One line as written or typed: nothing for a comment (first non-blank
    // character ';'), literal text after a leading ', else the text without
    // the blanks around it.
    static std::optional<ScriptLine> line(const std::wstring& raw, int number = 0);

    // Blank-separated words.
    static std::vector<std::wstring> words(std::wstring_view text);
    // "x,y[,z]" or "@dx,dy[,dz]" (z 0 when left out).
    static bool parsePoint(std::wstring_view text, Point3d& point, bool& relative);
    // "row,col".
    static bool parseCell(std::wstring_view text, int& row, int& col);
    // "on" / "off" (also 1 / 0, yes / no).
    static bool parseOnOff(std::wstring_view text, bool& on);
    // "#2F": the handle text after '#' (hexadecimal digits).
    static bool parseHandle(std::wstring_view text, std::wstring& handle);

    // A line that the UiDriver takes outside dialogs: a bracketed directive
    // other than [end] and [resume], or hover, key, dblclick #HANDLE, wait.
    static bool isUiEvent(const ScriptLine& line);
    // [end] or [resume]: a prompt meeting one is cancelled and leaves it.
    static bool endsAnswers(const ScriptLine& line);
};

} // namespace cad
