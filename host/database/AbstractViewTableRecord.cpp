#include "host/database/AbstractViewTableRecord.h"

#include "host/database/RxClass.h"
#include "host/filer/DwgFiler.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(AbstractViewTableRecord, SymbolTableRecord, L"", nullptr)

void AbstractViewTableRecord::setViewFrom(const AbstractViewTableRecord& o)
{
    assertWriteEnabled();
    center_ = o.center_;
    height_ = o.height_;
    width_ = o.width_;
    target_ = o.target_;
    direction_ = o.direction_;
    twist_ = o.twist_;
    lens_ = o.lens_;
    frontClip_ = o.frontClip_;
    backClip_ = o.backClip_;
    perspective_ = o.perspective_;
    frontClipOn_ = o.frontClipOn_;
    backClipOn_ = o.backClipOn_;
    renderMode_ = o.renderMode_;
    visualStyle_ = o.visualStyle_;
}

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
