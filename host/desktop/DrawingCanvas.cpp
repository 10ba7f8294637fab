#include "host/desktop/DrawingCanvas.h"

#include "host/database/Curve.h"
#include "host/database/Database.h"
#include "host/desktop/CanvasGrips.h"
#include "host/desktop/CommandLineDock.h"
#include "host/desktop/Desktop.h"
#include "host/desktop/MainWindow.h"
#include "host/desktop/QtText.h"
#include "host/desktop/ScriptText.h"
#include "host/editor/ActiveViewport.h"
#include "host/editor/CommandLine.h"
#include "host/editor/CoordinateSystems.h"
#include "host/editor/Display.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/EntityPicker.h"
#include "host/editor/GripMove.h"
#include "host/editor/InputPointManager.h"
#include "host/editor/Jig.h"
#include "host/editor/OrthoMode.h"
#include "host/editor/PickedEntities.h"
#include "host/editor/ResultCode.h"
#include "host/editor/SystemVariables.h"
#include "host/graphics/BitmapCanvas.h"
#include "host/graphics/DisplayList.h"
#include "host/graphics/GiHitTester.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>

namespace cad {

namespace {

// A dark model space, as CAD users expect it.
constexpr std::uint32_t kBackground = RenderOptions::kWindowBackground;
// Pixels: the pick box and snap aperture (half sizes), the move that makes
// a press a drag, and the resting time before a hover.
constexpr int kPickBox = 4;
constexpr int kAperture = 8;
constexpr int kDragStart = 4;
constexpr int kRestMs = 400;
const QColor kCrosshair(230, 230, 230);
const QColor kSnapMarker(255, 200, 0);
// The highlight of picked entities: dashed in the selection colour.
constexpr std::uint32_t kHighlight = 0x6AA8FF;
// The cursor's tooltip: how far from the cursor, its margins.
constexpr int kTipOffset = 16;
constexpr int kTipMargin = 4;

using Asking = CommandLine::Asking;

RenderOptions windowOptions(int width, int height)
{
    RenderOptions o;
    o.width = width;
    o.height = height;
    o.background = kBackground;
    // One-pixel lines without anti-aliasing, as drawing windows show them.
    o.antialias = false;
    return o;
}

Asking asking()
{
    const CommandLine& line = CommandLine::instance();
    return line.isWaitingForInput() ? line.asking() : Asking::other;
}

int snapModes()
{
    TypedValue mode;
    return getVar(L"OSMODE", mode) == rt::normal ? mode.asInt() : 0;
}

void drawMarker(QPainter& p, const QPointF& c, OsnapMode mode)
{
    const double r = 6.0;
    switch (mode) {
    case OsnapMode::mid:
        p.drawPolygon(QPolygonF({c + QPointF(0, -r), c + QPointF(r, r), c + QPointF(-r, r)}));
        break;
    case OsnapMode::center:
        p.drawEllipse(c, r, r);
        break;
    case OsnapMode::quad:
        p.drawPolygon(QPolygonF({c + QPointF(0, -r), c + QPointF(r, 0), c + QPointF(0, r), c + QPointF(-r, 0)}));
        break;
    case OsnapMode::intersection:
    case OsnapMode::node:
        p.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
        p.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
        if (mode == OsnapMode::node)
            p.drawEllipse(c, r, r);
        break;
    case OsnapMode::perpendicular:
        p.drawLine(c + QPointF(-r, r), c + QPointF(r, r));
        p.drawLine(c + QPointF(-r, r), c + QPointF(-r, -r));
        p.drawLine(c + QPointF(-r, 0), c + QPointF(0, 0));
        p.drawLine(c + QPointF(0, 0), c + QPointF(0, r));
        break;
    case OsnapMode::near:
        p.drawPolygon(QPolygonF({c + QPointF(-r, -r), c + QPointF(r, -r), c + QPointF(-r, r), c + QPointF(r, r)}));
        break;
    default:
        p.drawRect(QRectF(c - QPointF(r, r), c + QPointF(r, r)));
        break;
    }
}

} // namespace

DrawingCanvas::DrawingCanvas(Desktop& desktop, QWidget* parent) : QWidget(parent), desktop_(desktop)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::BlankCursor);
    setMinimumSize(200, 150);
    setAttribute(Qt::WA_OpaquePaintEvent);
    rest_.setSingleShot(true);
    rest_.setInterval(kRestMs);
    connect(&rest_, &QTimer::timeout, this, [this] {
        if (cursorInside_ && !Jig::dragging() && CommandLine::instance().isWaitingForInput())
            desktop_.submitMove(L"hover " + pointTextAt(cursor_), false);
    });
}

