#pragma once

namespace cad {

// APPLOAD, ARX and COMMANDS.
class ModuleCommands {
public:
    static void appload();
    // ?: the loaded modules; Load, Unload; Commands: as COMMANDS.
    static void arx();
    // The registered commands: group, global name, local name.
    static void commands();
};

} // namespace cad
