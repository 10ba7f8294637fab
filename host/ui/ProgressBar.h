#pragma once

#include "host/ui/Control.h"

namespace cad {

// A progress bar: range, position, step.
class CAD_API ProgressBar : public Control {
public:
    ProgressBar();

    void setRange(int lower, int upper);
    int lower() const { return lower_; }
    int upper() const { return upper_; }
    int pos() const { return pos_; }
    // Clamped to the range; returns the previous position.
    int setPos(int pos);
    int offsetPos(int delta) { return setPos(pos_ + delta); }
    void setStep(int step) { step_ = step; }
    int stepIt() { return offsetPos(step_); }
    // Position as a share of the range, 0..100.
    int percent() const;

    std::wstring describe() const override;

private:
    int lower_ = 0, upper_ = 100, pos_ = 0, step_ = 10;
};

} // namespace cad
