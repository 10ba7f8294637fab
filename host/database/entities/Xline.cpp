/*
 * Reverses a construction line by negating only its direction, with the base point left in place,
 * and draws it through two points one direction vector apart.
 */
#include "host/database/entities/Xline.h"

#include "host/base/RxClass.h"
#include "host/gi/GiCommonDraw.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(Xline, UnboundedLine, L"XLINE", [] { return new Xline(); })

Status Xline::reverseCurve()
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    dir_ = -dir_;
    return Status::ok;
}

bool Xline::subWorldDraw(GiWorldDraw* wd)
{
    wd->geometry().xline(base_, base_ + dir_);
    return true;
}

} // namespace cad
