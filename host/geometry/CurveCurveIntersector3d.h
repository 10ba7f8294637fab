#pragma once

// CurveCurveIntersector3d, an alias of the template.
#include "host/geometry/CurveCurveIntersector.h"
