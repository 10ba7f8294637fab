#pragma once

#include "appcommon/CCommand.h"

namespace cad {
class Entity;
} // namespace cad

// PosDevBetweenPlaneSystemGraph: goes between a plan device and the
// objects that system drawings drew for it, both directions through the
// source identities recorded on the drawn objects (CPosDevRows).
class CPosDevBetweenPlaneSystemGraphCmd : public CCommand {
public:
    CPosDevBetweenPlaneSystemGraphCmd();
    ~CPosDevBetweenPlaneSystemGraphCmd() override;

    void Execute() override;

private:
    static void ListPlanDevices(const cad::Entity* pEnt);
    static void ListDrawnObjects(const cad::Entity* pEnt);
};
