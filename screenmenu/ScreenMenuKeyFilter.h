#pragma once

namespace cad {
struct WindowMessage;
}

// Alt+Insert closes the screen menu that is shown, or shows the one the
// setting names. Only the key going down counts: the key coming up again
// must not undo the toggle.
bool FilterLetter(cad::WindowMessage* message);