DrawingCanvas::~DrawingCanvas() = default;

std::optional<CanvasGeometry> DrawingCanvas::geometry() const
{
    Document* doc = DocumentManager::instance().curDocument();
    if (!doc)
        return std::nullopt;
    return CanvasGeometry(doc->view(), width(), height());
}

std::optional<Point3d> DrawingCanvas::cursorPoint() const
{
    const auto g = geometry();
    if (!cursorInside_ || !g)
        return std::nullopt;
    return g->worldAt(cursor_.x(), cursor_.y());
}

std::wstring DrawingCanvas::pointTextAt(const QPoint& pixel) const
{
    const auto g = geometry();
    return g ? pointText(worldToUcs(g->worldAt(pixel.x(), pixel.y()))) : std::wstring();
}

void DrawingCanvas::setCursorPoint(const QPoint& pixel)
{
    cursor_ = pixel;
    cursorInside_ = true;
    placedByScript_ = true;
    update();
}

DisplayList* DrawingCanvas::listOf(Document* doc)
{
    // Lists of documents that have closed go (their databases said goodbye).
    const auto docs = DocumentManager::instance().documents();
    std::erase_if(lists_, [&](const auto& entry) { return std::find(docs.begin(), docs.end(), entry.first) == docs.end(); });
    if (!doc)
        return nullptr;
    auto& list = lists_[doc];
    if (!list || list->blockId() != doc->database()->currentSpaceId())
        list = std::make_unique<DisplayList>(doc->database(), doc->database()->currentSpaceId(),
                                             windowOptions(width(), height()));
    return list.get();
}

void DrawingCanvas::sync()
{
    Document* doc = DocumentManager::instance().curDocument();
    DisplayList* list = listOf(doc);
    const bool regenerated = list && list->regenerate() > 0;
    const bool baseChanged = regenerated || doc != shown_ || (doc && !(doc->view() == shownView_)) ||
                             base_.width() != width() || base_.height() != height();
    if (!baseChanged && renderedActivity_ == desktop_.activity())
        return;
    render(doc, baseChanged);
    renderedActivity_ = desktop_.activity();
    update();
}

void DrawingCanvas::render(Document* doc, bool baseChanged)
{
    const int w = std::max(width(), 1), h = std::max(height(), 1);
    const RenderOptions options = windowOptions(w, h);
    shown_ = doc;
    if (!doc) {
        frame_ = Bitmap(w, h, kBackground);
        return;
    }
    shownView_ = doc->view();
    const CanvasGeometry g(doc->view(), w, h);
    if (baseChanged) {
        if (base_.width() != w || base_.height() != h)
            base_ = Bitmap(w, h);
        BitmapCanvas canvas(base_);
        canvas.clear(kBackground);
        canvas.drawList(*lists_[doc], g.transform(), options);
    }
    frame_ = base_;
    BitmapCanvas canvas(frame_);
    if (const auto highlighted = highlightedIn(doc); !highlighted.empty()) {
        // Highlighted entities dashed in the selection colour over themselves.
        RenderOptions highlight = options;
        highlight.palette.assign(256, kHighlight);
        canvas.drawLive(highlighted, g.transform(), highlight, doc->database(), true);
    }
    if (Jig* jig = Jig::dragging(); jig && jig->entity())
        canvas.drawLive({jig->entity()}, g.transform(), options, doc->database(), false);
    // A grip dragged shows its entity as the drop would leave it, as MOVE
    // shows its selection moving.
    if (gripMove_)
        canvas.drawLive({gripMove_.get()}, g.transform(), options, doc->database(), false);
    std::vector<OverlayVector> vectors;
    for (const ScreenVector& v : screenVectors(doc))
        vectors.push_back({v.from, v.to, v.color, v.highlight});
    if (!vectors.empty())
        canvas.drawOverlay(vectors, g.transform(), options, doc->database());
}

