#include "host/desktop/PanelDock.h"

#include "host/desktop/ControlView.h"
#include "host/desktop/Desktop.h"
#include "host/desktop/DialogPanel.h"
#include "host/desktop/QtText.h"
#include "host/editor/CommandLine.h"
#include "host/ui/Control.h"
#include "host/ui/Dialog.h"
#include "host/ui/DockPanel.h"

#include <QtGui/QCloseEvent>

#include <algorithm>

namespace cad {

namespace {

// The least a panel's dialog is given: docks on one side share its height
// down to this, so that a window 700 pixels high holds two of them.
constexpr int kMinimumWidth = 120, kMinimumHeight = 120;

} // namespace

PanelDock::PanelDock(Desktop& desktop, DockPanel& panel, QWidget* parent)
    : QDockWidget(qtText(panel.title()), parent), desktop_(desktop), panel_(panel)
{
    setObjectName(qtText(L"panel " + panel.title()));
    auto* body = new QWidget(this);
    if (Dialog* d = panel.dialog()) {
        dialog_ = new DialogPanel(desktop, *d, *d, body);
        body->setMinimumSize(kMinimumWidth, kMinimumHeight);
    } else if (Control* c = panel.control()) {
        control_ = makeControlView(*c, body, desktop, [this, c](const std::wstring& line) {
            if (c->dialog())
                desktop_.act(*c->dialog(), line);
        });
    }
    setWidget(body);
}

PanelDock::~PanelDock() = default;

bool PanelDock::isPanelAlive() const
{
    const auto panels = DockPanel::all();
    return std::find(panels.begin(), panels.end(), &panel_) != panels.end() && panel_.isCreated();
}

int PanelDock::preferredWidth() const
{
    const int asked = panel_.rect().width();
    const int dialogWidth = panel_.dialog() ? panel_.dialog()->windowRect().width() : 0;
    return std::max({asked, dialogWidth, kMinimumWidth});
}

void PanelDock::refresh()
{
    if (windowTitle() != qtText(panel_.title()))
        setWindowTitle(qtText(panel_.title()));
    if (dialog_) {
        const UiRect client = panel_.dialog()->clientRect();
        dialog_->resize(std::max(client.width(), 1), std::max(client.height(), 1));
        dialog_->refresh();
    }
    if (control_) {
        control_->refresh();
        widget()->setMinimumSize(control_->widget()->geometry().bottomRight().x() + 1,
                                 control_->widget()->geometry().bottomRight().y() + 1);
    }
}

void PanelDock::resizeEvent(QResizeEvent* event)
{
    QDockWidget::resizeEvent(event);
    // The dock's layout has placed the body by now; the panel takes the
    // body's size at once (a script may be running, which leaves no round
    // for posted work), and its dialog follows (sizeChanged).
    const QSize size = widget()->size();
    if (!dialog_ || size == told_ || size.isEmpty() || !isPanelAlive())
        return;
    told_ = size;
    CommandLine::instance().runBesidePrompt([&] { panel_.resize({0, 0, size.width(), size.height()}); });
}

void PanelDock::closeEvent(QCloseEvent* event)
{
    // The panel closes when the model says so.
    event->ignore();
    if (CommandLine::instance().isWaitingForInput())
        desktop_.submit(L"[panel " + panel_.title() + L"] close");
}

} // namespace cad
