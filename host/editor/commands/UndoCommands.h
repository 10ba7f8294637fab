#pragma once

namespace cad {

// U, UNDO and REDO: take back and give back what commands did, one group
// (a command, or a modeless dialog's change) at a time.
class UndoCommands {
public:
    static void u();
    // A number of groups, or BEgin/End (what lies between is one group),
    // Mark and Back (undoes back to the mark).
    static void undo();
    // Gives back what the U or UNDO just before it took back.
    static void redo();
};

} // namespace cad
