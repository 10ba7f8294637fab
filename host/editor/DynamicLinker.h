#pragma once

#include "host/CadApi.h"
#include "host/base/Status.h"
#include "host/editor/AppMsg.h"

#include <memory>
#include <string>
#include <vector>

namespace cad {

// Loads and unloads modules ("DynamicLinker"): shared libraries exporting
// acrxEntryPoint and acrxGetApiVersion (host/editor/ModuleEntry.h). A name
// with the extension .arx, .dbx or .crx (or none) means the file with .so;
// a name without folder is looked for in the working folder, the host's
// folder and the support path. Loaded modules are known by their file
// name, matched ignoring case and with the extension rule. A module file
// or module list that someone else could have changed (cad::TrustedFile:
// another user's, open to others' writes as in a shared working folder, or
// reached through another user's link in a folder everyone may write) is
// not loaded, and standard error says why; a search by name passes over
// such a file to the next folder. The file loaded or read is the one that
// was checked, whatever is swapped at its name meanwhile.
//
// The raster image support "acISMui.arx" is built into the host: it counts
// as loaded (not listed among the loaded files), loading it succeeds at
// once and it cannot be unloaded.
//
// Unloading a module first turns every live object of its classes into a
// proxy, sends it the unload message, then removes what it left registered
// (commands, editor and document reactors, point monitors, message
// filters, protocol extensions, services) and its classes. Loading it
// again turns the proxies back into objects.
class CAD_API DynamicLinker {
public:
    static DynamicLinker& instance();

    // ok also when the module is loaded already. Problems are printed.
    Status loadModule(const std::wstring& name);
    // notApplicable for a module that did not unlock itself and for a
    // built-in one.
    Status unloadModule(const std::wstring& name);
    // A loaded module file or a built-in module.
    bool isLoaded(const std::wstring& name) const;
    // File names of the loaded modules, in load order.
    std::vector<std::wstring> loadedModules() const;
    // Full paths, in load order.
    std::vector<std::wstring> loadedModulePaths() const;

    // Loads the modules named in a list file (acad.rx: one name per line,
    // relative to the file's folder; blank lines and ';' comments skipped),
    // in file order. Answers how many were loaded.
    int loadModuleList(const std::wstring& listFile);
    // The host ending: the unload message to every module, newest first.
    void unloadAll();

    // Sends a message to every loaded module (drawing messages).
    void broadcast(AppMsg message);

    // What a module says of itself from its entry point (appId).
    bool unlockApplication(void* appId);
    bool lockApplication(void* appId);
    bool isApplicationLocked(const std::wstring& name) const;
    bool registerAppMDIAware(void* appId);
    // The answer of most modules' entry points: at init the module unlocks
    // itself (it stays until unloaded), serves every drawing and sets itself
    // up; at unload it takes itself down; other messages need nothing.
    static int answerEntryPoint(AppMsg message, void* appId, void (*setUp)(), void (*takeDown)());
    // The file name of the module an appId stands for.
    std::wstring moduleName(void* appId) const;

    // Whether a loaded module's file name answers to a name: the same file
    // name, or the name with the extension rule; a base name ending in
    // "_x64" also answers to the name without it.
    static bool namesMatch(const std::wstring& fileName, const std::wstring& asked);

    struct Module;

private:
    DynamicLinker();
    ~DynamicLinker();
    Module* find(const std::wstring& name) const;
    std::wstring locate(const std::wstring& name) const;
    int send(Module& module, AppMsg message);
    // The drawing-loaded message for every open document (a module loaded
    // after them).
    void introduceDocuments(Module& module);
    void removeRegistrations(const Module& module);

    std::vector<std::unique_ptr<Module>> modules_;
};

} // namespace cad
