#pragma once

namespace cad::cmdflag {

// Flags of a registered command (the values the system passes).
inline constexpr int modal = 0;
inline constexpr int transparent = 0x01;
inline constexpr int usePickSet = 0x02;   // keeps the pick-first set for the command
inline constexpr int redraw = 0x04;       // keeps the pick-first set and grips afterwards
inline constexpr int noPerspective = 0x08;
inline constexpr int noMultiple = 0x10;
inline constexpr int noTileMode = 0x20;
inline constexpr int noPaperSpace = 0x40;
inline constexpr int session = 0x200000; // runs in the application context, outside any document's lock
inline constexpr int noUndoMarker = 0x400000; // opens no undo group (U, UNDO and REDO work on the groups)

} // namespace cad::cmdflag
