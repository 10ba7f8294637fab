#pragma once

#include "appcommon/CCommand.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

namespace cad {
class Polyline;
}

// JoinCurve: further lightweight polylines are appended to the end of a
// first one, nearest to its original end first, and erased. An appended
// polyline's first vertex is dropped: the first polyline runs on straight
// from its last vertex to the appended one's second.
class CJoinCurveCmd : public CCommand {
public:
    void Execute() override;

    // The XY distance from pt to the midpoint of the polyline's start and
    // end points.
    static double GetSortKey(const cad::Polyline* pl, const cad::Point3d& pt);

private:
    // One selection pass; false when it brought nothing.
    bool JoinSelected();
    void Append(const cad::ObjectId& id);

    cad::ObjectId m_firstId;
    cad::Point3d m_ptFirstEnd;
};
