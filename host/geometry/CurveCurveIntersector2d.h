#pragma once

// CurveCurveIntersector2d, an alias of the template.
#include "host/geometry/CurveCurveIntersector.h"
