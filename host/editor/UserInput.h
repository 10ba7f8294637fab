#pragma once

#include "host/CadApi.h"
#include "host/geometry/Point3d.h"

#include <string>

namespace cad {

// The command-line prompts. Each prints its prompt, reads answers until one
// fits (a wrong answer prints the host's message and asks again) and
// returns a result code of cad::rt: normal with the value, none for Enter,
// keyword for a keyword of the initGet list (getInput gives it), cancel
// for Escape or when the input runs out. Points are in the current user
// coordinate system; angles in radians, typed in degrees.

// Rules for the next prompt only: flags of cad::initget and keywords
// ("Yes No", optionally "_ Yes No" with global names).
CAD_API int initGet(int flags, const wchar_t* keywords = nullptr);

CAD_API int getPoint(const Point3d* base, const wchar_t* prompt, Point3d& result);
CAD_API int getCorner(const Point3d& base, const wchar_t* prompt, Point3d& result);
// A number, a point (distance from the base), or two points without base.
CAD_API int getDist(const Point3d* base, const wchar_t* prompt, double& result);
// Degrees, a point (direction from the base), or two points without base.
CAD_API int getAngle(const Point3d* base, const wchar_t* prompt, double& result);
CAD_API int getOrient(const Point3d* base, const wchar_t* prompt, double& result);
CAD_API int getInt(const wchar_t* prompt, int& result);
CAD_API int getReal(const wchar_t* prompt, double& result);
// Without spaces a blank ends the text (and the rest answers the next
// prompt); Enter gives normal with an empty text.
CAD_API int getString(bool allowSpaces, const wchar_t* prompt, std::wstring& result);
// One of the initGet keywords (its global name when the list has them).
CAD_API int getKword(const wchar_t* prompt, std::wstring& result);
// The keyword (or other text) of the last prompt that answered keyword.
CAD_API int getInput(std::wstring& result);

} // namespace cad
