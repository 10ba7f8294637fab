/*
 * Reads and flips the ORTHOMODE variable and, while it is on, straightens a point against a base.
 * A variable that cannot be read counts as off.
 */
#include "host/editor/OrthoMode.h"

#include "host/base/TypedValue.h"
#include "host/editor/CommandLine.h"
#include "host/editor/CoordinateSystems.h"
#include "host/editor/ResultCode.h"
#include "host/editor/SystemVariables.h"

#include <cmath>

namespace cad {

bool OrthoMode::isOn()
{
    TypedValue value;
    return getVar(L"ORTHOMODE", value) == rt::normal && value.asInt() != 0;
}

void OrthoMode::toggle()
{
    const bool on = !isOn();
    setVar(L"ORTHOMODE", TypedValue(rtype::int16, on ? 1 : 0));
    CommandLine::instance().print(on ? L"\n<Ortho on>\n" : L"\n<Ortho off>\n");
}

Point3d OrthoMode::constrain(const Point3d& base, const Point3d& point)
{
    if (!isOn())
        return point;
    const Point3d from = worldToUcs(base);
    Point3d to = worldToUcs(point);
    // The axis with the larger offset wins, and a tie goes to X: from (0,0), the point (5,3)
    // becomes (5,0) and (2,3) becomes (0,3).
    if (std::abs(to.x - from.x) >= std::abs(to.y - from.y))
        to.y = from.y;
    else
        to.x = from.x;
    to.z = from.z;
    return ucsToWorld(to);
}

} // namespace cad
