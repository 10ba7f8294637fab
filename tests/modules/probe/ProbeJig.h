#pragma once

#include "host/editor/Jig.h"

class ProbeMarker;

// Drags a new probe marker to its place; cursor moves update it.
class ProbeJig : public cad::Jig {
public:
    explicit ProbeJig(double size);
    ~ProbeJig() override;

    DragStatus sampler() override;
    bool update() override;
    cad::Entity* entity() const override;
    // Adds the marker to the drawing; the jig no longer owns it.
    cad::ObjectId place();
    int updates() const { return updates_; }

private:
    ProbeMarker* marker_;
    cad::Point3d point_;
    cad::Point3d last_{1e300, 1e300, 1e300};
    int updates_ = 0;
};
