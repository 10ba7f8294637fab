#pragma once

#include "host/CadApi.h"
#include "host/base/TypedValue.h"

#include <string>
#include <vector>

namespace cad {

// Value kinds of system variables (the result-buffer type codes).
namespace rtype {
inline constexpr int real = 5001;
inline constexpr int point2d = 5002;
inline constexpr int int16 = 5003;
inline constexpr int angle = 5004;
inline constexpr int text = 5005;
inline constexpr int point3d = 5009;
inline constexpr int int32 = 5010;
} // namespace rtype

// System variables by name (case ignored): the value with its kind as the
// code (cad::rtype). Points are in the current user system. getVar and
// setVar answer rt::normal, or rt::error for an unknown name, a read-only
// variable, a value of the wrong kind or one that is refused.
CAD_API int getVar(const wchar_t* name, TypedValue& value);
CAD_API int setVar(const wchar_t* name, const TypedValue& value);

// Whether the host knows the variable and it cannot be set (DBMOD ...).
CAD_API bool isReadOnlyVar(const wchar_t* name);

// The names the host knows, in alphabetical order.
CAD_API std::vector<std::wstring> systemVariableNames();

} // namespace cad
