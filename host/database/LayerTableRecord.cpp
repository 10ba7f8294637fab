/*
 * Files a layer's colour, states, linetype, line weight and description in two forms. The binary
 * pair writes and reads the same items one by one in a fixed order. DXF folds several states into
 * shared groups: frozen and locked become bits of group 70, and off becomes the sign of the colour
 * index in group 62. Its reader therefore gathers the groups first and settles colour and off only
 * after the loop.
 */
#include "host/database/LayerTableRecord.h"

#include "host/base/RxClass.h"
#include "host/database/Database.h"
#include "host/database/DxfHostData.h"
#include "host/database/SymbolTable.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(LayerTableRecord, SymbolTableRecord, L"LAYER", [] { return new LayerTableRecord(); })

Status LayerTableRecord::setIsFrozen(bool on)
{
    // The current layer cannot be frozen.
    if (on && database() && database()->clayer() == objectId())
        return Status::invalidInput;
    // Reached also when the current layer is thawed, since only freezing is refused above.
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    frozen_ = on;
    return Status::ok;
}

Status LayerTableRecord::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = SymbolTableRecord::dwgOutFields(filer); s != Status::ok)
        return s;
    // Method, index and RGB are all written whatever the colour kind, which keeps the layout
    // fixed; the reader picks the one it needs by the method.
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
    // Only byColor takes the RGB value; every other method is rebuilt from the index.
    color_ = static_cast<Color::Method>(method) == Color::Method::byColor ? Color::fromRgb24(rgb) : Color::fromIndex(index);
    lineWeight_ = static_cast<LineWeight>(weight);
    return filer->filerStatus();
}

} // namespace cad

namespace cad {

namespace {

// Bits of DXF group 70: a layer both frozen and locked writes 1 | 4 = 5.
constexpr int kFrozenBit = 1;
constexpr int kLockedBit = 4;

} // namespace

Status LayerTableRecord::dxfOutFields(DxfFiler* filer) const
{
    SymbolTableRecord::dxfOutFields(filer);
    dxfOutNameAndFlags(filer, L"AcDbLayerTableRecord", (frozen_ ? kFrozenBit : 0) | (locked_ ? kLockedBit : 0));
    // A layer that is off has a negative colour index (and a true colour with it keeps that sign).
    const int index = color_.isByColor() ? Color::nearestIndex(color_.red(), color_.green(), color_.blue())
                                         : color_.colorIndex();
    // An off layer of colour 3 writes -3, and the reader turns that back into off with colour 3.
    filer->writeInt16(62, static_cast<std::int16_t>(off_ ? -index : index));
    // The exact colour goes here, after the nearest index in group 62.
    if (color_.isByColor())
        filer->writeInt32(420, static_cast<std::int32_t>(color_.rgb24()));
    // DXF refers to the linetype by name, so an id that does not resolve to a record writes no
    // group 6.
    if (auto* linetype = SymbolTableRecord::cast(linetype_.object()))
        filer->writeString(6, linetype->getName());
    // Written only for false; when the group is absent, the reader leaves plottable_ as it stands,
    // true in a new record.
    if (!plottable_)
        filer->writeBool(290, false);
    filer->writeInt16(370, static_cast<std::int16_t>(lineWeight_));
    DxfHostData extras;
    extras.addFlag(L"hidden", hidden_);
    if (!description_.empty())
        extras.add(L"description", TypedValue(1000, description_));
    return extras.writeTo(filer);
}

Status LayerTableRecord::dxfInFields(DxfFiler* filer)
{
    SymbolTableRecord::dxfInFields(filer);
    filer->atSubclassData(L"AcDbLayerTableRecord");
    Database* db = filer->database();
    DxfHostData extras;
    TypedValue v;
    // Stands when the file has no group 62, and matches the colour of a new record.
    int index = 7;
    bool trueColor = false;
    while (!filer->atEndOfObject() && filer->readItem(v) == Status::ok) {
        switch (v.code()) {
        case 2: setNameFromFile(v.asText()); break;
        case 70:
            frozen_ = (v.asInt() & kFrozenBit) != 0;
            locked_ = (v.asInt() & kLockedBit) != 0;
            // The two bits kept as members are masked out and the rest passed on: 69 sets frozen
            // and locked and hands on 64.
            setFlags(static_cast<int>(v.asInt()) & ~(kFrozenBit | kLockedBit));
            break;
        case 62: index = static_cast<int>(v.asInt()); break;
        case 420:
            color_ = Color::fromRgb24(static_cast<std::uint32_t>(v.asInt()));
            // Remembered so that the index cannot overwrite the true colour, whichever of groups
            // 62 and 420 comes first.
            trueColor = true;
            break;
        case 6:
            // The name is looked up at once, so the linetype table must already hold its records;
            // without a database linetype_ keeps its value.
            if (auto* table = db ? SymbolTable::cast(db->linetypeTableId().object()) : nullptr)
                linetype_ = table->getAt(v.asText());
            break;
        case 290: plottable_ = v.asInt() != 0; break;
        case 370: lineWeight_ = static_cast<LineWeight>(v.asInt()); break;
        default: extras.readFrom(filer, v); break;
        }
    }
    // The sign is read even when a true colour was given, because it alone carries the off state.
    off_ = index < 0;
    if (!trueColor)
        color_ = Color::fromIndex(index < 0 ? -index : index);
    hidden_ = extras.flag(L"hidden");
    const TypedValue* description = extras.find(L"description");
    // A missing description clears the old one instead of leaving it in place.
    description_ = description ? description->asText() : std::wstring();
    assertWriteEnabled();
    return filer->filerStatus();
}

} // namespace cad
