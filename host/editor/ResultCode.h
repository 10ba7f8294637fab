#pragma once

namespace cad::rt {

// Answers of the prompt functions, with the values the system compares
// against.
inline constexpr int normal = 5100;   // a value was given
inline constexpr int none = 5000;     // Enter on an empty input
inline constexpr int error = -5001;   // the prompt could not be asked
inline constexpr int cancel = -5002;  // Escape, or the input ran out
inline constexpr int reject = -5003;  // refused request
inline constexpr int keyword = -5005; // a keyword (or other text) was typed; see getInput

} // namespace cad::rt
