/*
 * Stores a linetype's dash pattern and carries it through DWG and DXF. The DWG pair is positional:
 * both methods must name the same fields in the same order, with the dash count ahead of the
 * dashes. The DXF pair works by group code instead, and code 49 opens a dash to which the codes
 * after it belong. Both readers build the dashes in a local vector and move it into dashes_ at the
 * end.
 */
#include "host/database/LinetypeTableRecord.h"

#include "host/base/RxClass.h"
#include "host/database/DxfHostData.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(LinetypeTableRecord, SymbolTableRecord, L"LTYPE", [] { return new LinetypeTableRecord(); })

void LinetypeTableRecord::setNumDashes(int count)
{
    assertWriteEnabled();
    // A negative count empties the pattern. Growing from 2 to 5 keeps the first two dashes and
    // adds three with Dash's defaults; shrinking drops dashes from the end.
    dashes_.resize(static_cast<std::size_t>(count < 0 ? 0 : count));
}

void LinetypeTableRecord::setDashes(std::vector<Dash> dashes)
{
    assertWriteEnabled();
    dashes_ = std::move(dashes);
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
    // Checked before the vector is sized, so a damaged count can't ask for a huge allocation: 1000
    // passes, while 1001 and -1 give invalidInput unless the filer already reports an error of its
    // own.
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
    // The old dashes stay when a read has failed; the comment, length and scaled-to-fit values
    // above go straight into the members.
    if (filer->filerStatus() == Status::ok)
        dashes_ = std::move(dashes);
    return filer->filerStatus();
}

} // namespace cad

namespace cad {

namespace {

constexpr int kUcsOrientedBit = 1;
constexpr int kTextBit = 2;
constexpr int kShapeBit = 4;

// Text wins over a shape: a UCS-oriented dash with text gives 1 + 2 = 3 even if it has a style,
// while one with just a shape number gives 1 + 4 = 5.
int dashFlags(const LinetypeTableRecord::Dash& d)
{
    int flags = d.shapeIsUcsOriented ? kUcsOrientedBit : 0;
    if (!d.text.empty())
        flags |= kTextBit;
    else if (d.shapeNumber != 0 || !d.shapeStyle.isNull())
        flags |= kShapeBit;
    return flags;
}

bool hasShapeFields(const LinetypeTableRecord::Dash& d)
{
    // A value off its default is enough, so a plain dash with scale 2.0 still gets its shape
    // groups and keeps the scale on reading.
    return dashFlags(d) != 0 || d.shapeScale != 1.0 || d.shapeRotation != 0.0 || d.shapeOffset.x != 0.0 ||
           d.shapeOffset.y != 0.0;
}

} // namespace

Status LinetypeTableRecord::dxfOutFields(DxfFiler* filer) const
{
    SymbolTableRecord::dxfOutFields(filer);
    dxfOutNameAndFlags(filer, L"AcDbLinetypeTableRecord", 0);
    filer->writeString(3, comments_);
    filer->writeInt16(72, 65);
    filer->writeInt16(73, static_cast<std::int16_t>(dashes_.size()));
    filer->writeDouble(40, patternLength_);
    for (const Dash& d : dashes_) {
        // Has to come first: the reader starts a new dash at 49 and gives the following groups to
        // it.
        filer->writeDouble(49, d.length);
        filer->writeInt16(74, static_cast<std::int16_t>(dashFlags(d)));
        if (!hasShapeFields(d))
            continue;
        filer->writeInt16(75, static_cast<std::int16_t>(d.shapeNumber));
        if (!d.shapeStyle.isNull())
            filer->writeObjectId(340, d.shapeStyle);
        filer->writeDouble(46, d.shapeScale);
        filer->writeDouble(50, d.shapeRotation);
        filer->writeDouble(44, d.shapeOffset.x);
        filer->writeDouble(45, d.shapeOffset.y);
        if (!d.text.empty())
            filer->writeString(9, d.text);
    }
    DxfHostData extras;
    extras.addFlag(L"scaledToFit", scaledToFit_);
    return extras.writeTo(filer);
}

Status LinetypeTableRecord::dxfInFields(DxfFiler* filer)
{
    SymbolTableRecord::dxfInFields(filer);
    filer->atSubclassData(L"AcDbLinetypeTableRecord");
    DxfHostData extras;
    std::vector<Dash> dashes;
    TypedValue v;
    while (!filer->atEndOfObject() && filer->readItem(v) == Status::ok) {
        if (dxfInNameOrFlags(v))
            continue;
        // Fetched anew for each item, since emplace_back may move the dashes in memory.
        Dash* d = dashes.empty() ? nullptr : &dashes.back();
        switch (v.code()) {
        case 3: comments_ = v.asText(); break;
        case 40: patternLength_ = v.asReal(); break;
        case 49: dashes.emplace_back().length = v.asReal(); break;
        default:
            if (!d) {
                extras.readFrom(filer, v);
                break;
            }
            switch (v.code()) {
            // Just the orientation bit is taken; whether the dash holds text or a shape follows
            // from groups 9, 75 and 340.
            case 74: d->shapeIsUcsOriented = (v.asInt() & kUcsOrientedBit) != 0; break;
            case 75: d->shapeNumber = static_cast<int>(v.asInt()); break;
            case 340: d->shapeStyle = v.asId(); break;
            case 46: d->shapeScale = v.asReal(); break;
            case 50: d->shapeRotation = v.asReal(); break;
            case 44: d->shapeOffset.x = v.asReal(); break;
            case 45: d->shapeOffset.y = v.asReal(); break;
            case 9: d->text = v.asText(); break;
            default: extras.readFrom(filer, v); break;
            }
        }
    }
    assertWriteEnabled();
    // Replaces the whole pattern, so a record without a 49 group ends with no dashes.
    dashes_ = std::move(dashes);
    scaledToFit_ = extras.flag(L"scaledToFit");
    return filer->filerStatus();
}

} // namespace cad
