/*
 * Picks the view class for a control and names the widget it creates. makeControlView is the
 * entry: it takes controls that draw themselves first and leaves the others to viewOf, which goes
 * by kind. The action callback is moved along to the one view built, which the caller then owns.
 */
#include "host/desktop/ButtonView.h"
#include "host/desktop/ColorComboView.h"
#include "host/desktop/ComboView.h"
#include "host/desktop/EditView.h"
#include "host/desktop/GridView.h"
#include "host/desktop/ListBoxView.h"
#include "host/desktop/ListViewView.h"
#include "host/desktop/OwnerDrawView.h"
#include "host/desktop/PreviewView.h"
#include "host/desktop/ProgressView.h"
#include "host/desktop/SpinView.h"
#include "host/desktop/StaticView.h"
#include "host/desktop/TabView.h"
#include "host/desktop/TreeControlView.h"
#include "host/ui/Control.h"
#include "host/ui/PreviewStatic.h"

#include <QtWidgets/QWidget>

namespace cad {

namespace {

// Returns a view for any kind, never null, so makeControlView can use the result unchecked. The
// desktop goes only to the edit and combo views here; the other views work with the callback
// alone.
std::unique_ptr<ControlView> viewOf(Control& control, QWidget* parent, ControlView::Act act, Desktop& desktop)
{
    switch (control.kind()) {
    case ControlKind::edit: return std::make_unique<EditView>(control, parent, std::move(act), desktop);
    // Push buttons, check boxes and radio buttons share one view class, so ButtonView has to cope
    // with all three kinds.
    case ControlKind::button:
    case ControlKind::checkBox:
    case ControlKind::radio: return std::make_unique<ButtonView>(control, parent, std::move(act));
    case ControlKind::comboBox: return std::make_unique<ComboView>(control, parent, std::move(act), desktop);
    case ControlKind::listBox: return std::make_unique<ListBoxView>(control, parent, std::move(act));
    case ControlKind::listView: return std::make_unique<ListViewView>(control, parent, std::move(act));
    case ControlKind::tree: return std::make_unique<TreeControlView>(control, parent, std::move(act));
    case ControlKind::tab: return std::make_unique<TabView>(control, parent, std::move(act));
    case ControlKind::spin: return std::make_unique<SpinView>(control, parent, std::move(act));
    case ControlKind::progress: return std::make_unique<ProgressView>(control, parent, std::move(act));
    case ControlKind::colorCombo: return std::make_unique<ColorComboView>(control, parent, std::move(act));
    case ControlKind::grid: return std::make_unique<GridView>(control, parent, std::move(act));
    // The kind alone does not settle this case: the object's real type decides, and a control that
    // is not a PreviewStatic gets the plain static view.
    case ControlKind::preview:
        // A system class may put a plain static where the resource has a preview.
        if (dynamic_cast<PreviewStatic*>(&control))
            return std::make_unique<PreviewView>(control, parent, std::move(act));
        return std::make_unique<StaticView>(control, parent, std::move(act));
    // A kind without a case of its own ends here as a static, with no error, so a newly added kind
    // needs its case above.
    default: return std::make_unique<StaticView>(control, parent, std::move(act));
    }
}

} // namespace

std::unique_ptr<ControlView> makeControlView(Control& control, QWidget* parent, Desktop& desktop, ControlView::Act act)
{
    // A control that draws itself keeps its face: no widget paints over it.
    std::unique_ptr<ControlView> view;
    // The style is tested before the kind, so a button with ownerdraw gets an OwnerDrawView and
    // never reaches the ButtonView case. Only one branch runs, so act is moved from once.
    if (control.hasStyle(L"ownerdraw"))
        view = std::make_unique<OwnerDrawView>(control, parent, std::move(act), desktop);
    else
        view = viewOf(control, parent, std::move(act), desktop);
    // "control1001": tests and accessibility tools find a control by its id.
    view->widget()->setObjectName(QStringLiteral("control%1").arg(control.id()));
    return view;
}

} // namespace cad
