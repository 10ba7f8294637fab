/*
 * Interactive commands that gather their input first and change the drawing last, so a cancel at a
 * prompt leaves it untouched. The selection commands turn the answers into one matrix, which
 * CommandSupport applies to the selected ids or to clones of them. Prompted points are in user
 * coordinates and go through ucsToWorld before they enter a matrix or a vector.
 */
#include "host/editor/commands/TransformCommands.h"

#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/editor/CoordinateSystems.h"
#include "host/editor/EntitySelection.h"
#include "host/editor/GripMove.h"
#include "host/editor/InitGet.h"
#include "host/editor/ResultCode.h"
#include "host/editor/SelectionDrag.h"
#include "host/editor/UserInput.h"
#include "host/editor/commands/CommandSupport.h"
#include "host/geometry/Plane.h"

namespace cad {

namespace {

// The selection and a base point in world coordinates; false on cancel.
bool selectionAndBase(SelectionSet& ss, Point3d& base)
{
    if (!CommandSupport::selectObjects(ss))
        return false;
    // The base stays as getPoint gave it, in user coordinates: SelectionDrag takes it that way,
    // and the callers convert it when they build the matrix.
    if (getPoint(nullptr, L"\nSpecify base point: ", base) != rt::normal)
        return false;
    return true;
}

} // namespace

void TransformCommands::rotate()
{
    SelectionSet ss;
    Point3d base;
    if (!selectionAndBase(ss, base))
        return;
    double angle = 0.0;
    if (SelectionDrag::angle(ss.ids(), base, L"\nSpecify rotation angle: ", angle) != rt::normal)
        return;
    CommandSupport::transform(ss.ids(), Matrix3d::rotation(angle, Vector3d::kZAxis, ucsToWorld(base)));
}

void TransformCommands::scale()
{
    SelectionSet ss;
    Point3d base;
    if (!selectionAndBase(ss, base))
        return;
    double factor = 0.0;
    if (SelectionDrag::factor(ss.ids(), base, L"\nSpecify scale factor: ", factor) != rt::normal)
        return;
    CommandSupport::transform(ss.ids(), Matrix3d::scaling(factor, ucsToWorld(base)));
}

void TransformCommands::mirror()
{
    SelectionSet ss;
    if (!CommandSupport::selectObjects(ss))
        return;
    Point3d first, second;
    if (getPoint(nullptr, L"\nSpecify first point of mirror line: ", first) != rt::normal)
        return;
    if (SelectionDrag::point(ss.ids(), SelectionDrag::Kind::mirror, first, L"\nSpecify second point of mirror line: ",
                             false, second) != rt::normal)
        return;
    const Point3d from = ucsToWorld(first);
    const Vector3d along = ucsToWorld(second) - from;
    // Equal points would give a zero vector and so no normal for the mirror plane.
    if (along.length() < Tol::global().equalPoint()) {
        CommandSupport::print(L"\nThe mirror line needs two different points.\n");
        return;
    }
    std::wstring answer;
    initGet(0, L"Yes No");
    // Enter returns rt::none and counts as the default No: only an explicit Yes transforms the
    // sources, and other accepted answers put mirrored clones in the current space.
    const int rc = getKword(L"\nErase source objects? [Yes/No] <No>: ", answer);
    if (rc != rt::normal && rc != rt::none)
        return;
    // The plane holds the mirror line and the world Z axis. A line along X, (1,0,0), crossed with
    // (0,0,1) gives the normal (0,-1,0), so Y values change sign about the line.
    const Matrix3d xform = Matrix3d::mirroring(Plane(from, along.crossProduct(Vector3d::kZAxis)));
    if (answer == L"Yes")
        CommandSupport::transform(ss.ids(), xform);
    else
        CommandSupport::cloneInto(ss.ids(), CommandSupport::database()->currentSpaceId(), xform);
}

void TransformCommands::grip()
{
    ObjectId id;
    Point3d picked;
    if (entSel(L"\nSelect object: ", id, picked) != rt::normal)
        return;
    int index = 0;
    if (getInt(L"\nGrip index: ", index) != rt::normal)
        return;
    Point3d offset;
    // The answer is a displacement typed as a point. Subtracting the converted user origin below
    // removes the origin's shift: with the origin at world (10,0,0), an offset of (2,0,0) gives 12
    // - 10 = 2 along X.
    if (getPoint(nullptr, L"\nOffset: ", offset) != rt::normal)
        return;
    Entity* entity = nullptr;
    if (openObject(entity, id, OpenMode::forRead) != Status::ok) {
        CommandSupport::print(L"\nThe object cannot be changed.\n");
        return;
    }
    // The grips are read only to check the index, which counts from 0. The entity is closed again
    // before the trial move and before it is reopened for writing.
    Point3dArray grips;
    entity->getGripPoints(grips);
    entity->close();
    if (index < 0 || index >= static_cast<int>(grips.size())) {
        CommandSupport::print(L"\nThe object has no grip " + std::to_wstring(index) + L" (" +
                              std::to_wstring(grips.size()) + L" grips).\n");
        return;
    }
    // A grip that moves nothing (tried on a copy) leaves the drawing as it
    // is, unmodified.
    const Vector3d move = ucsToWorld(offset) - ucsToWorld(Point3d());
    if (!GripMove::copy(id, index, move)) {
        CommandSupport::print(L"\n" + std::wstring(GripMove::kCannotMove) + L"\n");
        return;
    }
    if (openObject(entity, id, OpenMode::forWrite) != Status::ok) {
        CommandSupport::print(L"\nThe object cannot be changed.\n");
        return;
    }
    if (entity->moveGripPointsAt({index}, move) != Status::ok)
        CommandSupport::print(L"\n" + std::wstring(GripMove::kCannotMove) + L"\n");
    entity->close();
}

} // namespace cad
