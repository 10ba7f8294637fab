#include "host/database/entities/AttributeText.h"

#include "host/base/RxClass.h"
#include "host/database/CopyMembers.h"
#include "host/database/entities/CurveSupport.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"

#include <algorithm>
#include <cwctype>

namespace cad {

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
    if (filer->filerStatus() != Status::ok)
        return filer->filerStatus();
    if (fieldLength < 0)
        return Status::invalidInput;
    flags_ = flags & (kInvisible | kConstant | kVerify | kPreset);
    fieldLength_ = fieldLength;
    return Status::ok;
}

Status AttributeText::dxfOutAttributeGroups(DxfFiler* filer) const
{
    filer->writeString(2, tag_);
    filer->writeInt16(70, static_cast<std::int16_t>(flags_));
    filer->writeInt16(73, static_cast<std::int16_t>(fieldLength_));
    if (verticalMode() != TextVertMode::base)
        filer->writeInt16(74, static_cast<std::int16_t>(verticalMode()));
    // Not an R2000 group; written only when set, as later versions place it.
    if (lockPosition_)
        filer->writeInt16(280, 1);
    return filer->filerStatus();
}

Status AttributeText::dxfInAttributeGroups(DxfFiler* filer, const std::function<void(const TypedValue&)>& other)
{
    TextVertMode vertical = TextVertMode::base;
    const Status s = dxfInTextGroups(filer, [&](const TypedValue& v) {
        switch (v.code()) {
        case 2: tag_ = v.asText(); break;
        case 70: flags_ = static_cast<int>(v.asInt()) & (kInvisible | kConstant | kVerify | kPreset); break;
        case 73: fieldLength_ = std::max(0, v.asInt32()); break;
        case 74:
            if (v.asInt() >= 0 && v.asInt() <= 3)
                vertical = static_cast<TextVertMode>(v.asInt());
            break;
        case 280: lockPosition_ = v.asInt() != 0; break;
        default:
            if (other)
                other(v);
            break;
        }
    });
    setVerticalMode(vertical);
    return s;
}

} // namespace cad