// What the entities ask for themselves (Entity::highlight) and what the
// person picked for the running command.
std::vector<GiDrawable*> DrawingCanvas::highlightedIn(Document* doc) const
{
    std::vector<GiDrawable*> out;
    std::unordered_set<ObjectId> seen;
    const auto take = [&](ObjectId id) {
        auto* e = id.database() == doc->database() && !id.isErased() ? Entity::cast(id.object()) : nullptr;
        if (e && seen.insert(id).second)
            out.push_back(e);
    };
    for (ObjectId id : lists_.at(doc)->highlighted())
        take(id);
    for (ObjectId id : PickedEntities::instance().ids())
        take(id);
    for (ObjectId id : doc->pickFirst())
        take(id);
    return out;
}

void DrawingCanvas::paintEvent(QPaintEvent*)
{
    // A size the picture was not drawn for (docks restored or moved since
    // the last round): drawn anew now, or the old picture leaves a strip.
    if (frame_.width() != width() || frame_.height() != height())
        sync();
    QPainter p(this);
    if (frame_.isEmpty()) {
        p.fillRect(rect(), QColor(0x21, 0x28, 0x30));
        return;
    }
    const QImage image(reinterpret_cast<const uchar*>(frame_.pixels().data()), frame_.width(), frame_.height(),
                       frame_.width() * 4, QImage::Format_RGB32);
    p.drawImage(0, 0, image);
    if (selecting_) {
        // Window left to right (solid, blue), crossing right to left (dashed, green).
        const bool crossing = cursor_.x() < pressAt_.x();
        const QRect band = QRect(pressAt_, cursor_).normalized();
        p.fillRect(band, crossing ? QColor(80, 200, 80, 50) : QColor(80, 120, 255, 50));
        p.setPen(QPen(crossing ? QColor(80, 220, 80) : QColor(110, 150, 255), 1,
                      crossing ? Qt::DashLine : Qt::SolidLine));
        p.drawRect(band);
    }
    paintRubberBand(p);
    paintGrips(p);
    paintCursor(p);
    paintTooltip(p);
}

Point3d DrawingCanvas::pointerPoint(const QPoint& at) const
{
    if (snap_)
        return snap_->point;
    const auto g = geometry();
    const Point3d world = g ? g->worldAt(at.x(), at.y()) : Point3d();
    // ORTHOMODE holds the pointer to the axes through a prompt's base point.
    const auto& band = CommandLine::instance().rubberBand();
    if (band && !band->rectangle && asking() == Asking::point)
        return OrthoMode::constrain(band->base, world);
    return world;
}

QPoint DrawingCanvas::aimedAt() const
{
    const auto g = geometry();
    if (!g)
        return cursor_;
    const Point2d at = g->pixelOf(pointerPoint(cursor_));
    return QPoint(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)));
}

// From the point prompt's base point to where a click would answer.
void DrawingCanvas::paintRubberBand(QPainter& p) const
{
    const auto& band = CommandLine::instance().rubberBand();
    const auto g = geometry();
    if (!cursorInside_ || !band || !g || asking() != Asking::point)
        return;
    const Point2d base = g->pixelOf(band->base);
    const QPointF from(base.x, base.y), to = QPointF(aimedAt()) + QPointF(0.5, 0.5);
    p.setPen(QPen(kCrosshair, 1));
    p.setBrush(Qt::NoBrush);
    if (band->rectangle)
        p.drawRect(QRectF(from, to).normalized());
    else
        p.drawLine(from, to);
}

// The pick-first selection's grips between commands, the one dragged hot.
void DrawingCanvas::paintGrips(QPainter& p) const
{
    Document* doc = DocumentManager::instance().curDocument();
    const auto g = geometry();
    if (!doc || !g || doc->pickFirst().empty() || asking() != Asking::command)
        return;
    CanvasGrips::paint(p, *g, CanvasGrips::of(*doc), hotGrip_,
                       gripMove_ ? std::optional<Point3d>(gripTarget()) : std::nullopt);
}

bool DrawingCanvas::gripDragged() const { return hotGrip_ && (cursor_ - pressAt_).manhattanLength() > kDragStart; }

// Where the grip dragged goes: the cursor, held to the axes through the
// grip while ORTHOMODE is on.
Point3d DrawingCanvas::gripTarget() const
{
    const auto g = geometry();
    if (!hotGrip_ || !g)
        return Point3d();
    return OrthoMode::constrain(hotGrip_->point, g->worldAt(cursor_.x(), cursor_.y()));
}

