#include "host/database/TextStyleTableRecord.h"

#include "host/database/RxClass.h"
#include "host/filer/DwgFiler.h"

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
