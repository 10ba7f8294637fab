/*
 * Copies the view settings from one record to another and files them in binary form. Filing runs
 * the base class first, then moves the fields through the filer in one fixed order, and the
 * filer's status at the end tells whether it worked.
 */
#include "host/database/AbstractViewTableRecord.h"

#include "host/base/RxClass.h"
#include "host/database/CopyMembers.h"
#include "host/filer/DwgFiler.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(AbstractViewTableRecord, SymbolTableRecord, L"", nullptr)

void AbstractViewTableRecord::setViewFrom(const AbstractViewTableRecord& o)
{
    assertWriteEnabled();
    using R = AbstractViewTableRecord;
    // Only the members listed here are copied, so a new view field has to be added to this list as
    // well as to both filing methods.
    copyMembers(*this, o, &R::center_, &R::height_, &R::width_, &R::target_, &R::direction_, &R::twist_, &R::lens_,
                &R::frontClip_, &R::backClip_, &R::perspective_, &R::frontClipOn_, &R::backClipOn_, &R::renderMode_,
                &R::visualStyle_);
}

// The filed data carries no field names, so dwgInFields must read the same types in exactly this
// order.
Status AbstractViewTableRecord::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = SymbolTableRecord::dwgOutFields(filer); s != Status::ok)
        return s;
    filer->writePoint2d(center_);
    filer->writeDouble(height_);
    filer->writeDouble(width_);
    filer->writePoint3d(target_);
    filer->writeVector3d(direction_);
    filer->writeDouble(twist_);
    filer->writeDouble(lens_);
    filer->writeDouble(frontClip_);
    filer->writeDouble(backClip_);
    filer->writeBool(perspective_);
    filer->writeBool(frontClipOn_);
    filer->writeBool(backClipOn_);
    filer->writeInt16(static_cast<std::int16_t>(renderMode_));
    filer->writeHardPointerId(visualStyle_);
    return filer->filerStatus();
}

Status AbstractViewTableRecord::dwgInFields(DwgFiler* filer)
{
    if (const Status s = SymbolTableRecord::dwgInFields(filer); s != Status::ok)
        return s;
    // The filer reads a 16-bit integer and RenderMode is an int enum, so the value passes through
    // this local and is cast afterwards.
    std::int16_t mode = 0;
    filer->readPoint2d(&center_);
    filer->readDouble(&height_);
    filer->readDouble(&width_);
    filer->readPoint3d(&target_);
    filer->readVector3d(&direction_);
    filer->readDouble(&twist_);
    filer->readDouble(&lens_);
    filer->readDouble(&frontClip_);
    filer->readDouble(&backClip_);
    filer->readBool(&perspective_);
    filer->readBool(&frontClipOn_);
    filer->readBool(&backClipOn_);
    filer->readInt16(&mode);
    filer->readHardPointerId(&visualStyle_);
    renderMode_ = static_cast<RenderMode>(mode);
    return filer->filerStatus();
}

} // namespace cad
