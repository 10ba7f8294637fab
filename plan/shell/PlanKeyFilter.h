#pragma once

namespace cad {
struct WindowMessage;
}

// The message filter the device insertion jig registers while it drags: a
// key whose character is one of g_filterLetters (either case) goes to the
// command line as that letter and Enter, and the key press goes no further.
// The whole character is compared, so a character beyond ASCII never
// stands for a letter.
bool FilterLetter(cad::WindowMessage* message);
