#include "host/database/LinetypeTableRecord.h"

#include "host/database/RxClass.h"
#include "host/filer/DwgFiler.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(LinetypeTableRecord, SymbolTableRecord, L"LTYPE", [] { return new LinetypeTableRecord(); })

void LinetypeTableRecord::setNumDashes(int count)
{
    assertWriteEnabled();
    dashes_.resize(static_cast<std::size_t>(count < 0 ? 0 : count));
}

void LinetypeTableRecord::setDashes(std::vector<Dash> dashes)
{
    assertWriteEnabled();
    dashes_ = std::move(dashes);
}

Status LinetypeTableRecord::editDash(int i)
{
    if (!valid(i))
        return Status::invalidIndex;
    return assertWriteEnabled();
}

Status LinetypeTableRecord::setDashLengthAt(int i, double v)
{
    const Status s = editDash(i);
    if (s == Status::ok)
        dashes_[i].length = v;
    return s;
}

Status LinetypeTableRecord::setShapeStyleAt(int i, ObjectId id)
{
    const Status s = editDash(i);
    if (s == Status::ok)
        dashes_[i].shapeStyle = id;
    return s;
}

Status LinetypeTableRecord::setShapeNumberAt(int i, int n)
{
    const Status s = editDash(i);
    if (s == Status::ok)
        dashes_[i].shapeNumber = n;
    return s;
}

Status LinetypeTableRecord::setShapeOffsetAt(int i, const Vector2d& v)
{
    const Status s = editDash(i);
    if (s == Status::ok)
        dashes_[i].shapeOffset = v;
    return s;
}

Status LinetypeTableRecord::setShapeScaleAt(int i, double v)
{
    const Status s = editDash(i);
    if (s == Status::ok)
        dashes_[i].shapeScale = v;
    return s;
}

Status LinetypeTableRecord::setShapeRotationAt(int i, double v)
{
    const Status s = editDash(i);
    if (s == Status::ok)
        dashes_[i].shapeRotation = v;
    return s;
}

Status LinetypeTableRecord::setShapeIsUcsOrientedAt(int i, bool on)
{
    const Status s = editDash(i);
    if (s == Status::ok)
        dashes_[i].shapeIsUcsOriented = on;
    return s;
}

Status LinetypeTableRecord::setTextAt(int i, const std::wstring& text)
{
    const Status s = editDash(i);
    if (s == Status::ok)
        dashes_[i].text = text;
    return s;
}

Status LinetypeTableRecord::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = SymbolTableRecord::dwgOutFields(filer); s != Status::ok)
        return s;
    filer->writeString(comments_);
    filer->writeDouble(patternLength_);
    filer->writeBool(scaledToFit_);
    filer->writeInt32(static_cast<std::int32_t>(dashes_.size()));
    for (const Dash& d : dashes_) {
        filer->writeDouble(d.length);
        filer->writeHardPointerId(d.shapeStyle);
        filer->writeInt32(d.shapeNumber);
        filer->writeVector2d(d.shapeOffset);
        filer->writeDouble(d.shapeScale);
        filer->writeDouble(d.shapeRotation);
        filer->writeBool(d.shapeIsUcsOriented);
        filer->writeString(d.text);
    }
    return filer->filerStatus();
}

Status LinetypeTableRecord::dwgInFields(DwgFiler* filer)
{
    if (const Status s = SymbolTableRecord::dwgInFields(filer); s != Status::ok)
        return s;
    filer->readString(&comments_);
    filer->readDouble(&patternLength_);
    filer->readBool(&scaledToFit_);
    std::int32_t n = 0;
    if (filer->readInt32(&n) != Status::ok || n < 0 || n > 1000)
        return filer->filerStatus() == Status::ok ? Status::invalidInput : filer->filerStatus();
    std::vector<Dash> dashes(static_cast<std::size_t>(n));
    for (Dash& d : dashes) {
        std::int32_t shape = 0;
        filer->readDouble(&d.length);
        filer->readHardPointerId(&d.shapeStyle);
        filer->readInt32(&shape);
        filer->readVector2d(&d.shapeOffset);
        filer->readDouble(&d.shapeScale);
        filer->readDouble(&d.shapeRotation);
        filer->readBool(&d.shapeIsUcsOriented);
        filer->readString(&d.text);
        d.shapeNumber = shape;
    }
    if (filer->filerStatus() == Status::ok)
        dashes_ = std::move(dashes);
    return filer->filerStatus();
}

} // namespace cad
