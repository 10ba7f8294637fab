/*
 * Files a text style in two forms and gets or sets its typeface settings as one set. The DWG pair
 * relies on both sides using the same field order, while the DXF pair goes by group codes and
 * accepts items in any order. Typeface, bold, italic, charset and pitch travel in DXF as named
 * extras, gathered during the read loop and applied after it. Both forms call the base class
 * first.
 */
#include "host/database/TextStyleTableRecord.h"

#include "host/base/RxClass.h"
#include "host/database/DxfHostData.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(TextStyleTableRecord, SymbolTableRecord, L"STYLE", [] { return new TextStyleTableRecord(); })

Status TextStyleTableRecord::font(std::wstring& typeface, bool& bold, bool& italic, int& charset,
                                  int& pitchAndFamily) const
{
    typeface = typeface_;
    bold = bold_;
    italic = italic_;
    charset = charset_;
    pitchAndFamily = pitchAndFamily_;
    return Status::ok;
}

Status TextStyleTableRecord::setFont(const std::wstring& typeface, bool bold, bool italic, int charset,
                                     int pitchAndFamily)
{
    // Checked before the first assignment, so a refused call leaves all five values as they were.
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    typeface_ = typeface;
    bold_ = bold;
    italic_ = italic;
    charset_ = charset;
    pitchAndFamily_ = pitchAndFamily;
    return Status::ok;
}

Status TextStyleTableRecord::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = SymbolTableRecord::dwgOutFields(filer); s != Status::ok)
        return s;
    // These values carry no codes, so a field added or moved here needs the same change in
    // dwgInFields, or everything after it is misread.
    filer->writeString(fileName_);
    filer->writeString(bigFontFileName_);
    filer->writeString(typeface_);
    filer->writeBool(bold_);
    filer->writeBool(italic_);
    filer->writeInt32(charset_);
    filer->writeInt32(pitchAndFamily_);
    filer->writeDouble(textSize_);
    filer->writeDouble(xScale_);
    filer->writeDouble(obliquingAngle_);
    filer->writeDouble(priorSize_);
    filer->writeBool(vertical_);
    filer->writeBool(shapeFile_);
    filer->writeInt32(flagBits_);
    return filer->filerStatus();
}

Status TextStyleTableRecord::dwgInFields(DwgFiler* filer)
{
    if (const Status s = SymbolTableRecord::dwgInFields(filer); s != Status::ok)
        return s;
    // The filer reads into 32-bit integers, so these pass through locals before reaching the int
    // members.
    std::int32_t charset = 0, pitch = 0, flags = 0;
    filer->readString(&fileName_);
    filer->readString(&bigFontFileName_);
    filer->readString(&typeface_);
    filer->readBool(&bold_);
    filer->readBool(&italic_);
    filer->readInt32(&charset);
    filer->readInt32(&pitch);
    filer->readDouble(&textSize_);
    filer->readDouble(&xScale_);
    filer->readDouble(&obliquingAngle_);
    filer->readDouble(&priorSize_);
    filer->readBool(&vertical_);
    filer->readBool(&shapeFile_);
    filer->readInt32(&flags);
    charset_ = charset;
    pitchAndFamily_ = pitch;
    flagBits_ = flags;
    return filer->filerStatus();
}

} // namespace cad

namespace cad {

namespace {

// The group 70 bits this class owns; they live in shapeFile_ and vertical_, not in the base flags.
constexpr int kShapeFileBit = 1;
constexpr int kVerticalBit = 4;

} // namespace

Status TextStyleTableRecord::dxfOutFields(DxfFiler* filer) const
{
    SymbolTableRecord::dxfOutFields(filer);
    // A vertical shape file adds 1 + 4 = 5 to the kept flags.
    dxfOutNameAndFlags(filer, L"AcDbTextStyleTableRecord",
                       (shapeFile_ ? kShapeFileBit : 0) | (vertical_ ? kVerticalBit : 0));
    filer->writeDouble(40, textSize_);
    filer->writeDouble(41, xScale_);
    filer->writeDouble(50, obliquingAngle_);
    filer->writeInt16(71, static_cast<std::int16_t>(flagBits_));
    filer->writeDouble(42, priorSize_);
    filer->writeString(3, fileName_);
    filer->writeString(4, bigFontFileName_);
    DxfHostData extras;
    // Empty or zero values are left out; dxfInFields reads a missing entry back as that same
    // default.
    if (!typeface_.empty())
        extras.add(L"typeface", TypedValue(1000, typeface_));
    extras.addFlag(L"bold", bold_);
    extras.addFlag(L"italic", italic_);
    if (charset_ != 0)
        extras.add(L"charset", TypedValue(1071, charset_));
    if (pitchAndFamily_ != 0)
        extras.add(L"pitchAndFamily", TypedValue(1071, pitchAndFamily_));
    return extras.writeTo(filer);
}

Status TextStyleTableRecord::dxfInFields(DxfFiler* filer)
{
    SymbolTableRecord::dxfInFields(filer);
    filer->atSubclassData(L"AcDbTextStyleTableRecord");
    DxfHostData extras;
    TypedValue v;
    // A new record starts with "txt"; clearing it keeps that default from standing in for a file
    // name the drawing does not give.
    fileName_.clear();
    while (!filer->atEndOfObject() && filer->readItem(v) == Status::ok) {
        switch (v.code()) {
        case 2: setNameFromFile(v.asText()); break;
        case 70:
            shapeFile_ = (v.asInt() & kShapeFileBit) != 0;
            vertical_ = (v.asInt() & kVerticalBit) != 0;
            // The own bits are masked out, or switching one off later would have no effect on what
            // is written. A value of 69 sets both booleans and leaves 64 in the flags.
            setFlags(static_cast<int>(v.asInt()) & ~(kShapeFileBit | kVerticalBit));
            break;
        case 40: textSize_ = v.asReal(); break;
        case 41: xScale_ = v.asReal(); break;
        case 50: obliquingAngle_ = v.asReal(); break;
        case 71: flagBits_ = static_cast<int>(v.asInt()); break;
        case 42: priorSize_ = v.asReal(); break;
        case 3: fileName_ = v.asText(); break;
        case 4: bigFontFileName_ = v.asText(); break;
        // Codes not handled above are offered to the extras, which are searched once the loop has
        // ended.
        default: extras.readFrom(filer, v); break;
        }
    }
    assertWriteEnabled();
    const TypedValue* typeface = extras.find(L"typeface");
    // A missing entry resets the member, so nothing from before the read remains.
    typeface_ = typeface ? typeface->asText() : std::wstring();
    bold_ = extras.flag(L"bold");
    italic_ = extras.flag(L"italic");
    const TypedValue* charset = extras.find(L"charset");
    charset_ = charset ? charset->asInt32() : 0;
    const TypedValue* pitch = extras.find(L"pitchAndFamily");
    pitchAndFamily_ = pitch ? pitch->asInt32() : 0;
    return filer->filerStatus();
}

} // namespace cad
