#pragma once

#include "appcommon/CCommand.h"
#include "common/commands/ResultRow.h"

#include <vector>

class CDeviceIdentity;
namespace cad {
class Database;
class Entity;
} // namespace cad

// PosDevBetweenPlaneSystemGraph: goes between a plan device and the
// objects that system drawings drew for it, both directions through the
// source identities recorded on the drawn objects ("SrcIdentity_App").
class CPosDevBetweenPlaneSystemGraphCmd : public CCommand {
public:
    CPosDevBetweenPlaneSystemGraphCmd();
    ~CPosDevBetweenPlaneSystemGraphCmd() override;

    void Execute() override;

    // One row per identity, in the given order: identity text, name and
    // number of the device it designates; the row goes to the plan device.
    static std::vector<ResultRow> GetPlanDeviceRows(const std::vector<CDeviceIdentity>& identities);
    // One row per identity recorded on a model-space object equal to the
    // device's: block references first, then device rectangles, then
    // polylines, each group in model-space order.
    static std::vector<ResultRow> GetDrawnObjectRows(const CDeviceIdentity& identity, cad::Database* pDb);

private:
    static void ListPlanDevices(const cad::Entity* pEnt);
    static void ListDrawnObjects(const cad::Entity* pEnt);
};