// The point monitors' text for where the cursor rests, in a bubble beside
// it; it goes as soon as the cursor moves on.
void DrawingCanvas::paintTooltip(QPainter& p) const
{
    Document* doc = DocumentManager::instance().curDocument();
    const auto g = geometry();
    if (!cursorInside_ || !doc || !g)
        return;
    const InputPointManager& monitors = doc->inputPointManager();
    const QString text = qtText(monitors.tooltip()).trimmed();
    const Point2d at = g->pixelOf(monitors.tooltipPoint());
    if (text.isEmpty() || std::abs(at.x - cursor_.x()) > 1.5 || std::abs(at.y - cursor_.y()) > 1.5)
        return;
    const QRect textRect = p.fontMetrics().boundingRect(QRect(0, 0, width(), height()), Qt::AlignLeft, text);
    QRect bubble(cursor_ + QPoint(kTipOffset, kTipOffset),
                 textRect.size() + QSize(2 * kTipMargin, 2 * kTipMargin));
    // Kept inside the window: left of or above the cursor near the edges.
    if (bubble.right() >= width())
        bubble.moveRight(cursor_.x() - kTipOffset);
    if (bubble.bottom() >= height())
        bubble.moveBottom(cursor_.y() - kTipOffset);
    p.setPen(palette().color(QPalette::ToolTipText));
    p.setBrush(palette().color(QPalette::ToolTipBase));
    p.drawRect(bubble);
    p.drawText(bubble.adjusted(kTipMargin, kTipMargin, -kTipMargin, -kTipMargin), Qt::AlignLeft, text);
}

void DrawingCanvas::paintCursor(QPainter& p) const
{
    if (!cursorInside_)
        return;
    const Asking a = asking();
    p.setPen(QPen(kCrosshair, 1));
    const QPointF c(cursor_.x() + 0.5, cursor_.y() + 0.5);
    if (a != Asking::entity && a != Asking::selection) {
        p.drawLine(QPointF(0, c.y()), QPointF(width(), c.y()));
        p.drawLine(QPointF(c.x(), 0), QPointF(c.x(), height()));
    }
    if (a != Asking::point)
        p.drawRect(QRectF(c - QPointF(kPickBox, kPickBox), c + QPointF(kPickBox, kPickBox)));
    if (snap_) {
        if (const auto g = geometry()) {
            const Point2d at = g->pixelOf(snap_->point);
            p.setPen(QPen(kSnapMarker, 2));
            p.setBrush(Qt::NoBrush);
            drawMarker(p, QPointF(at.x, at.y), snap_->mode);
        }
    }
}

void DrawingCanvas::resizeEvent(QResizeEvent*)
{
    // Drawn anew at the next round of events.
    renderedActivity_ = ~0u;
}

void DrawingCanvas::updateSnap()
{
    snap_.reset();
    Document* doc = DocumentManager::instance().curDocument();
    const auto g = geometry();
    if (!doc || !g || asking() != Asking::point || !lists_.count(doc))
        return;
    const OsnapFinder finder(*doc, snapModes());
    if (!finder.isActive())
        return;
    const Point2d at(cursor_.x(), cursor_.y());
    snap_ = finder.find(*g, at.x, at.y, kAperture, lists_[doc]->near(g->transform(), at, kAperture));
}

void DrawingCanvas::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    if (event->button() == Qt::LeftButton) {
        pressAt_ = event->position().toPoint();
        selecting_ = false;
        hotGrip_.reset();
        gripMove_.reset();
        Document* doc = DocumentManager::instance().curDocument();
        const auto g = geometry();
        if (doc && g && asking() == Asking::command && !doc->pickFirst().empty())
            hotGrip_ = CanvasGrips::at(CanvasGrips::of(*doc), *g, pressAt_);
    } else if (event->button() == Qt::MiddleButton) {
        panning_ = true;
        panFrom_ = event->position().toPoint();
    }
}

