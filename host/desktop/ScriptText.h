#pragma once

#include "host/geometry/Point3d.h"

#include <string>

namespace cad {

// A number as a script line writes it: the shortest text that reads back
// as the same double.
std::wstring numberText(double value);
// A point of the current user coordinates: "x,y", or "x,y,z" off the XY plane.
std::wstring pointText(const Point3d& ucs);
// A line the mouse made (a point, "w a b", "#2F", ...) as the command line
// shows it: each point with that many decimals (the drawing's LUPREC),
// the rest as it is.
std::wstring pointsWithPrecision(const std::wstring& line, int decimals);

} // namespace cad
