#pragma once

#include "host/base/Color.h"
#include "host/database/DbObject.h"

#include <string>
#include <vector>

namespace cad {

// How multilines look: their parallel elements (offset from the reference
// line, colour, linetype; a null linetype is ByLayer), the cap angles, the
// end caps and the fill. Styles live in the "ACAD_MLINESTYLE" dictionary; a
// new style is the "Standard" one: two ByLayer elements at +0.5 and -0.5.
class CAD_API MlineStyle : public DbObject {
    CAD_RX_DECLARE_MEMBERS(MlineStyle)
public:
    static constexpr int kMaxElements = 16;

    MlineStyle();

    const std::wstring& name() const { return name_; }
    Status setName(const std::wstring& name);
    const std::wstring& description() const { return description_; }
    Status setDescription(const std::wstring& description);

    bool filled() const { return (flags_ & kFill) != 0; }
    Status setFilled(bool on) { return setFlag(kFill, on); }
    Color fillColor() const { return fillColor_; }
    Status setFillColor(const Color& color);
    bool showMiters() const { return (flags_ & kMiters) != 0; }
    Status setShowMiters(bool on) { return setFlag(kMiters, on); }
    bool startSquareCap() const { return (flags_ & kStartSquare) != 0; }
    Status setStartSquareCap(bool on) { return setFlag(kStartSquare, on); }
    bool startInnerArcs() const { return (flags_ & kStartInnerArcs) != 0; }
    Status setStartInnerArcs(bool on) { return setFlag(kStartInnerArcs, on); }
    bool startRoundCap() const { return (flags_ & kStartRound) != 0; }
    Status setStartRoundCap(bool on) { return setFlag(kStartRound, on); }
    bool endSquareCap() const { return (flags_ & kEndSquare) != 0; }
    Status setEndSquareCap(bool on) { return setFlag(kEndSquare, on); }
    bool endInnerArcs() const { return (flags_ & kEndInnerArcs) != 0; }
    Status setEndInnerArcs(bool on) { return setFlag(kEndInnerArcs, on); }
    bool endRoundCap() const { return (flags_ & kEndRound) != 0; }
    Status setEndRoundCap(bool on) { return setFlag(kEndRound, on); }
    // Angles of the end caps to the line, 10 to 170 degrees (in radians).
    double startAngle() const { return startAngle_; }
    Status setStartAngle(double angle);
    double endAngle() const { return endAngle_; }
    Status setEndAngle(double angle);

    int numElements() const { return static_cast<int>(elements_.size()); }
    // Elements are kept by offset, the largest first; index gives the new
    // element's place.
    Status addElement(int& index, double offset, const Color& color, ObjectId linetypeId);
    Status getElementAt(int index, double& offset, Color& color, ObjectId& linetypeId) const;
    Status setElement(int index, double offset, const Color& color, ObjectId linetypeId);
    Status removeElementAt(int index);

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

private:
    static constexpr int kFill = 1;
    static constexpr int kMiters = 2;
    static constexpr int kStartSquare = 16;
    static constexpr int kStartInnerArcs = 32;
    static constexpr int kStartRound = 64;
    static constexpr int kEndSquare = 256;
    static constexpr int kEndInnerArcs = 512;
    static constexpr int kEndRound = 1024;

    struct Element {
        double offset;
        Color color;
        ObjectId linetype;
    };

    Status setFlag(int flag, bool on);
    // The index the element takes in the ordered list.
    int insert(const Element& element);
    // The ByLayer linetype record stands for a null linetype.
    static ObjectId normalizedLinetype(ObjectId linetypeId);

    std::wstring name_ = L"Standard";
    std::wstring description_;
    int flags_ = 0;
    Color fillColor_;
    double startAngle_;
    double endAngle_;
    std::vector<Element> elements_;
};

} // namespace cad
