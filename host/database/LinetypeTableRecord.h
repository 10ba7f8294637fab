/*
 * Keeps the dashes in one vector and offers them two ways: field by field through an index, or as
 * a whole through dashes() and setDashes(). Indexes run from 0 to numDashes() - 1; outside that
 * range a getter returns a neutral value and a setter returns Status::invalidIndex. The indexed
 * setters go through setDashField, so range and write checks live in one place. Set the number of
 * dashes first, as the indexed setters don't grow the pattern.
 */
#pragma once

#include "host/database/SymbolTableRecord.h"
#include "host/geometry/Vector2d.h"

#include <type_traits>
#include <vector>

namespace cad {

// A linetype: a dash pattern whose dashes may carry a text or a shape.
// Positive lengths draw, negative ones are gaps, 0 is a dot.
class CAD_API LinetypeTableRecord : public SymbolTableRecord {
    CAD_RX_DECLARE_MEMBERS(LinetypeTableRecord)
public:
    // The defaults matter on reading DXF: a dash that was written without shape groups ends up
    // with them.
    struct Dash {
        double length = 0.0;
        ObjectId shapeStyle;   // text style of a text or shape dash
        int shapeNumber = 0;   // shape number, 0 for text
        Vector2d shapeOffset;
        double shapeScale = 1.0;
        double shapeRotation = 0.0;
        bool shapeIsUcsOriented = false;
        std::wstring text;
    };

    const std::wstring& comments() const { return comments_; }
    void setComments(const std::wstring& c) { assertWriteEnabled(); comments_ = c; }
    // The pattern drawn in characters ("__ __ __"), as linetype files hold it.
    const std::wstring& asciiDescription() const { return comments_; }
    // Shares comments_ with setComments, so setting one replaces the other.
    void setAsciiDescription(const std::wstring& c) { setComments(c); }
    double patternLength() const { return patternLength_; }
    void setPatternLength(double len) { assertWriteEnabled(); patternLength_ = len; }
    bool isScaledToFit() const { return scaledToFit_; }
    void setIsScaledToFit(bool on) { assertWriteEnabled(); scaledToFit_ = on; }

    int numDashes() const { return static_cast<int>(dashes_.size()); }
    void setNumDashes(int count);
    double dashLengthAt(int i) const { return valid(i) ? dashes_[i].length : 0.0; }
    Status setDashLengthAt(int i, double v) { return setDashField(i, &Dash::length, v); }
    ObjectId shapeStyleAt(int i) const { return valid(i) ? dashes_[i].shapeStyle : ObjectId(); }
    Status setShapeStyleAt(int i, ObjectId id) { return setDashField(i, &Dash::shapeStyle, id); }
    int shapeNumberAt(int i) const { return valid(i) ? dashes_[i].shapeNumber : 0; }
    Status setShapeNumberAt(int i, int n) { return setDashField(i, &Dash::shapeNumber, n); }
    Vector2d shapeOffsetAt(int i) const { return valid(i) ? dashes_[i].shapeOffset : Vector2d(); }
    Status setShapeOffsetAt(int i, const Vector2d& v) { return setDashField(i, &Dash::shapeOffset, v); }
    // Gives 0.0 out of range, unlike the 1.0 of a fresh dash.
    double shapeScaleAt(int i) const { return valid(i) ? dashes_[i].shapeScale : 0.0; }
    Status setShapeScaleAt(int i, double v) { return setDashField(i, &Dash::shapeScale, v); }
    double shapeRotationAt(int i) const { return valid(i) ? dashes_[i].shapeRotation : 0.0; }
    Status setShapeRotationAt(int i, double v) { return setDashField(i, &Dash::shapeRotation, v); }
    bool shapeIsUcsOrientedAt(int i) const { return valid(i) && dashes_[i].shapeIsUcsOriented; }
    Status setShapeIsUcsOrientedAt(int i, bool on) { return setDashField(i, &Dash::shapeIsUcsOriented, on); }
    std::wstring textAt(int i) const { return valid(i) ? dashes_[i].text : std::wstring(); }
    Status setTextAt(int i, const std::wstring& text) { return setDashField(i, &Dash::text, text); }
    // Refers to the live vector; setNumDashes, setDashes or a read may invalidate references to
    // its dashes.
    const std::vector<Dash>& dashes() const { return dashes_; }
    void setDashes(std::vector<Dash> dashes);

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

private:
    bool valid(int i) const { return i >= 0 && i < static_cast<int>(dashes_.size()); }
    // invalidIndex for a dash out of range, else as assertWriteEnabled.
    template <typename T> Status setDashField(int i, T Dash::*field, const std::type_identity_t<T>& value)
    {
        // The index is checked before the write state, so a bad index gives invalidIndex even on
        // an object not open for write. With 3 dashes, index 3 fails here, as 2 is the last one.
        if (!valid(i))
            return Status::invalidIndex;
        const Status s = assertWriteEnabled();
        if (s == Status::ok)
            dashes_[i].*field = value;
        return s;
    }

    std::wstring comments_;
    // Stored as given: changing the dashes doesn't update it, so callers set both.
    double patternLength_ = 0.0;
    bool scaledToFit_ = false;
    std::vector<Dash> dashes_;
};

} // namespace cad
