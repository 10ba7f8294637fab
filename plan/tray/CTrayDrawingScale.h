#pragma once

// The information scale that tray sizes are stored under: a command that
// cannot work without it asks for it before anything else.
class CTrayDrawingScale {
public:
    CTrayDrawingScale() = default;
    virtual ~CTrayDrawingScale();

    // The working drawing's information scale; without a scale record
    // prints "\n绘图比例未设置,请设置绘图比例后重试.", sends SetDwgScale and
    // answers false.
    static bool Require(int& nInfoScale);
    // The current drawing's information scale, 1 without a record.
    static int InfoScaleOrOne();
};
