/*
 * Gives a half line its start, parameter 0 at the base point, and draws it from there through a
 * second point one direction vector away.
 */
#include "host/database/entities/Ray.h"

#include "host/base/RxClass.h"
#include "host/gi/GiCommonDraw.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(Ray, UnboundedLine, L"RAY", [] { return new Ray(); })

Status Ray::getStartParam(double& param) const
{
    param = 0.0;
    return Status::ok;
}

Status Ray::getStartPoint(Point3d& point) const
{
    point = base_;
    return Status::ok;
}

bool Ray::subWorldDraw(GiWorldDraw* wd)
{
    wd->geometry().ray(base_, base_ + dir_);
    return true;
}

} // namespace cad
