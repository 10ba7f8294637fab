#pragma once

namespace cad {

// Messages the host sends to a module's acrxEntryPoint, with the numbers
// the system compares against.
enum class AppMsg : int {
    null = 0,
    init = 1,          // the module was loaded
    unload = 2,        // the module is about to be unloaded (or the host ends)
    loadDrawing = 3,   // a drawing was opened or created (one per document)
    unloadDrawing = 4, // a document is about to be closed
    invokeSubroutine = 5,
    configure = 6,
    end = 7,
    quit = 8,          // the host is ending
    save = 9,          // the current drawing is being saved
    dependency = 10,
    noDependency = 11,
    oleUnload = 12,
    preQuit = 13,
    initDialog = 14,
    endDialog = 15,
    suspend = 16,
};

} // namespace cad
