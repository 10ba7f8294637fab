#pragma once

#include "host/ui/CellCanvas.h"

#include <QtGui/QColor>

class QPainter;
class QWidget;

namespace cad {

// Draws what the model drew into a cell canvas (a grid cell, a dialog's own
// painting) with the desktop's style, so grids and dialogs look alike.
class CanvasPainter {
public:
    // How texts and the default fill look where the canvas leaves them open.
    struct Look {
        QColor zeroFill;     // the fill of colour 0 (the model's "default")
        int textAlignment;   // Qt alignment flags
        int textMargin;      // pixels left free either side of a text
    };

    CanvasPainter(QPainter& painter, const QWidget& styleSource) : painter_(painter), style_(styleSource) {}

    void paint(const CellCanvas& canvas, const Look& look);
    static QColor colorOf(ColorRef c);

private:
    void checkBox(const QRect& at, int state);
    void pushButton(const QRect& at);
    void sizeGrip(const QRect& at);

    QPainter& painter_;
    const QWidget& style_;
};

} // namespace cad
