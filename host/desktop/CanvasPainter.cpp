/*
 * Replays the items of a cell canvas through a QPainter in their stored order, so later items
 * cover earlier ones. Fills, texts, dotted lines and pictures are painted directly, while push
 * buttons, check boxes and size grips go to the style of the widget given at construction. A pen
 * set for one item stays on the painter, so texts and lines each set their own first.
 */
#include "host/desktop/CanvasPainter.h"

#include "host/desktop/QtText.h"
#include "host/ui/Image.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QWidget>

namespace cad {

QColor CanvasPainter::colorOf(ColorRef c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }

void CanvasPainter::paint(const CellCanvas& canvas, const Look& look)
{
    for (const CellCanvas::Item& op : canvas.items()) {
        const QRect at(op.rect.left, op.rect.top, op.rect.width(), op.rect.height());
        switch (op.op) {
        case CellCanvas::Op::fill:
            // Colour 0 gives way to the look's fill only if that is a valid colour; otherwise it
            // is painted as the colour value it is.
            painter_.fillRect(at, op.color == 0 && look.zeroFill.isValid() ? look.zeroFill : colorOf(op.color));
            break;
        case CellCanvas::Op::text:
            painter_.setPen(colorOf(op.color));
            painter_.drawText(at.adjusted(look.textMargin, 0, -look.textMargin, 0), look.textAlignment,
                              qtText(op.text));
            break;
        case CellCanvas::Op::pushButton: pushButton(at); break;
        case CellCanvas::Op::checkBox: checkBox(at, op.state); break;
        case CellCanvas::Op::sizeGrip: sizeGrip(at); break;
        case CellCanvas::Op::dottedLine:
            painter_.setPen(QPen(colorOf(op.color), 1, Qt::DotLine));
            // The end point is itself drawn, hence the minus one: left 10 and width 5 cover pixels
            // 10 to 14.
            painter_.drawLine(at.left(), at.top(), at.left() + at.width() - 1, at.top());
            break;
        case CellCanvas::Op::image:
            if (op.picture) {
                // Saving and restoring confines the clip to this picture; otherwise it would cut
                // off the items that follow.
                painter_.save();
                painter_.setClipRect(QRect(op.clip.left, op.clip.top, op.clip.width(), op.clip.height()));
                // The QImage wraps the picture's bytes without copying them, so they must stay
                // alive during the draw. Rows are four bytes a pixel with no padding.
                painter_.drawImage(at, QImage(op.picture->rgba().data(), op.picture->width(), op.picture->height(),
                                              op.picture->width() * 4, QImage::Format_RGBA8888));
                painter_.restore();
            }
            break;
        }
    }
}

void CanvasPainter::pushButton(const QRect& at)
{
    QStyleOptionButton button;
    button.rect = at.adjusted(1, 1, -1, -1);
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    style_.style()->drawControl(QStyle::CE_PushButton, &button, &painter_, &style_);
}

void CanvasPainter::checkBox(const QRect& at, int state)
{
    QStyleOptionButton box;
    // A 13 pixel square, 2 pixels in from the left and centred in height: around a centre y of 20
    // it covers 14 to 26.
    box.rect = QRect(at.left() + 2, at.center().y() - 6, 13, 13);
    box.state = QStyle::State_Enabled |
                (state == 1 ? QStyle::State_On : state == 2 ? QStyle::State_NoChange : QStyle::State_Off);
    style_.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter_, &style_);
}

void CanvasPainter::sizeGrip(const QRect& at)
{
    QStyleOptionSizeGrip grip;
    grip.rect = at;
    grip.corner = Qt::BottomRightCorner;
    style_.style()->drawControl(QStyle::CE_SizeGrip, &grip, &painter_, &style_);
}

} // namespace cad
