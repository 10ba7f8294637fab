#pragma once

#include <string>

namespace cad {

class TypedValue;

// SETVAR: shows a system variable and takes a new value (Enter keeps the
// value; a read-only variable is only shown).
class SetvarCommand {
public:
    static void run();
    // A value as the prompt shows it: "10", "2.5000", "x,y,z", a text.
    static std::wstring valueText(const TypedValue& value);
};

} // namespace cad
