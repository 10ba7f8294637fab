#include "host/geometry/Extents2d.h"

#include <algorithm>

namespace cad {

Extents2d& Extents2d::addPoint(const Point2d& p)
{
    min_ = {std::min(min_.x, p.x), std::min(min_.y, p.y)};
    max_ = {std::max(max_.x, p.x), std::max(max_.y, p.y)};
    return *this;
}

Extents2d& Extents2d::addExt(const Extents2d& e)
{
    if (e.isEmpty())
        return *this;
    addPoint(e.minPoint());
    return addPoint(e.maxPoint());
}

} // namespace cad
