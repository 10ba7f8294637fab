#pragma once

#include "host/database/entities/Text.h"

namespace cad {

// What attribute definitions and attributes share beyond their text: the
// tag, the flags (invisible, constant, verify, preset), the field length and
// the position lock, and their drawing-file groups.
class CAD_API AttributeText : public Text {
    CAD_RX_DECLARE_MEMBERS(AttributeText)
public:
    const std::wstring& tag() const { return tag_; }
    // Refuses an empty tag and tags with blanks.
    Status setTag(const std::wstring& tag);
    bool isInvisible() const { return (flags_ & kInvisible) != 0; }
    Status setInvisible(bool on) { return setFlag(kInvisible, on); }
    bool isConstant() const { return (flags_ & kConstant) != 0; }
    Status setConstant(bool on) { return setFlag(kConstant, on); }
    bool isVerifiable() const { return (flags_ & kVerify) != 0; }
    Status setVerifiable(bool on) { return setFlag(kVerify, on); }
    bool isPreset() const { return (flags_ & kPreset) != 0; }
    Status setPreset(bool on) { return setFlag(kPreset, on); }
    int fieldLength() const { return fieldLength_; }
    Status setFieldLength(int length);
    bool lockPositionInBlock() const { return lockPosition_; }
    Status setLockPositionInBlock(bool on);

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;

protected:
    // Groups 2, 70, 73, 74 (the vertical mode) and 280 of the attribute
    // subclasses, after their marker.
    Status dxfOutAttributeGroups(DxfFiler* filer) const;
    // Reads the text and attribute groups; `other` gets the rest.
    Status dxfInAttributeGroups(DxfFiler* filer, const std::function<void(const TypedValue&)>& other);
    void copyAttributeFrom(const AttributeText& other);

private:
    static constexpr int kInvisible = 1;
    static constexpr int kConstant = 2;
    static constexpr int kVerify = 4;
    static constexpr int kPreset = 8;

    Status setFlag(int flag, bool on);
    // Visits the attribute groups once, in file order (DxfField).
    template <class Self, class Vertical, class Visit>
    static void forEachAttributeField(Self& self, Vertical& vertical, const Visit& visit);
    static bool readAttributeFlags(int& flags);
    static bool readFieldLength(int& length);

    std::wstring tag_;
    int flags_ = 0;
    int fieldLength_ = 0;
    bool lockPosition_ = false;
};

} // namespace cad
