#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Point2d.h"

#include <string>

namespace cad {

class Database;

// A text style as drawing sees it: fonts, size, width factor, obliquing,
// vertical. Measures strings with the host's deterministic text metrics.
class CAD_API GiTextStyle {
public:
    GiTextStyle() = default;
    GiTextStyle(const std::wstring& fontName, const std::wstring& bigFontName, double textSize, double xScale,
                double obliquingAngle = 0.0, double trackingPercent = 1.0, bool vertical = false);

    const std::wstring& fileName() const { return fileName_; }
    void setFileName(const std::wstring& name) { fileName_ = name; }
    const std::wstring& bigFontFileName() const { return bigFontFileName_; }
    void setBigFontFileName(const std::wstring& name) { bigFontFileName_ = name; }
    const std::wstring& styleName() const { return styleName_; }
    void setStyleName(const std::wstring& name) { styleName_ = name; }
    double textSize() const { return textSize_; }
    void setTextSize(double size) { textSize_ = size; }
    double xScale() const { return xScale_; }
    void setXScale(double scale) { xScale_ = scale; }
    double obliquingAngle() const { return obliquingAngle_; }
    void setObliquingAngle(double angle) { obliquingAngle_ = angle; }
    double trackingPercent() const { return trackingPercent_; }
    void setTrackingPercent(double percent) { trackingPercent_ = percent; }
    bool isVertical() const { return vertical_; }
    void setVertical(bool vertical) { vertical_ = vertical; }
    bool isUnderlined() const { return underlined_; }
    void setUnderlined(bool on) { underlined_ = on; }
    bool isOverlined() const { return overlined_; }
    void setOverlined(bool on) { overlined_ = on; }
    // TrueType description, when the style names a typeface instead of a file.
    const std::wstring& typeface() const { return typeface_; }
    void setTypeface(const std::wstring& typeface) { typeface_ = typeface; }

    // Makes the style ready for measuring; returns a positive value on success.
    int loadStyleRec(Database* db = nullptr) const;
    // Copies name, fonts, typeface, width factor, obliquing and vertical flag
    // from a text style record of a database, and its fixed height (or, for
    // a style without one, the last height used); false when the id is not a
    // live text style record. The record is read in place, open or not.
    // Defined with the database (GiTextStyleRecord.cpp), whose record it reads.
    bool fromTextStyleRecord(ObjectId styleId);

    // Advance box of a string: x is the advance width (spaces included), y
    // the height (the text size for horizontal text; for vertical text the
    // widest cell and the column height). raw=false interprets %%c, %%d,
    // %%p, %%%, %%nnn, %%u and %%o. penups is accepted for callers written
    // for other hosts: the advance always counts pen moves.
    Point2d extents(const std::wstring& text, bool penups = false, bool raw = false) const;
    // Glyph (ink) box of a string relative to its baseline start point:
    // minimum y is negative for descenders; obliquing shifts x, not the advance.
    void extentsBox(const std::wstring& text, bool raw, Point2d& minPoint, Point2d& maxPoint) const;

    // How many strings extents and extentsBox have measured since the
    // process started, for benchmarks that weigh how much drawing measures.
    static unsigned long long measurementCount();

private:
    std::wstring fileName_ = L"txt.shx";
    std::wstring bigFontFileName_;
    std::wstring styleName_;
    std::wstring typeface_;
    double textSize_ = 1.0;
    double xScale_ = 1.0;
    double obliquingAngle_ = 0.0;
    double trackingPercent_ = 1.0;
    bool vertical_ = false;
    bool underlined_ = false;
    bool overlined_ = false;
};

} // namespace cad
