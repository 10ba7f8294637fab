/*
 * Drags a marker that the jig owns until place() appends it; sampler reports whether the point
 * moved, and update carries the marker there.
 */
#include "ProbeJig.h"

#include "ProbeMarker.h"

ProbeJig::ProbeJig(double size) : marker_(new ProbeMarker(cad::Point3d(), size)) {}

ProbeJig::~ProbeJig() { delete marker_; }

cad::Jig::DragStatus ProbeJig::sampler()
{
    setUserInputControls(accept3dCoordinates | noNegativeResponseAccepted | nullResponseAccepted);
    const DragStatus status = acquirePoint(point_);
    if (status != DragStatus::normal)
        return status;
    // last_ starts at 1e300 on each axis, so the first real point counts as a move.
    if (point_.isEqualTo(last_))
        return DragStatus::noChange;
    last_ = point_;
    return DragStatus::normal;
}

bool ProbeJig::update()
{
    marker_->setCenter(point_);
    ++updates_;
    return true;
}

cad::Entity* ProbeJig::entity() const { return marker_; }

cad::ObjectId ProbeJig::place()
{
    const cad::ObjectId id = append();
    // Ownership passes only on success; after a failed append the destructor still deletes the
    // marker.
    if (!id.isNull())
        marker_ = nullptr;
    return id;
}
