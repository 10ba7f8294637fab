#pragma once

// Commands of the test module over the library's resizable dialog. They
// print "[appcommon] ..." lines for the end-to-end tests.
namespace resizable_commands {

// Shows dialog 200 as the table editor does (at least 1012 x 644, its grid
// stretching, OK and Cancel at the bottom-right corner), the list and the
// options below the grid at the bottom-left, the caption over the middle,
// and its placement kept in the application profile. Prints where it
// opened and, once it is closed, its window, the controls' rectangles and
// the kept placement.
void EditTable();

} // namespace resizable_commands
