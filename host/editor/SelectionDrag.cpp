/*
 * Previews selected objects under the transform of an editing command while the user gives its
 * last value. The static functions each build a jig on the stack and run it: the sampler reads a
 * point, angle or distance, and update turns that into the preview's transform. Results are
 * written to the caller only with rt::normal, points being turned back from world to user
 * coordinates.
 */
#include "host/editor/SelectionDrag.h"

#include "host/editor/CommandLine.h"
#include "host/editor/CoordinateSystems.h"
#include "host/editor/ResultCode.h"
#include "host/geometry/Plane.h"
#include "host/geometry/Tol.h"

#include <cmath>
#include <numbers>

namespace cad {

namespace {

int resultOf(Jig::DragStatus status)
{
    switch (status) {
    case Jig::DragStatus::normal: return rt::normal;
    case Jig::DragStatus::none: return rt::none;
    default: return rt::cancel;
    }
}

} // namespace

// point_ starts at the base point, so a move begins with no displacement. base_ must stay declared
// before point_, which is initialised from it.
SelectionDrag::SelectionDrag(const ObjectIdArray& ids, Kind kind, const Point3d& ucsBase)
    : kind_(kind), base_(ucsToWorld(ucsBase)), point_(base_), preview_(ids)
{
}

Jig::DragStatus SelectionDrag::sampler()
{
    switch (kind_) {
    case Kind::rotate: return acquireAngle(value_, base_);
    case Kind::scale: return acquireDist(value_, base_);
    default: return acquirePoint(point_, base_);
    }
}

bool SelectionDrag::update()
{
    const Vector3d along = point_ - base_;
    const bool apart = along.length() >= Tol::global().equalPoint();
    switch (kind_) {
    case Kind::move: preview_.setTransform(Matrix3d::translation(along)); break;
    case Kind::rotate: preview_.setTransform(Matrix3d::rotation(value_, Vector3d::kZAxis, base_)); break;
    // A factor of 0, which is also the starting value, would collapse the objects, so they are
    // shown unscaled.
    case Kind::scale: preview_.setTransform(value_ > 0 ? Matrix3d::scaling(value_, base_) : Matrix3d()); break;
    case Kind::mirror:
        // The mirror plane contains the drawn line and the Z axis: for along = (1,0,0) its normal
        // is (0,-1,0). A point within tolerance of the base gives no line, hence the identity.
        preview_.setTransform(apart ? Matrix3d::mirroring(Plane(base_, along.crossProduct(Vector3d::kZAxis)))
                                    : Matrix3d());
        break;
    }
    return true;
}

int SelectionDrag::run(const wchar_t* prompt, int controls)
{
    setDispPrompt(prompt);
    // A typed point keeps its z, as the commands' point prompts keep it.
    setUserInputControls(controls | accept3dCoordinates);
    return resultOf(drag());
}

int SelectionDrag::point(const ObjectIdArray& ids, Kind kind, const Point3d& ucsBase, const wchar_t* prompt,
                         bool nullAllowed, Point3d& ucsResult)
{
    SelectionDrag jig(ids, kind, ucsBase);
    const int rc = jig.run(prompt, nullAllowed ? nullResponseAccepted : 0);
    if (rc == rt::normal)
        ucsResult = worldToUcs(jig.point_);
    return rc;
}

int SelectionDrag::angle(const ObjectIdArray& ids, const Point3d& ucsBase, const wchar_t* prompt, double& radians)
{
    SelectionDrag jig(ids, Kind::rotate, ucsBase);
    const int rc = jig.run(prompt, 0);
    if (rc == rt::normal) {
        // fmod keeps the sign: 5pi/2 becomes pi/2, while -pi/2 stays and is lifted to 3pi/2 below.
        radians = std::fmod(jig.value_, 2 * std::numbers::pi);
        if (radians < 0)
            radians += 2 * std::numbers::pi;
    }
    return rc;
}

int SelectionDrag::factor(const ObjectIdArray& ids, const Point3d& ucsBase, const wchar_t* prompt, double& value)
{
    for (;;) {
        // Each try gets a new jig, so a refused value is not carried over.
        SelectionDrag jig(ids, Kind::scale, ucsBase);
        const int rc = jig.run(prompt, noZeroResponseAccepted | noNegativeResponseAccepted);
        if (rc != rt::normal)
            return rc;
        // A point on the base point gives no factor.
        if (jig.value_ > 0) {
            value = jig.value_;
            return rc;
        }
        CommandLine::instance().refuse(L"\nValue must be positive and nonzero.\n");
    }
}

} // namespace cad
