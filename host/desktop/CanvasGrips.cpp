/*
 * Collects the grips of the selected entities, finds the one under a pixel, previews a drag and
 * paints the squares. A grip is a snapshot of entity id, index and world point, so the list has to
 * be gathered again once an entity changes. The index is the position in what getGripPoints
 * returned, and moved passes it on with the offset from the recorded point. Hit testing and
 * painting both place grips through gripPixel, so they agree.
 */
#include "host/desktop/CanvasGrips.h"

#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/desktop/CanvasGeometry.h"
#include "host/editor/Document.h"
#include "host/editor/GripMove.h"

#include <QtGui/QPainter>

#include <cmath>

namespace cad {

namespace {

// Half the side of a grip's square, in pixels.
constexpr double kGripHalf = 4.0;
const QColor kGripColor(0, 120, 255);
const QColor kHotGripColor(255, 40, 40);

QPointF gripPixel(const CanvasGeometry& g, const Point3d& world)
{
    const Point2d p = g.pixelOf(world);
    return QPointF(p.x, p.y);
}

} // namespace

std::vector<CanvasGrips::Grip> CanvasGrips::of(Document& doc)
{
    std::vector<Grip> grips;
    for (const ObjectId& id : doc.pickFirst()) {
        Entity* entity = nullptr;
        // Entities that are erased or cannot be opened are passed over, and the rest of the
        // selection still gets its grips.
        if (id.isErased() || openObject(entity, id, OpenMode::forRead) != Status::ok)
            continue;
        Point3dArray points;
        if (entity->getGripPoints(points) == Status::ok)
            for (std::size_t i = 0; i < points.size(); ++i)
                grips.push_back({id, static_cast<int>(i), points[i]});
        entity->close();
    }
    return grips;
}

std::optional<CanvasGrips::Grip> CanvasGrips::at(const std::vector<Grip>& grips, const CanvasGeometry& g,
                                                 const QPoint& pixel)
{
    // The last one wins where grips overlap, as the entity drawn last.
    for (auto it = grips.rbegin(); it != grips.rend(); ++it) {
        const QPointF p = gripPixel(g, it->point);
        // Reaches one pixel beyond the half side on each side: a grip at x = 100 answers from 95
        // to 105.
        if (std::abs(p.x() - pixel.x()) <= kGripHalf + 1 && std::abs(p.y() - pixel.y()) <= kGripHalf + 1)
            return *it;
    }
    return std::nullopt;
}

std::unique_ptr<Entity> CanvasGrips::moved(const Grip& grip, const Point3d& target)
{
    return GripMove::copy(grip.entity, grip.index, target - grip.point);
}

void CanvasGrips::paint(QPainter& painter, const CanvasGeometry& g, const std::vector<Grip>& grips,
                        const std::optional<Grip>& hot, const std::optional<Point3d>& target)
{
    painter.setPen(QPen(Qt::white, 1));
    const QPointF half(kGripHalf, kGripHalf);
    for (const Grip& grip : grips) {
        // Matched by entity and index, not by point, so a different grip at the same place keeps
        // the ordinary colour.
        const bool isHot = hot && hot->entity == grip.entity && hot->index == grip.index;
        const QPointF c = gripPixel(g, grip.point);
        painter.setBrush(isHot ? kHotGripColor : kGripColor);
        painter.drawRect(QRectF(c - half, c + half));
    }
    if (hot && target) {
        painter.setPen(QPen(kHotGripColor, 1, Qt::DashLine));
        painter.drawLine(gripPixel(g, hot->point), gripPixel(g, *target));
    }
}

} // namespace cad
