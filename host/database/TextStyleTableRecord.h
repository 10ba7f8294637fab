#pragma once

#include "host/database/SymbolTableRecord.h"

namespace cad {

// A text style: a shape font file and big font, or a TrueType typeface;
// fixed height (0 = asked each time), width factor, obliquing angle.
class CAD_API TextStyleTableRecord : public SymbolTableRecord {
    CAD_RX_DECLARE_MEMBERS(TextStyleTableRecord)
public:
    const std::wstring& fileName() const { return fileName_; }
    Status setFileName(const std::wstring& name) { assertWriteEnabled(); fileName_ = name; return Status::ok; }
    const std::wstring& bigFontFileName() const { return bigFontFileName_; }
    Status setBigFontFileName(const std::wstring& name) { assertWriteEnabled(); bigFontFileName_ = name; return Status::ok; }
    double textSize() const { return textSize_; }
    Status setTextSize(double size) { assertWriteEnabled(); textSize_ = size; return Status::ok; }
    double xScale() const { return xScale_; }
    Status setXScale(double scale) { assertWriteEnabled(); xScale_ = scale; return Status::ok; }
    double obliquingAngle() const { return obliquingAngle_; }
    Status setObliquingAngle(double a) { assertWriteEnabled(); obliquingAngle_ = a; return Status::ok; }
    double priorSize() const { return priorSize_; }
    Status setPriorSize(double size) { assertWriteEnabled(); priorSize_ = size; return Status::ok; }
    bool isVertical() const { return vertical_; }
    void setIsVertical(bool on) { assertWriteEnabled(); vertical_ = on; }
    // A shape file (a style for linetype shapes), not a text font.
    bool isShapeFile() const { return shapeFile_; }
    void setIsShapeFile(bool on) { assertWriteEnabled(); shapeFile_ = on; }
    // Generation flags: 2 backwards, 4 upside down.
    int flagBits() const { return flagBits_; }
    void setFlagBits(int bits) { assertWriteEnabled(); flagBits_ = bits; }
    // The TrueType typeface, when the style uses one ("" for shape fonts).
    Status font(std::wstring& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const;
    Status setFont(const std::wstring& typeface, bool bold, bool italic, int charset, int pitchAndFamily);

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

private:
    std::wstring fileName_ = L"txt";
    std::wstring bigFontFileName_;
    std::wstring typeface_;
    bool bold_ = false, italic_ = false;
    int charset_ = 0, pitchAndFamily_ = 0;
    double textSize_ = 0.0, xScale_ = 1.0, obliquingAngle_ = 0.0, priorSize_ = 2.5;
    bool vertical_ = false, shapeFile_ = false;
    int flagBits_ = 0;
};

} // namespace cad
