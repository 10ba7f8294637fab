/*
 * Keeps a widget in step with its control and words the action lines sent back. refresh reads the
 * model and touches only what differs, calling placeFor and refreshState for what depends on the
 * kind of control. act adds the control's id to a verb and hands the line to the callback given at
 * construction.
 */
#include "host/desktop/ControlView.h"

#include "host/desktop/QtText.h"
#include "host/ui/Control.h"
#include "host/ui/ToolTip.h"

#include <QtWidgets/QWidget>

namespace cad {

ControlView::ControlView(Control& control, Act act) : control_(control), act_(std::move(act)) {}

ControlView::~ControlView() = default;

void ControlView::refresh()
{
    QWidget* w = widget();
    const UiRect r = control_.rect();
    // An empty rectangle still gives placeFor at least 1 by 1 pixel.
    const QRect place = placeFor(QRect(r.left, r.top, std::max(r.width(), 1), std::max(r.height(), 1)));
    if (w->geometry() != place)
        w->setGeometry(place);
    if (w->isEnabled() != control_.isEnabled())
        w->setEnabled(control_.isEnabled());
    refreshState();
    // The dialog's tooltip for the control, shown by Qt when the cursor rests on it.
    const QString tip = control_.dialog() ? plainTip(ToolTip::textFor(*control_.dialog(), control_.id())) : QString();
    if (w->toolTip() != tip)
        w->setToolTip(tip);
    // isVisible() would be false for each child of a window not yet shown; isVisibleTo leaves the
    // parent's own state out.
    if (w->isVisibleTo(w->parentWidget()) != control_.isVisible())
        w->setVisible(control_.isVisible());
}

void ControlView::act(const std::wstring& verb, const std::wstring& rest) const
{
    act_(verb + L" " + std::to_wstring(control_.id()) + (rest.empty() ? L"" : L" " + rest));
}

} // namespace cad
