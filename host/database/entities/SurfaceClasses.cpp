// Registers the runtime classes of the surface entities when the library
// loads, so that they are found by name and by drawing-file name.
#include "host/database/entities/AlignedDimension.h"
#include "host/database/entities/Dimension.h"
#include "host/database/entities/Face.h"
#include "host/database/entities/Hatch.h"
#include "host/database/entities/PolygonMesh.h"
#include "host/database/entities/PolygonMeshVertex.h"
#include "host/database/entities/Region.h"
#include "host/database/entities/RotatedDimension.h"
#include "host/database/entities/Solid.h"
#include "host/database/entities/TwoLineAngularDimension.h"

namespace cad {

namespace {

struct RegisterSurfaceClasses {
    RegisterSurfaceClasses()
    {
        for (auto desc : {&Face::desc, &Solid::desc, &PolygonMesh::desc, &PolygonMeshVertex::desc, &Hatch::desc,
                          &Region::desc, &Dimension::desc, &RotatedDimension::desc, &AlignedDimension::desc,
                          &TwoLineAngularDimension::desc})
            desc();
    }
};

const RegisterSurfaceClasses registerSurfaceClasses;

} // namespace

} // namespace cad
