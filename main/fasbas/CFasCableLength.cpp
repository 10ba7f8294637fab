/*
 * Turns a cable's count and a route length into the whole number a plan table states, preferring
 * the catalogue's formula to the plain product.
 */
#include "main/fasbas/CFasCableLength.h"

#include "appcommon/CLabelCableInfoUtil.h"
#include "appcommon/projectdb/CCable.h"
#include "appcommon/projectdb/CCableDbUtil.h"
#include "appcommon/projectdb/CLinkCable.h"
#include "common/geometry/CMathUtil.h"

int CFasCableLength::Of(const CLinkCable& cable, double dRouteLength)
{
    double dLength = cable.count * dRouteLength;
    CCable catalogued;
    // A failed lookup or an empty formula keeps the product: 3 cables on 12.5 give 37.5 before
    // rounding up.
    if (CCableDbUtil::FindCachedCable(cable.type, cable.spec, catalogued) && !catalogued.Formula.empty())
        dLength = CLabelCableInfoUtil::EvaluateFormula(catalogued.Formula, dRouteLength, cable.count);
    return CMathUtil::RoundUpToInteger(dLength, 1e-4);
}
