#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <QtCore/QPoint>

#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace cad {

class CanvasGeometry;
class Document;
class Entity;

// The grips of the pick-first selection in the drawing window: each
// selected entity's grip points (getGripPoints) as small squares; the one
// being dragged is drawn hot with a line to where it goes.
class CanvasGrips {
public:
    struct Grip {
        ObjectId entity;
        int index = 0;
        Point3d point; // world
    };

    // The grips of the document's pick-first entities.
    static std::vector<Grip> of(Document& doc);
    // The grip whose square holds the pixel.
    static std::optional<Grip> at(const std::vector<Grip>& grips, const CanvasGeometry& g, const QPoint& pixel);
    // A copy of the grip's entity with the grip moved to the world point
    // target, outside the database (null when the entity cannot be copied
    // or the grip moves nothing: GripMove): what the drag would make of it.
    static std::unique_ptr<Entity> moved(const Grip& grip, const Point3d& target);
    // hot: the grip pressed; target: the world point it is dragged to,
    // none while the drag would move nothing.
    static void paint(QPainter& painter, const CanvasGeometry& g, const std::vector<Grip>& grips,
                      const std::optional<Grip>& hot, const std::optional<Point3d>& target);
};

} // namespace cad
