#pragma once

#include "host/database/Entity.h"
#include "host/desktop/CanvasGeometry.h"

#include <optional>
#include <string>

namespace cad {

class Document;

// Object snaps under the cursor, as the running snap modes (OSMODE) ask:
// end, middle, centre, node, quadrant, intersection, insertion,
// perpendicular, tangent and nearest points of the entities near the
// cursor; the closest to the cursor wins, nearest points only when nothing
// else is within the aperture.
class OsnapFinder {
public:
    struct Hit {
        Point3d point; // world
        OsnapMode mode = OsnapMode::end;
    };

    OsnapFinder(Document& doc, int modes) : doc_(doc), modes_(modes) {}

    // The names of the modes OSMODE runs ("END MID INT"); empty when none
    // runs.
    static std::wstring modeNames(int modes);

    // Snaps modes ask for at all (bit 16384 turns them off).
    bool isActive() const;
    // The snap nearest to a pixel, within the aperture (pixels), among the
    // entities given (those near the cursor).
    std::optional<Hit> find(const CanvasGeometry& geometry, double x, double y, double aperture,
                            const ObjectIdArray& candidates) const;

private:
    Document& doc_;
    int modes_;
};

} // namespace cad
