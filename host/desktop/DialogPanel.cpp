/*
 * Mirrors a model dialog as child widgets, with one nested DialogPanel for each child dialog.
 * refresh() drives it all: it rebuilds when the model's lists differ from those of the last build,
 * refreshes views and pages, then places the pages. Input runs the other way, as text lines passed
 * to Desktop::act.
 */
#include "host/desktop/DialogPanel.h"

#include "host/desktop/CanvasPainter.h"
#include "host/desktop/Desktop.h"
#include "host/desktop/TabView.h"
#include "host/ui/Control.h"
#include "host/ui/Dialog.h"
#include "host/ui/TabControl.h"

#include <QtGui/QPainter>

namespace cad {

DialogPanel::DialogPanel(Desktop& desktop, Dialog& dialog, Dialog& owner, QWidget* parent)
    : QWidget(parent), desktop_(desktop), dialog_(dialog), owner_(owner)
{
}

DialogPanel::~DialogPanel() = default;

void DialogPanel::rebuild()
{
    pages_.clear();
    views_.clear();
    // Kept for refresh() to compare with the model's current lists.
    controls_ = dialog_.controls();
    pageDialogs_ = dialog_.children();
    const auto act = [this](const std::wstring& line) { desktop_.act(owner_, line); };
    // Group boxes behind the controls they frame.
    for (Control* c : controls_)
        if (c->kind() == ControlKind::groupBox)
            views_.push_back(makeControlView(*c, this, desktop_, act));
    for (Control* c : controls_)
        if (c->kind() != ControlKind::groupBox)
            views_.push_back(makeControlView(*c, this, desktop_, act));
    // Pages get the same owner_, so input on a nested page also reaches the outermost dialog.
    for (Dialog* page : pageDialogs_)
        pages_.push_back(std::make_unique<DialogPanel>(desktop_, *page, owner_, this));
}

void DialogPanel::placePages()
{
    for (const auto& view : views_) {
        auto* tabs = dynamic_cast<TabControl*>(&view->control());
        if (!tabs)
            continue;
        const QRect area = view->widget()->geometry();
        // The cast relies on makeControlView giving a TabView for every TabControl.
        const int top = static_cast<TabView*>(view.get())->tabRowHeight();
        for (const auto& page : pages_) {
            bool shown = false;
            for (int i = 0; i < tabs->itemCount(); ++i)
                shown = shown || (tabs->page(i) == &page->dialog() && i == tabs->curSel());
            // Below the tab row and 2 pixels in from the other edges: a 200x100 area with a
            // 20-pixel row leaves 196x78.
            page->setGeometry(area.adjusted(2, top, -2, -2));
            page->setVisible(shown && tabs->isVisible());
            page->raise();
        }
    }
}

// The dialog's own drawing (a size grip, a picture it paints itself) lies
// under its controls, as the model paints it.
void DialogPanel::paintEvent(QPaintEvent*)
{
    CellCanvas canvas;
    dialog_.paint(canvas);
    QPainter painter(this);
    CanvasPainter(painter, *this).paint(canvas, {QColor(), static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter), 0});
}

void DialogPanel::refresh()
{
    if (!dialog_.updateRect().isEmpty())
        update();
    // Checked before the loops below, because the views and pages hold references to the controls
    // and dialogs they were built for.
    if (dialog_.controls() != controls_ || dialog_.children() != pageDialogs_)
        rebuild();
    for (const auto& view : views_)
        view->refresh();
    for (const auto& page : pages_)
        page->refresh();
    // Last, since it reads the tab widgets' geometry, which their refresh may have changed.
    placePages();
}

} // namespace cad
