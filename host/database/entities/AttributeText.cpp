/*
 * Keeps the tag, flags, field length and position lock that attributes and attribute definitions
 * share, and files them after the text's own values. The setters check their input before asking
 * for write access, so a refused value leaves the object untouched. For DXF a single field list
 * drives both writing and reading; the vertical mode belongs to the text and passes through it as
 * a local value.
 */
#include "host/database/entities/AttributeText.h"

#include "host/base/RxClass.h"
#include "host/database/CopyMembers.h"
#include "host/database/entities/CurveSupport.h"
#include "host/database/entities/DxfFieldReader.h"
#include "host/database/entities/DxfFieldWriter.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"

#include <algorithm>
#include <cwctype>

namespace cad {

// The null factory means the class registry cannot create an object of this class; the derived
// classes supply their own factories.
CAD_RX_DEFINE_HOST_CLASS(AttributeText, Text, L"", nullptr)

Status AttributeText::setTag(const std::wstring& tag)
{
    if (tag.empty() || std::any_of(tag.begin(), tag.end(), [](wchar_t c) { return std::iswspace(c); }))
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    tag_ = tag;
    return textChanged(); // definitions show their tag
}

Status AttributeText::setFlag(int flag, bool on)
{
    return curvesupport::setFlagBits(*this, flags_, flag, on);
}

Status AttributeText::setFieldLength(int length)
{
    // The upper limit is what dwgOutFields can file in 16 bits: 32767 survives, while 32768 would
    // turn into -32768, which dwgInFields refuses.
    if (length < 0 || length > 0x7fff)
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    fieldLength_ = length;
    return Status::ok;
}

Status AttributeText::setLockPositionInBlock(bool on)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    lockPosition_ = on;
    return Status::ok;
}

void AttributeText::copyAttributeFrom(const AttributeText& other)
{
    // Copies these four members only; the text values need copyTextFrom as well.
    copyMembers(*this, other, &AttributeText::tag_, &AttributeText::flags_, &AttributeText::fieldLength_,
                &AttributeText::lockPosition_);
}

Status AttributeText::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = Text::dwgOutFields(filer); s != Status::ok)
        return s;
    filer->writeString(tag_);
    filer->writeInt16(static_cast<std::int16_t>(flags_));
    filer->writeInt16(static_cast<std::int16_t>(fieldLength_));
    filer->writeBool(lockPosition_);
    return filer->filerStatus();
}

Status AttributeText::dwgInFields(DwgFiler* filer)
{
    if (const Status s = Text::dwgInFields(filer); s != Status::ok)
        return s;
    std::int16_t flags = 0, fieldLength = 0;
    filer->readString(&tag_);
    filer->readInt16(&flags);
    filer->readInt16(&fieldLength);
    filer->readBool(&lockPosition_);
    // Flags and length stay in locals until the filer is known to be sound, so a broken read does
    // not store them.
    if (filer->filerStatus() != Status::ok)
        return filer->filerStatus();
    if (fieldLength < 0)
        return Status::invalidInput;
    // Bits other than the four known flags are dropped: 19 (16 + 2 + 1) becomes 3, invisible and
    // constant.
    flags_ = flags & (kInvisible | kConstant | kVerify | kPreset);
    fieldLength_ = fieldLength;
    return Status::ok;
}

template <class Self, class Vertical, class Visit>
void AttributeText::forEachAttributeField(Self& self, Vertical& vertical, const Visit& visit)
{
    visit(dxfField(2, self.tag_));
    visit(dxfField(70, self.flags_, &readAttributeFlags));
    visit(dxfField(73, self.fieldLength_, &readFieldLength));
    visit(dxfField(74, vertical, &readVerticalMode, DxfWrite::unlessDefault));
    // Not an R2000 group; written only when set, as later versions place it.
    visit(dxfField(280, self.lockPosition_, self.lockPosition_ ? DxfWrite::always : DxfWrite::never));
}

bool AttributeText::readAttributeFlags(int& flags)
{
    flags &= kInvisible | kConstant | kVerify | kPreset;
    return true;
}

// A negative length becomes 0 here and reading goes on, whereas dwgInFields fails on it.
bool AttributeText::readFieldLength(int& length)
{
    length = std::max(0, length);
    return true;
}

Status AttributeText::dxfOutAttributeGroups(DxfFiler* filer) const
{
    const auto vertical = static_cast<std::int32_t>(verticalMode());
    forEachAttributeField(*this, vertical, DxfFieldWriter(filer));
    return filer->filerStatus();
}

// A file without a vertical mode gives the base line.
Status AttributeText::dxfInAttributeGroups(DxfFiler* filer, const std::function<void(const TypedValue&)>& other)
{
    // The callback runs once per group, so the vertical mode gathers in this local and is set
    // after the last one. It is set even when reading fails; the caller still gets the failure
    // status.
    std::int32_t vertical = 0;
    const Status s = dxfInTextGroups(filer, [&](const TypedValue& v) {
        const DxfFieldReader reader(v);
        forEachAttributeField(*this, vertical, reader);
        if (!reader.taken() && other)
            other(v);
    });
    setVerticalMode(static_cast<TextVertMode>(vertical));
    return s;
}

} // namespace cad
