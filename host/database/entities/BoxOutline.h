#pragma once

#include "host/database/Entity.h"

namespace cad {

// The four edges of a text's box, from its corners in the order the texts
// give them (top left, top right, bottom left, bottom right): how texts take
// part in intersections.
void appendBoxOutline(const Point3dArray& corners, GeomPieceArray& pieces);

} // namespace cad