void DrawingCanvas::mouseMoveEvent(QMouseEvent* event)
{
    cursor_ = event->position().toPoint();
    cursorInside_ = true;
    placedByScript_ = false;
    if (panning_) {
        const auto g = geometry();
        Document* doc = DocumentManager::instance().curDocument();
        if (g && doc) {
            const ViewState view = g->panned(panFrom_.x(), panFrom_.y(), cursor_.x(), cursor_.y());
            panFrom_ = cursor_;
            desktop_.post([doc, view] {
                const auto docs = DocumentManager::instance().documents();
                if (std::find(docs.begin(), docs.end(), doc) != docs.end())
                    ActiveViewport::setView(*doc, view);
            });
        }
    }
    const Asking a = asking();
    if ((event->buttons() & Qt::LeftButton) && !hotGrip_ && (a == Asking::selection || a == Asking::command) &&
        (cursor_ - pressAt_).manhattanLength() > kDragStart)
        selecting_ = true;
    updateSnap();
    // The grip's entity is drawn anew where the drag leaves it, while the
    // drag moves it.
    if (hotGrip_) {
        gripMove_ = gripDragged() ? CanvasGrips::moved(*hotGrip_, gripTarget()) : nullptr;
        renderedActivity_ = ~0u;
    }
    if (Jig::dragging() && CommandLine::instance().isWaitingForInput())
        desktop_.submitMove(L"hover " + pointText(worldToUcs(pointerPoint(cursor_))), true);
    else
        rest_.start();
    update();
}

void DrawingCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::MiddleButton) {
        panning_ = false;
        return;
    }
    if (event->button() == Qt::RightButton) {
        if (CommandLine::instance().isWaitingForInput())
            desktop_.submit(L"rclick " + pointTextAt(at));
        return;
    }
    if (event->button() != Qt::LeftButton || std::exchange(doubleClicked_, false))
        return;
    // The snap where the button went up, whether or not a move came first.
    cursor_ = at;
    updateSnap();
    if (gripDragged()) {
        dropGrip();
        return;
    }
    // A grip pressed and let go where it was is a click like any other: on
    // the spot of the last pick it goes on to what lies under it.
    hotGrip_.reset();
    gripMove_.reset();
    if (selecting_) {
        selecting_ = false;
        selectWindow(pressAt_, at);
        update();
        return;
    }
    click(at);
}

// A grip dragged away from where it was pressed is the GRIP command's edit,
// where the drag moves its entity; where it moves nothing, the command line
// says so, as GRIP does.
void DrawingCanvas::dropGrip()
{
    const Point3d target = gripTarget();
    const bool moves = CanvasGrips::moved(*hotGrip_, target) != nullptr;
    const auto grip = std::exchange(hotGrip_, std::nullopt);
    // The drag's picture goes.
    gripMove_.reset();
    renderedActivity_ = ~0u;
    update();
    if (!CommandLine::instance().isWaitingForInput())
        return;
    if (!moves) {
        desktop_.post([] { CommandLine::instance().print(L"\n" + std::wstring(GripMove::kCannotMove) + L"\n"); });
        return;
    }
    const Point3d from = worldToUcs(grip->point), to = worldToUcs(target);
    desktop_.submit(L"grip #" + grip->entity.handle().toString() + L" " + std::to_wstring(grip->index) + L" " +
                    pointText(Point3d(to.x - from.x, to.y - from.y, 0)));
}

void DrawingCanvas::click(const QPoint& at)
{
    if (!CommandLine::instance().isWaitingForInput())
        return;
    switch (asking()) {
    case Asking::command:
        // Between commands a pick selects for the next command (pick-first).
        if (!entityUnder(at).isNull())
            desktop_.submitPicked(L"pickfirst " + pickAnswer(at));
        else
            forgetPick();
        break;
    case Asking::point:
        forgetPick();
        desktop_.submitPicked(pointText(worldToUcs(pointerPoint(at))));
        break;
    case Asking::entity:
    case Asking::selection: desktop_.submitPicked(pickAnswer(at)); break;
    default: break;
    }
}

void DrawingCanvas::selectWindow(const QPoint& from, const QPoint& to)
{
    const Asking a = asking();
    if (a != Asking::selection && a != Asking::command)
        return;
    forgetPick();
    const std::wstring kind = to.x() >= from.x() ? L"w " : L"c ";
    desktop_.submitPicked((a == Asking::command ? L"pickfirst " + kind : kind) + pointTextAt(from) + L" " +
                          pointTextAt(to));
}

ObjectId DrawingCanvas::entityUnder(const QPoint& at) const
{
    const ObjectIdArray under = entitiesUnder(at);
    return under.empty() ? ObjectId() : under.front();
}

