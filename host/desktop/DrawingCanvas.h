#pragma once

#include "host/desktop/CanvasGeometry.h"
#include "host/desktop/CanvasGrips.h"
#include "host/desktop/OsnapFinder.h"
#include "host/editor/CommandLine.h"
#include "host/graphics/Bitmap.h"

#include <QtCore/QPoint>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace cad {

class Desktop;
class DisplayList;
class Document;
class Entity;
class GiDrawable;

// The drawing window: the current document's view as the host's renderer
// draws it from the document's display list, on a dark background, with
// what lies over it (what a jig drags, highlighted entities and those
// picked for the running command dashed, the temporary vectors), and the
// cursor (crosshair, pick box, snap marker, the rubber band from a point
// prompt's base point, the selection window being dragged, the point
// monitors' tooltip). Mouse and keys become the command line's input: a
// click a point or a pick, a drag a window (left to right) or crossing
// (right to left) selection, the wheel a zoom, a right click Enter, a
// double click on an entity its editor; the middle button pans.
class DrawingCanvas : public QWidget {
public:
    explicit DrawingCanvas(Desktop& desktop, QWidget* parent = nullptr);
    ~DrawingCanvas() override;

    // Shows the current document as the host left it.
    void sync();
    // The world point under a pixel, in the current user coordinates, as a
    // script writes points.
    std::wstring pointTextAt(const QPoint& pixel) const;
    // Where the cursor is (a script's hover moves it for screenshots; the
    // mouse moving moves it again).
    void setCursorPoint(const QPoint& pixel);
    std::optional<CanvasGeometry> geometry() const;
    // The world point under the pointer, none while it is outside.
    std::optional<Point3d> cursorPoint() const;
    // The person did something else than pick again on the spot of the
    // last pick (typed, pressed Esc, chose a command, clicked elsewhere):
    // the next pick starts again from what comes first under the cursor.
    void forgetPick() { lastPick_.reset(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    DisplayList* listOf(Document* doc);
    void render(Document* doc, bool baseChanged);
    void click(const QPoint& at);
    void selectWindow(const QPoint& from, const QPoint& to);
    // The answer for a pick at a pixel: the point when the host's own pick
    // finds something there, else a point on (or the handle of) the entity
    // the cursor is over; a pick again on the spot of the last one, the
    // next entity under it.
    std::wstring pickAnswer(const QPoint& at);
    // Whether a pick at the pixel goes on from the last pick: on its spot,
    // at the same kind of prompt, over the same entities, with nothing
    // done since (forgetPick).
    bool goesOn(const Document* doc, const QPoint& at, const ObjectIdArray& under) const;
    // The next entity under the spot of the last pick, in place of the one
    // the last pick took ("#NEXT instead of #LAST" where a selection holds
    // it).
    std::wstring nextPick(const ObjectIdArray& under);
    // The entities under the pick box, the one drawn last first.
    ObjectIdArray entitiesUnder(const QPoint& at) const;
    ObjectId entityUnder(const QPoint& at) const;
    void dropGrip();
    // A grip is pressed and the pointer has moved far enough to drag it.
    bool gripDragged() const;
    Point3d gripTarget() const;
    void paintGrips(QPainter& painter) const;
    void updateSnap();
    std::vector<GiDrawable*> highlightedIn(Document* doc) const;
    // The point (world) a click at the pixel answers a point prompt with:
    // the snap point, else the pixel's point, held to the axes through the
    // prompt's base point while ORTHOMODE is on.
    Point3d pointerPoint(const QPoint& at) const;
    QPoint aimedAt() const;
    void paintRubberBand(QPainter& painter) const;
    void paintCursor(QPainter& painter) const;
    void paintTooltip(QPainter& painter) const;

    Desktop& desktop_;
    std::map<Document*, std::unique_ptr<DisplayList>> lists_;
    Document* shown_ = nullptr;
    ViewState shownView_;
    Bitmap base_;  // the display list's picture
    Bitmap frame_; // with what lies over it
    unsigned renderedActivity_ = ~0u;
    QPoint cursor_;
    bool cursorInside_ = false;
    bool placedByScript_ = false; // by a script's hover, not the mouse
    QPoint pressAt_;
    bool selecting_ = false;
    bool panning_ = false;
    QPoint panFrom_;
    std::optional<OsnapFinder::Hit> snap_;
    // The last pick, which a pick on the same spot (or Shift+Space) cycles
    // from: where and at what prompt it was, what lay under it, and what it
    // took.
    struct PickCycle {
        Document* document = nullptr;
        QPoint at;
        CommandLine::Asking asking = CommandLine::Asking::other;
        ObjectIdArray under;
        ObjectId picked;
    };
    std::optional<PickCycle> lastPick_;
    std::optional<CanvasGrips::Grip> hotGrip_; // the grip being dragged
    // Its entity as the drop would leave it; none while the drag moves
    // nothing (an axis grid's corners mark places and move nothing).
    std::unique_ptr<Entity> gripMove_;
    bool doubleClicked_ = false;              // until the button goes up
    QTimer rest_; // the pointer resting: a hover for the point monitors
};

} // namespace cad
