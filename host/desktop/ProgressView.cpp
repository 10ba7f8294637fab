/*
 * Mirrors the range and position of a progress control in a Qt bar.
 */
#include "host/desktop/ProgressView.h"

#include "host/ui/ProgressBar.h"

#include <QtWidgets/QProgressBar>

namespace cad {

ProgressView::ProgressView(Control& control, QWidget* parent, Act act) : ControlView(control, std::move(act))
{
    bar_ = new QProgressBar(parent);
    bar_->setTextVisible(false);
}

QWidget* ProgressView::widget() const { return bar_; }

void ProgressView::refreshState()
{
    const auto& p = static_cast<const ProgressBar&>(control());
    // The range goes first because Qt ignores a value outside it: 150 would be lost while the bar
    // still ended at 100.
    if (bar_->minimum() != p.lower() || bar_->maximum() != p.upper())
        bar_->setRange(p.lower(), p.upper());
    if (bar_->value() != p.pos())
        bar_->setValue(p.pos());
}

} // namespace cad
