/*
 * Shows a spin control as two stacked arrow buttons that send "spin" with "up" or "down" to the
 * control. Nothing is stored or refreshed here.
 */
#include "host/desktop/SpinView.h"

#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace cad {

SpinView::SpinView(Control& control, QWidget* parent, Act act) : ControlView(control, std::move(act))
{
    arrows_ = new QWidget(parent);
    auto* column = new QVBoxLayout(arrows_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const bool up : {true, false}) {
        auto* arrow = new QToolButton(arrows_);
        arrow->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
        // Holding an arrow down repeats its clicked signal, so the control gets one step for each
        // repeat.
        arrow->setAutoRepeat(true);
        arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        QObject::connect(arrow, &QToolButton::clicked, arrow, [this, up] { this->act(L"spin", up ? L"up" : L"down"); });
        column->addWidget(arrow);
    }
}

QWidget* SpinView::widget() const { return arrows_; }

} // namespace cad
