/*
 * Draws a chain of separate line entities, each posted as soon as its end point is given, so
 * leaving the prompt keeps what is drawn. Points stay in user coordinates for prompting and are
 * turned into world coordinates when a line is made. The point list is one longer than the segment
 * list, and Undo shortens both to keep it so.
 */
#include "host/editor/commands/LineCommand.h"

#include "host/database/DbObject.h"
#include "host/database/Database.h"
#include "host/database/entities/Line.h"
#include "host/editor/InitGet.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/editor/commands/CommandSupport.h"

#include <vector>

namespace cad {

namespace {

void eraseEntity(ObjectId id)
{
    DbObject* obj = nullptr;
    if (openDbObject(obj, id, OpenMode::forWrite) == Status::ok) {
        obj->erase();
        obj->close();
    }
}

} // namespace

void LineCommand::run()
{
    Point3d first;
    if (getPoint(nullptr, L"\nSpecify first point: ", first) != rt::normal)
        return;
    std::vector<Point3d> points{first};
    std::vector<ObjectId> segments;
    for (;;) {
        // Two segments mean three points, the fewest for which closing adds a new side.
        const bool canClose = segments.size() >= 2;
        initGet(0, canClose ? L"Close Undo" : L"Undo");
        Point3d next;
        // Refers into the vector, so it must not be used after the push_back below.
        const Point3d& last = points.back();
        const int rc = getPoint(&last, canClose ? L"\nSpecify next point or [Close/Undo]: "
                                                : L"\nSpecify next point or [Undo]: ",
                                next);
        if (rc == rt::keyword) {
            std::wstring kw;
            getInput(kw);
            if (kw == L"Undo") {
                if (segments.empty()) {
                    CommandSupport::print(L"\nAll segments already undone.\n");
                    continue;
                }
                eraseEntity(segments.back());
                segments.pop_back();
                points.pop_back();
                continue;
            }
            // Close takes the normal path with the first point as its end; the keyword test after
            // posting then ends the command.
            next = points.front(); // Close
        } else if (rc != rt::normal) {
            return;
        }
        const ObjectId id = CommandSupport::post(new Line(CommandSupport::toWorld(last), CommandSupport::toWorld(next)));
        if (id.isNull())
            return;
        segments.push_back(id);
        points.push_back(next);
        if (rc == rt::keyword)
            return;
    }
}

} // namespace cad
