#pragma once

namespace cad {
struct WindowMessage;
}

// The message filter the insertion jig registers while it drags: a
// character that is one of g_userBlockFilterLetters (either case) goes to
// the command line as that letter and Enter, and goes no further.
bool FilterLetter(cad::WindowMessage* message);
