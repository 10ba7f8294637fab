#pragma once

#include "host/CadApi.h"

namespace cad {

// The host's own commands (group "ACAD"): NEW, OPEN, SAVE, SAVEAS, QSAVE,
// CLOSE, QUIT, LINE, PLINE, CIRCLE, ARC, TEXT, -ATTDEF, BLOCK, INSERT
// (-INSERT), -LAYER, ERASE, MOVE, COPY, EXPLODE, LIST, ZOOM, REGEN, -VIEW,
// PLAN, SHADEMODE, -BOUNDARY, APPLOAD, ARX, COMMANDS. Registering twice
// changes nothing.
class CAD_API BuiltinCommands {
public:
    static void registerAll();
};

} // namespace cad
