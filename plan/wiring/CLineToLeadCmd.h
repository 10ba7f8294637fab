#pragma once

#include "appcommon/CCommand.h"

namespace cad {
class Entity;
}

// Turns the selected lines and polylines into pipes, one per straight
// segment (arcs become chords; a closed polyline's closing segment gives
// none), and erases what it converted.
class CLineToLeadCmd : public CCommand {
public:
    CLineToLeadCmd();
    ~CLineToLeadCmd() override;

    void Execute() override;

    // The entity, open for write, converted and erased.
    static void ConvertToPipes(cad::Entity* pEnt);
};
