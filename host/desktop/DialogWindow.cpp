#include "host/desktop/DialogWindow.h"

#include "host/desktop/Desktop.h"
#include "host/desktop/DialogPanel.h"
#include "host/desktop/MainWindow.h"
#include "host/desktop/QtText.h"
#include "host/ui/Dialog.h"
#include "host/ui/MinMaxInfo.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QPlainTextEdit>

namespace cad {

DialogWindow::DialogWindow(Desktop& desktop, Dialog& dialog, bool modal)
    : QDialog(&desktop.window()), desktop_(desktop), dialog_(dialog)
{
    setModal(modal);
    setObjectName(QStringLiteral("dialog%1").arg(dialog.resourceId()));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    panel_ = new DialogPanel(desktop, dialog, dialog, this);
}

DialogWindow::~DialogWindow() = default;

void DialogWindow::refresh()
{
    const QString caption = qtText(dialog_.caption());
    if (windowTitle() != caption)
        setWindowTitle(caption);
    applyTrackSizes();
    const UiRect client = dialog_.clientRect();
    const QSize size(std::max(client.width(), 1), std::max(client.height(), 1));
    if (panel_->size() != size) {
        panel_->resize(size);
        resize(size);
    }
    panel_->refresh();
    const bool shown = dialog_.isOpen() && dialog_.isVisible() && !dialog_.isEnded();
    if (isVisible() != shown)
        setVisible(shown);
}

// The frame can be dragged within the sizes the dialog allows (its
// onGetMinMaxInfo), which are whole windows: the model's frame is taken off.
void DialogWindow::applyTrackSizes()
{
    const MinMaxInfo info = dialog_.minMaxInfo();
    const UiRect window = dialog_.windowRect();
    const UiRect client = dialog_.clientRect();
    const int frameW = window.width() - client.width();
    const int frameH = window.height() - client.height();
    const QSize least(std::max(info.minTrackSize.width - frameW, 1), std::max(info.minTrackSize.height - frameH, 1));
    setMinimumSize(least);
    setMaximumSize(std::max(info.maxTrackSize.width - frameW, least.width()),
                   std::max(info.maxTrackSize.height - frameH, least.height()));
}

// A drag of the frame is the person's input, carried out (and recorded) as
// a script's resize; the model lays the controls out and refresh follows.
void DialogWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const UiRect client = dialog_.clientRect();
    if (event->size() == QSize(client.width(), client.height()))
        return; // the model's own size, set by refresh
    desktop_.act(dialog_, L"resize " + std::to_wstring(event->size().width()) + L"," +
                              std::to_wstring(event->size().height()));
}

void DialogWindow::keyPressEvent(QKeyEvent* event)
{
    // Lists, trees, grids and multi-line edits keep Return for themselves.
    const QWidget* focus = focusWidget();
    const bool ownsReturn = qobject_cast<const QAbstractScrollArea*>(focus) != nullptr;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!ownsReturn)
            desktop_.act(dialog_, L"key Return");
        return;
    case Qt::Key_Escape: desktop_.act(dialog_, L"key Escape"); return;
    default: QDialog::keyPressEvent(event);
    }
}

void DialogWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    desktop_.act(dialog_, L"key Escape");
}

} // namespace cad
