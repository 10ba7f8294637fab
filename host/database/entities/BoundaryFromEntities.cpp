/*
 * Answers every request with notImplemented and leaves the loop argument untouched.
 */
#include "host/database/entities/BoundaryFromEntities.h"

namespace cad {

Status boundaryFromEntities(const std::vector<const Entity*>&, const Matrix3d&, double, BoundaryLoop&)
{
    return Status::notImplemented;
}

} // namespace cad
