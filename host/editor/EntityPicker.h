#pragma once

#include "host/CadApi.h"
#include "host/base/ObjectId.h"
#include "host/editor/EntityPickerIndex.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Matrix3d.h"
#include "host/geometry/Point2d.h"
#include "host/geometry/Point3d.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cad {

class Database;
class Document;
class Entity;
struct ViewState;

// Finds the entities of a document's current space that a pick or a
// selection shape (in display coordinates of the current view) reaches,
// testing what they draw. Erased, invisible entities and those on layers
// that are off or frozen are never found, except by all().
class CAD_API EntityPicker {
public:
    explicit EntityPicker(Document& doc);

    // The pick box half size in drawing units (3 pixels of the view).
    double aperture() const;
    // Whose drawing passes under the pick box centred on a world point,
    // the last drawn first.
    ObjectIdArray pick(const Point3d& worldPoint) const;
    // What a pick at a world point passed over (hits, the last drawn
    // first) with the entities whose drawn symbol holds the point put
    // first (Entity::getSymbolExtents: block references, devices,
    // cabinets, lead symbols; Entity::getSymbolOutlines: a tray's run),
    // the smallest symbol first, of equal ones the last drawn: a click
    // inside a device's symbol that stands on a wall, a grid line or a
    // conduit means the device, and so does a click on the empty ground
    // inside it; a click inside a tray means the tray, not a conduit that
    // crosses it or ends in it. near: the entities around the
    // point, in drawing order. A frame is not taken so: a symbol that
    // reaches across half the view or more (a drawing frame around the
    // plan), where the pick touches nothing else or something the symbol
    // holds whole. A device's symbol that holds a short conduit of its own
    // is no frame, nor is a run's outline.
    static ObjectIdArray symbolsFirst(const ObjectIdArray& hits, const ObjectIdArray& near, const Point3d& worldPoint,
                                      const ViewState& view);
    // The point at which an entity named by handle counts as picked: a
    // circle's or arc's centre, a curve's first point, a reference's or
    // text's insertion point, else the middle of its extents (world).
    static Point3d pickPointOf(const Entity* entity);
    // The entity a script names by handle: null unless the handle is that
    // of an entity of the database that is not erased and can be read.
    static ObjectId entityOfHandle(Database* db, const std::wstring& handle);
    // The selection marker of what an entity drew under the pick box (0
    // when it set none or nothing is hit).
    std::intptr_t markerAt(ObjectId entity, const Point3d& worldPoint) const;
    // Inside the box (window), or inside or crossing it (crossing).
    ObjectIdArray box(const Point2d& a, const Point2d& b, bool crossing) const;
    // Crossed by the open chain of points.
    ObjectIdArray fence(const std::vector<Point2d>& points) const;
    // Inside the closed polygon (window), or inside or crossing it.
    ObjectIdArray polygon(const std::vector<Point2d>& points, bool crossing) const;
    // Every entity of the current space, in drawing order.
    ObjectIdArray all() const;
    // The entities of the current space, shown or hidden, whose extents may
    // meet the world box seen from above, in drawing order: every one whose
    // extents meet it in x and y (none open for write), perhaps with
    // others, which the caller's own test passes over. Costs what it finds
    // in a view from above, all() in any other.
    ObjectIdArray nearInPlan(const Extents3d& box) const;

    // A world point in display coordinates of the view (x, y).
    Point2d toDisplay(const Point3d& worldPoint) const;

private:
    // The entities whose display boxes meet the closed box min-max, in
    // drawing order (and any whose boxes are not finite).
    std::vector<EntityPickerIndex::Candidate> candidates(const Point2d& min, const Point2d& max,
                                                         bool withHidden = false) const;
    // Those meeting the box around the points, widened so that a box a
    // test of the points can reach is among them whatever the rounding.
    std::vector<EntityPickerIndex::Candidate> candidatesAround(const std::vector<Point2d>& points,
                                                               bool withHidden = false) const;

    Document& doc_;
};

} // namespace cad
