#pragma once

#include "host/CadApi.h"
#include "host/geometry/Point3d.h"
#include "host/ui/ScriptLine.h"

#include <optional>
#include <string>
#include <string_view>

namespace cad {

// Keyboard and mouse events outside dialogs, from script lines (or the
// dialog model's hooks): they go to the message filters first; what no
// filter consumes acts on the command line, the cursor, the view or the
// double-click handlers.
class CAD_API InputEvents {
public:
    // Lines the command line hands here: the dialog model's events and the
    // editor's own ("rclick [x,y]", "wheel DELTA [x,y]", "pan DX,DY [x,y]",
    // "grip #HANDLE INDEX dx,dy", "transparent NAME", "pickfirst LINE").
    static bool isEvent(const ScriptLine& line);
    // What a person types as "'ZOOM" at a prompt, as the event line a
    // script writes for it ("transparent ZOOM"); nothing for other text
    // (a script's "'" still marks literal text).
    static std::optional<std::wstring> transparentLine(std::wstring_view typed);
    static void handle(const ScriptLine& line);
    static bool isEscapeKey(const ScriptLine& line);

    // A key press: Enter or Space type Enter, Escape cancels, Backspace
    // erases, a letter or digit is typed; F1 is help on the running
    // command, F8 turns ORTHOMODE over.
    static void key(int virtualKey);
    // Offers a key press (down, its character, up) to the message filters
    // only; true when one consumed it.
    static bool offerKey(int virtualKey);
    // The key as the command-line window takes it, past the message filters
    // (a dialog handing a key on to the command line).
    static void keyToCommandLine(int virtualKey);
    // The cursor moved to a point (user coordinates): a dragging jig takes
    // the sample, point monitors may add a tooltip (printed).
    static void hover(const Point3d& point);
    // A double click on the entity with the handle.
    static void doubleClick(const std::wstring& handle);
    // Adds what a selection line names to the pick-first set ("clear"
    // empties it).
    static void pickFirst(const std::wstring& selection);
    // Right click: Enter.
    static void rightClick(const Point3d* point);
    // Wheel rotation (multiples of 120; positive zooms in) about a point.
    static void wheel(int delta, const Point3d* point);
    // A drag with the middle button held: the filters see a mouse move with
    // that key state, the drawing moves by delta (display units) and the
    // filters see the window paint.
    static void pan(const Vector3d& delta, const Point3d* point);

    // Routes the dialog model's hooks (keys, hovers, double clicks, command
    // text) here.
    static void installHooks();
};

} // namespace cad
