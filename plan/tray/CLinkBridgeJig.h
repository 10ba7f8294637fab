#pragma once

#include "host/editor/Jig.h"
#include "host/geometry/Point3d.h"

#include <memory>

namespace cad {
class Polyline;
}

// Drags the start of a tray run that continues from a base point: in strip
// mode, a strip of the run's width that begins at the cursor and
// reaches 1000 drawing units on, away from the base point, lying to the
// right of that direction; in point mode the cursor alone. The
// point is asked for as ortho mode governs it, and the host's last point
// stays where it was.
class CLinkBridgeJig : public cad::Jig {
public:
    enum class Mode : int { strip = 0, point = 1 };

    CLinkBridgeJig();
    ~CLinkBridgeJig() override;

    // True only when a point was picked; Enter and Esc give false.
    bool DoIt(const cad::Point3d& ptBase, Mode mode, double dWidth, cad::Point3d& ptPicked);

    DragStatus sampler() override;
    bool update() override;
    cad::Entity* entity() const override;

private:
    cad::Point3d m_ptBase;
    Mode m_mode = Mode::strip;
    double m_dWidth = 0.0;
    cad::Point3d m_ptCurrent;
    std::unique_ptr<cad::Polyline> m_pPolyline;
};
