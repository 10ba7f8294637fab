#include "host/database/LayerTableRecord.h"

#include "host/database/Database.h"
#include "host/database/RxClass.h"
#include "host/filer/DwgFiler.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(LayerTableRecord, SymbolTableRecord, L"LAYER", [] { return new LayerTableRecord(); })

Status LayerTableRecord::setIsFrozen(bool on)
{
    // The current layer cannot be frozen.
    if (on && database() && database()->clayer() == objectId())
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    frozen_ = on;
    return Status::ok;
}

Status LayerTableRecord::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = SymbolTableRecord::dwgOutFields(filer); s != Status::ok)
        return s;
    filer->writeUInt8(static_cast<std::uint8_t>(color_.method()));
    filer->writeInt16(static_cast<std::int16_t>(color_.colorIndex()));
    filer->writeUInt32(color_.rgb24());
    filer->writeBool(off_);
    filer->writeBool(frozen_);
    filer->writeBool(locked_);
    filer->writeBool(plottable_);
    filer->writeBool(hidden_);
    filer->writeHardPointerId(linetype_);
    filer->writeInt16(static_cast<std::int16_t>(lineWeight_));
    filer->writeString(description_);
    return filer->filerStatus();
}

Status LayerTableRecord::dwgInFields(DwgFiler* filer)
{
    if (const Status s = SymbolTableRecord::dwgInFields(filer); s != Status::ok)
        return s;
    std::uint8_t method = 0;
    std::int16_t index = 0, weight = 0;
    std::uint32_t rgb = 0;
    filer->readUInt8(&method);
    filer->readInt16(&index);
    filer->readUInt32(&rgb);
    filer->readBool(&off_);
    filer->readBool(&frozen_);
    filer->readBool(&locked_);
    filer->readBool(&plottable_);
    filer->readBool(&hidden_);
    filer->readHardPointerId(&linetype_);
    filer->readInt16(&weight);
    filer->readString(&description_);
    color_ = static_cast<Color::Method>(method) == Color::Method::byColor ? Color::fromRgb24(rgb) : Color::fromIndex(index);
    lineWeight_ = static_cast<LineWeight>(weight);
    return filer->filerStatus();
}

} // namespace cad
