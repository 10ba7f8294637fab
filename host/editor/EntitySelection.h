#pragma once

#include "host/CadApi.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Matrix3d.h"
#include "host/geometry/Point3d.h"

namespace cad {

// Picks one entity: the answer names it by handle ("#2F") or is a point
// (user coordinates) under which the nearest entity of the current space
// is taken. A point that hits nothing prints a message and asks again;
// keywords of initGet are answered as by the other prompts. The pick point
// is given in user coordinates.
CAD_API int entSel(const wchar_t* prompt, ObjectId& entity, Point3d& pickPoint);

// A nested pick: the innermost entity under the point (the given one, or
// one asked for as entSel asks), going into block references; xform takes
// the entity's coordinates to the world, and containers lists the
// references it lies in, innermost first. A pick that meets no entity of
// the definition gives the reference itself.
CAD_API int nEntSelP(const wchar_t* prompt, ObjectId& entity, Point3d& pickPoint, bool pickPointGiven,
                     Matrix3d& xform, ObjectIdArray& containers);

} // namespace cad
