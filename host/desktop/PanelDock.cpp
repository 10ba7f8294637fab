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

namespace cad {

PanelDock::PanelDock(Desktop& desktop, DockPanel& panel, QWidget* parent)
    : QDockWidget(qtText(panel.title()), parent), desktop_(desktop), panel_(panel)
{
    setObjectName(qtText(L"panel " + panel.title()));
    auto* body = new QWidget(this);
    if (Dialog* d = panel.dialog()) {
        dialog_ = new DialogPanel(desktop, *d, *d, body);
    } else if (Control* c = panel.control()) {
        control_ = makeControlView(*c, body, [this, c](const std::wstring& line) {
            if (c->dialog())
                desktop_.act(*c->dialog(), line);
        });
    }
    setWidget(body);
}

PanelDock::~PanelDock() = default;

void PanelDock::refresh()
{
    if (windowTitle() != qtText(panel_.title()))
        setWindowTitle(qtText(panel_.title()));
    if (dialog_) {
        const UiRect client = panel_.dialog()->clientRect();
        dialog_->resize(std::max(client.width(), 1), std::max(client.height(), 1));
        widget()->setMinimumSize(dialog_->size());
        dialog_->refresh();
    }
    if (control_) {
        control_->refresh();
        widget()->setMinimumSize(control_->widget()->geometry().bottomRight().x() + 1,
                                 control_->widget()->geometry().bottomRight().y() + 1);
    }
}

void PanelDock::closeEvent(QCloseEvent* event)
{
    // The panel closes when the model says so.
    event->ignore();
    if (CommandLine::instance().isWaitingForInput())
        desktop_.submit(L"[panel " + panel_.title() + L"] close");
}

} // namespace cad
