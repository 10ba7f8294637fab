/*
 * Shows a graphics device's picture in a plain widget and turns the mouse into text commands for
 * the control. The view owns the picture and the canvas only refers to it, so refreshState
 * replaces the image in place and asks for a repaint. Mouse events travel the other way: the
 * canvas builds one string, and the view splits it into the verb and its argument for act.
 */
#include "host/desktop/PreviewView.h"

#include "host/desktop/QtText.h"
#include "host/graphics/Bitmap.h"
#include "host/graphics/gs/GsDevice.h"
#include "host/ui/PreviewStatic.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

namespace cad {

namespace {

QRect previewRect(const UiRect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

// Paints the picture, with the control's caption under it; reports the
// mouse in the control's pixels.
class PreviewCanvas : public QWidget {
public:
    PreviewCanvas(QWidget* parent, const PreviewStatic& preview, const QImage& picture,
                  std::function<void(const std::wstring&)> mouse)
        : QWidget(parent), preview_(preview), picture_(picture), mouse_(std::move(mouse))
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Order matters here: the ground, the black picture area, the picture, the caption, and
        // the frame last so that nothing covers it. Without a caption the ground is black too, so
        // no window colour shows round the picture.
        QPainter p(this);
        const UiRect whole{0, 0, width(), height()};
        const QString caption = qtText(preview_.text());
        p.fillRect(rect(), caption.isEmpty() ? QColor(Qt::black) : palette().color(QPalette::Window));
        const QRect place = previewRect(preview_.pictureArea(whole, picture_.width(), picture_.height()));
        p.fillRect(place, Qt::black);
        if (!picture_.isNull())
            p.drawImage(place, picture_);
        if (!caption.isEmpty()) {
            const QRect band = previewRect(preview_.captionArea(whole));
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(band, Qt::AlignCenter, fontMetrics().elidedText(caption, Qt::ElideRight, band.width()));
        }
        p.setPen(QColor(160, 160, 160));
        // An outline of one pixel is drawn along the right and bottom edges of its rectangle, so
        // without the reduction by one those two sides would fall outside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            mouse_(L"click " + at(e));
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            mouse_(L"dblclick " + at(e));
    }
    void wheelEvent(QWheelEvent* e) override { mouse_(L"wheel " + std::to_wstring(e->angleDelta().y())); }

private:
    static std::wstring at(QMouseEvent* e)
    {
        const QPoint p = e->position().toPoint();
        return std::to_wstring(p.x()) + L"," + std::to_wstring(p.y());
    }

    // Both references belong to others, the control and the view, and must stay valid for as long
    // as the canvas can paint.
    const PreviewStatic& preview_;
    const QImage& picture_;
    std::function<void(const std::wstring&)> mouse_;
};

} // namespace

PreviewView::PreviewView(Control& control, QWidget* parent, Act act) : ControlView(control, std::move(act))
{
    canvas_ = new PreviewCanvas(parent, static_cast<PreviewStatic&>(control), picture_, [this](const std::wstring& what) {
        // Split at the first blank: "click 12,34" becomes act("click", "12,34").
        const auto blank = what.find(L' ');
        this->act(what.substr(0, blank), what.substr(blank + 1));
    });
}

QWidget* PreviewView::widget() const { return canvas_; }

void PreviewView::refreshState()
{
    auto& preview = static_cast<PreviewStatic&>(control());
    const QString caption = qtText(preview.text());
    if (canvas_->accessibleName() != caption) {
        canvas_->setAccessibleName(caption);
        canvas_->update();
    }
    GsDevice* device = preview.device();
    if (!device)
        return;
    // The window's first paint, as the system's preview expects it.
    if (!painted_ && preview.isVisible()) {
        preview.onPaint();
        painted_ = true;
    }
    const Bitmap& b = device->bitmap();
    if (b.isEmpty())
        return;
    // Wraps the device's pixels without copying them, which makes the comparison cheap to set up;
    // the copy below is needed because the device may draw into that memory again.
    const QImage now(reinterpret_cast<const uchar*>(b.pixels().data()), b.width(), b.height(), b.width() * 4,
                     QImage::Format_RGB32);
    if (now != picture_) {
        picture_ = now.copy();
        canvas_->update();
    }
}

} // namespace cad
