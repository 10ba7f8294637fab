#include "host/desktop/DesktopLineSource.h"

#include "host/database/Database.h"
#include "host/desktop/Desktop.h"
#include "host/desktop/ScriptText.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/CommandLine.h"
#include "host/editor/InputEvents.h"
#include "host/platform/TextCase.h"
#include "host/ui/ScriptInput.h"
#include "host/ui/ScriptSyntax.h"

namespace cad {

namespace {

// A new drawing's LUPREC, for a window without a drawing.
constexpr int kLinearPrecisionWithoutDrawing = 4;

// LUPREC of the drawing the person works in.
int linearPrecision()
{
    const Document* doc = DocumentManager::instance().curDocument();
    return doc && doc->database() ? doc->database()->luprec() : kLinearPrecisionWithoutDrawing;
}

} // namespace

std::optional<ScriptLine> DesktopLineSource::peek()
{
    if (desktop_.scriptHasLines())
        return ScriptInput::current()->peek();
    return desktop_.input().peek();
}

std::optional<ScriptLine> DesktopLineSource::next()
{
    auto line = desktop_.scriptHasLines() ? ScriptInput::current()->next() : desktop_.input().next();
    if (!line)
        return line;
    desktop_.noteActivity();
    // The command line shows an answer after its prompt; events and Escape
    // show what they do themselves.
    const bool event = !line->literal && (InputEvents::isEvent(*line) || line->isBracketed());
    const auto words = ScriptSyntax::words(line->text);
    if (event && words.size() == 2 && equalsNoCase(words[0], L"hover"))
        desktop_.showCursorAt(words[1]);
    // A transparent command shows as it was typed, as every command does.
    if (event && words.size() == 2 && equalsNoCase(words[0], L"transparent"))
        CommandLine::instance().print(L"'" + words[1] + L"\n");
    if (!event && (line->literal || !equalsNoCase(line->text, L"*cancel*"))) {
        CommandLine::instance().print(line->picked ? pointsWithPrecision(line->text, linearPrecision()) : line->text);
        CommandLine::instance().print(L"\n");
    }
    return line;
}

bool DesktopLineSource::waitForLine() { return desktop_.waitForLine(); }

} // namespace cad
