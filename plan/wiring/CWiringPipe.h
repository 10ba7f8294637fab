#pragma once

#include "appcommon/projectdb/CPipe.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Point2d.h"
#include "host/geometry/Point3d.h"

class OstrelCablePath;

// New pipes as the pipe commands lay them: straight segments through the
// vertices, the data of a conduit type (its layer, colour, linetype, width
// and elevation) and the length surplus of the options.
class CWiringPipe {
public:
    // The current conduit type and the surplus, as every join command reads
    // them once per run; a type whose name gives no layer is named on the
    // command line then.
    static void ReadCurrent(CPipe& type, double& dSurplus);
    // Not yet in a database; the caller posts or deletes it.
    static OstrelCablePath* NewPipe(const cad::Point2dArray& verts, const CPipe& type, double dSurplus);
    // Into model space on the layer it has; the null id (the pipe deleted)
    // when it cannot go there.
    static cad::ObjectId Post(OstrelCablePath* pPipe);
    // A new pipe posted.
    static cad::ObjectId PostNewPipe(const cad::Point2dArray& verts, const CPipe& type, double dSurplus);
    // Replaces the vertices, every segment straight.
    static void SetStraightVerts(OstrelCablePath* pPipe, const cad::Point2dArray& verts);
};