ObjectIdArray DrawingCanvas::entitiesUnder(const QPoint& at) const
{
    ObjectIdArray found;
    Document* doc = DocumentManager::instance().curDocument();
    const auto g = geometry();
    const auto it = lists_.find(doc);
    if (!doc || !g || it == lists_.end())
        return found;
    const Point2d pixel(at.x(), at.y());
    const Point3d world = g->worldAt(at.x(), at.y());
    const ObjectIdArray near = it->second->near(g->transform(), pixel, kPickBox);
    for (ObjectId id : near) {
        const auto* e = Entity::cast(id.object());
        if (e && GiHitTester::hitsPoint(e, world, g->unitsOf(kPickBox), doc->view().worldToDisplay()))
            found.push_back(id);
    }
    // As the host's own pick: a symbol the point is inside comes first.
    const ObjectIdArray drawingOrder(near.rbegin(), near.rend());
    return EntityPicker::symbolsFirst(found, drawingOrder, world, doc->view());
}

std::wstring DrawingCanvas::pickAnswer(const QPoint& at)
{
    Document* doc = DocumentManager::instance().curDocument();
    const auto g = geometry();
    if (!doc || !g)
        return pointTextAt(at);
    const ObjectIdArray under = entitiesUnder(at);
    if (goesOn(doc, at, under))
        return nextPick(under);
    // The host's pick box is smaller than the window's: where the host's
    // own pick finds nothing, the answer is a point on the entity under
    // the cursor, or its handle.
    const Point3d world = g->worldAt(at.x(), at.y());
    const ObjectId id = entityUnder(at);
    Point3d answer = world;
    const auto* curve = Curve::cast(id.object());
    if (EntityPicker(*doc).pick(world).empty() && !id.isNull() &&
        !(curve && curve->getClosestPointTo(world, answer) == Status::ok)) {
        lastPick_ = PickCycle{doc, at, asking(), under, id};
        return L"#" + id.handle().toString();
    }
    const ObjectIdArray taken = EntityPicker(*doc).pick(answer);
    lastPick_ = PickCycle{doc, at, asking(), under, taken.empty() ? id : taken.front()};
    return pointText(worldToUcs(answer));
}

bool DrawingCanvas::goesOn(const Document* doc, const QPoint& at, const ObjectIdArray& under) const
{
    return lastPick_ && lastPick_->document == doc && lastPick_->asking == asking() &&
           (at - lastPick_->at).manhattanLength() <= kPickBox && lastPick_->under == under && under.size() > 1;
}

std::wstring DrawingCanvas::nextPick(const ObjectIdArray& under)
{
    // From the one taken last to the next under the spot, round again
    // after the last.
    const auto last = std::find(under.begin(), under.end(), lastPick_->picked);
    const ObjectId previous = std::exchange(
        lastPick_->picked, last == under.end() || last + 1 == under.end() ? under.front() : *(last + 1));
    const std::wstring next = L"#" + lastPick_->picked.handle().toString();
    // An entity prompt took the last one and asks anew; a selection gives
    // the last one up for the next.
    if (asking() == Asking::entity || previous.isNull())
        return next;
    return next + L" instead of #" + previous.handle().toString();
}

void DrawingCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Between commands a double click opens the entity's editor; within a
    // prompt it is one more click.
    if (asking() == Asking::command) {
        const ObjectId id = entityUnder(event->position().toPoint());
        if (!id.isNull())
            desktop_.submit(L"dblclick #" + id.handle().toString());
        // The button going up ends the double click: no pick of its own.
        doubleClicked_ = true;
        hotGrip_.reset();
        gripMove_.reset();
        return;
    }
    mousePressEvent(event);
}

void DrawingCanvas::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta != 0 && CommandLine::instance().isWaitingForInput())
        desktop_.submit(L"wheel " + std::to_wstring(delta) + L" " + pointTextAt(event->position().toPoint()));
}

void DrawingCanvas::keyPressEvent(QKeyEvent* event)
{
    // Shift+Space picks again where the last pick was: the next entity
    // under it.
    const Asking a = asking();
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::ShiftModifier && lastPick_ &&
        (a == Asking::entity || a == Asking::selection || a == Asking::command)) {
        click(lastPick_->at);
        return;
    }
    desktop_.window().commandLine().keyFromCanvas(event);
}

void DrawingCanvas::leaveEvent(QEvent*)
{
    // The pointer a script placed stays where the script rests it, whatever
    // the window system's pointer does (a dialog opening under it).
    if (placedByScript_)
        return;
    cursorInside_ = false;
    snap_.reset();
    rest_.stop();
    update();
}

} // namespace cad
