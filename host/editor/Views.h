#pragma once

#include "host/CadApi.h"
#include "host/base/Status.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Point3d.h"

namespace cad {

class AbstractViewTableRecord;
class Database;

// The current view of the current document: set from a view record, read
// into one, zoomed, turned. Every change is written into the "*Active"
// viewport record (ActiveViewport) and remembered for Zoom Previous.
class CAD_API Views {
public:
    // The record's view (centre, size, target, direction, twist, lens,
    // clipping) becomes the current view, grown to the screen's shape.
    static Status setCurrentView(const AbstractViewTableRecord& view);
    static Status getCurrentView(AbstractViewTableRecord& view);
    // Points in user coordinates.
    static Status zoomWindow(const Point3d& a, const Point3d& b);
    static Status zoomCenter(const Point3d& center, double height);
    static Status zoomScale(double factor);
    // The current space's extents with a margin; false for an empty drawing.
    static bool zoomExtents();
    // The same view of a drawing that no document shows, written into its
    // "*Active" record, so the drawing opens showing all of it; false for an
    // empty drawing.
    static bool zoomExtents(Database& db);
    static bool zoomPrevious();
    // Looks along a world direction (towards the target) at the drawing's
    // extents; twist 0.
    static Status setViewDirection(const Vector3d& fromTargetToEye);
    // The extents of the visible entities of the current space (empty when none).
    static Extents3d drawingExtents(Database* db);
    // Recomputes the drawing's extents (EXTMIN, EXTMAX).
    static void regen();
    // The view into the "*Active" record, and back.
    static void vportsToVportTableRecords();
    static void vportTableRecordsToVports();
};

} // namespace cad
