#include "host/desktop/PanelKeys.h"

#include "host/desktop/CommandLineDock.h"
#include "host/desktop/PanelDock.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>

namespace cad {

namespace {

bool withinPanelDock(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget())
        if (dynamic_cast<const PanelDock*>(widget))
            return true;
    return false;
}

// Widgets that take typing themselves.
bool takesText(const QWidget* widget)
{
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget))
        return true;
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return !plain->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget))
        return !rich->isReadOnly();
    return false;
}

// Keys for the command line: text (a blank stays with the panel, which
// checks and presses with it), Enter, Escape and Backspace, and the
// command shortcuts.
bool forCommandLine(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Backspace: return true;
    case Qt::Key_Space: return false;
    default: break;
    }
    if (key.modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return key.modifiers() == Qt::ControlModifier && (key.key() == Qt::Key_Z || key.key() == Qt::Key_Y);
    return !key.text().isEmpty() && key.text().at(0).isPrint();
}

} // namespace

PanelKeys::PanelKeys(CommandLineDock& commandLine) : commandLine_(commandLine) {}

bool PanelKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto* widget = static_cast<const QWidget*>(watched);
    auto* key = static_cast<QKeyEvent*>(event);
    // Only the key's first stop: a key a text box leaves to its parents
    // (Enter after a value) stays in the panel.
    if (widget != widget->window()->focusWidget() || !withinPanelDock(widget) || takesText(widget) ||
        !forCommandLine(*key))
        return false;
    commandLine_.keyFromCanvas(key);
    return true;
}

} // namespace cad
