/*
 * Turns a box's four corners into line segments, skipping sides without length.
 */
#include "host/database/entities/BoxOutline.h"

#include "host/database/entities/GeomPiece.h"
#include "host/geometry/LineSeg3d.h"

namespace cad {

void appendBoxOutline(const Point3dArray& corners, GeomPieceArray& pieces)
{
    if (corners.size() != 4)
        return;
    // Swapping corners 2 and 3 follows the rim; index order would trace both diagonals.
    const Point3d ring[5] = {corners[0], corners[1], corners[3], corners[2], corners[0]};
    for (int i = 0; i < 4; ++i)
        if (!ring[i].isEqualTo(ring[i + 1]))
            pieces.push_back(LineSeg3d(ring[i], ring[i + 1]));
}

} // namespace cad
