#pragma once

#include "common/commands/ResultRow.h"

#include <vector>

class CDeviceIdentity;
namespace cad {
class Database;
} // namespace cad

// The rows of the result list between plan devices and the objects system
// drawings drew for them, found through the source identities recorded on
// the drawn objects ("SrcIdentity_App").
class CPosDevRows {
public:
    // One row per identity, in the given order: identity text, name and
    // number of the device it designates; the row goes to the plan device.
    static std::vector<ResultRow> GetPlanDeviceRows(const std::vector<CDeviceIdentity>& identities);
    // One row per identity recorded on a model-space object equal to the
    // device's: block references first, then device rectangles, then
    // polylines, each group in model-space order.
    static std::vector<ResultRow> GetDrawnObjectRows(const CDeviceIdentity& identity, cad::Database* pDb);
};
