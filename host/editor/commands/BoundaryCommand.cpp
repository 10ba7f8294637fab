/*
 * Takes points in a loop and adds a closed polyline around each one for which a boundary is found.
 * The candidate set chosen under the advanced options is kept in Settings for the rest of the
 * command. A new BoundaryTracer is built for each point, so without a candidate set it also sees
 * the polylines added for earlier points.
 */
#include "host/editor/commands/BoundaryCommand.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/entities/Polyline.h"
#include "host/editor/InitGet.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/editor/commands/BoundaryTracer.h"
#include "host/editor/commands/CommandSupport.h"

namespace cad {

namespace {

struct Settings {
    bool islands = true;
    bool region = false;
    ObjectIdArray candidates; // empty: everything in the current space
};

// The advanced options, until Enter; false when cancelled.
bool advanced(Settings& settings)
{
    for (;;) {
        initGet(0, L"Boundary Island Object");
        std::wstring kw;
        const int rc = getKword(L"\nEnter an option [Boundary set/Island detection/Object type]: ", kw);
        // Enter returns to the point prompt with the settings kept; a cancel here or in a question
        // below ends the whole command.
        if (rc == rt::none)
            return true;
        if (rc != rt::normal)
            return false;
        if (kw == L"Boundary") {
            initGet(0, L"New Everything");
            if (getKword(L"\nSpecify candidate set for boundary [New/Everything] <Everything>: ", kw) == rt::cancel)
                return false;
            // Cleared first, so that Everything, or a New selection that fails, leaves the empty
            // list that stands for the whole space.
            settings.candidates.clear();
            SelectionSet ss;
            if (kw == L"New" && CommandSupport::selectObjects(ss))
                settings.candidates = ss.ids();
        } else if (kw == L"Island") {
            initGet(0, L"Yes No");
            const int answer = getKword(L"\nDo you want island detection? [Yes/No] <Yes>: ", kw);
            if (answer == rt::cancel)
                return false;
            // Enter means Yes, the default shown, and is tested by the result code because no
            // keyword was typed.
            settings.islands = answer == rt::none || kw == L"Yes";
            if (!settings.islands) {
                initGet(0, L"Nearest +X -X +Y -Y Angle");
                if (getKword(L"\nEnter type of ray casting [Nearest/+X/-X/+Y/-Y/Angle] <Nearest>: ", kw) == rt::cancel)
                    return false;
            }
        } else {
            initGet(0, L"Region Polyline");
            const int answer = getKword(L"\nEnter type of boundary object [Region/Polyline] <Polyline>: ", kw);
            if (answer == rt::cancel)
                return false;
            settings.region = answer == rt::normal && kw == L"Region";
        }
    }
}

ObjectIdArray currentSpaceEntities()
{
    BlockTableRecord* space = nullptr;
    // A space that can't be opened gives an empty list, for which the tracer finds no loop.
    if (openObject(space, CommandSupport::database()->currentSpaceId(), OpenMode::forRead) != Status::ok)
        return {};
    ObjectIdArray ids = space->entityIds();
    // The ids are copied out, so the space is closed again before the tracer opens the entities.
    space->close();
    return ids;
}

bool addBoundary(const Settings& settings, const Point3d& ucsPoint)
{
    // The tracer works in the world xy plane. The point's world z is kept to become the polyline's
    // elevation.
    const Point3d p = CommandSupport::toWorld(ucsPoint);
    const BoundaryTracer tracer(settings.candidates.empty() ? currentSpaceEntities() : settings.candidates);
    const auto loop = tracer.trace(Point2d(p.x, p.y));
    if (!loop) {
        CommandSupport::print(L"\nValid hatch boundary not found.\n");
        return false;
    }
    auto* pline = new Polyline();
    // Bulge i belongs to the side from vertex i to the next one. The last bulge shapes the closing
    // side, which exists only because the polyline is set closed.
    for (unsigned i = 0; i < loop->vertices.size(); ++i)
        pline->addVertexAt(i, loop->vertices[i], loop->bulges[i]);
    pline->setClosed(true);
    pline->setElevation(p.z);
    // A null id means the polyline was not added, so no success message is printed.
    if (CommandSupport::post(pline).isNull())
        return false;
    CommandSupport::print(L"\nBOUNDARY created 1 polyline\n");
    return true;
}

} // namespace

void BoundaryCommand::run()
{
    Settings settings;
    bool first = true;
    for (;;) {
        Point3d point;
        if (first)
            initGet(0, L"Advanced");
        const int rc = getPoint(nullptr,
                                first ? L"\nSpecify internal point or [Advanced options]: " : L"\nSpecify internal point: ",
                                point);
        if (rc == rt::keyword) {
            if (!advanced(settings))
                return;
            // Here first stays true, so the next prompt offers the advanced options again.
            continue;
        }
        if (rc != rt::normal)
            return;
        // The result is not used: a point without a boundary has printed its message, and the loop
        // goes on to the next point.
        addBoundary(settings, point);
        first = false;
    }
}

} // namespace cad
