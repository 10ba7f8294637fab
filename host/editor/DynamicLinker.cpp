/*
 * Loads modules as shared libraries into the host's process, talks to them through one entry point
 * and takes their registrations out before their code goes. A load leads from a name through a
 * search of folders and a check of the file to dlopen, then the init message, then one loadDrawing
 * message for each open document. The list of modules is the state that all of it shares, and the
 * address of an entry is the id by which a module is locked, unlocked or named. An unload sends
 * the message first, then removes registrations, list entry and library, in that order, because
 * the registered objects lie in the library.
 */
#include "host/editor/DynamicLinker.h"

#include "host/base/RxClass.h"
#include "host/database/ProxyConverter.h"
#include "host/editor/CodeOwner.h"
#include "host/editor/CommandLine.h"
#include "host/editor/CommandStack.h"
#include "host/editor/DocManagerReactor.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/Editor.h"
#include "host/editor/EditorReactor.h"
#include "host/editor/HostErrors.h"
#include "host/editor/InputPointMonitor.h"
#include "host/editor/ModuleEntry.h"
#include "host/editor/ProfileManager.h"
#include "host/editor/ServiceDictionary.h"
#include "host/editor/UncountedChanges.h"
#include "host/editor/WindowMessage.h"
#include "host/platform/CodePage.h"
#include "host/platform/ModuleInfo.h"
#include "host/platform/Path.h"
#include "host/platform/TextCase.h"
#include "host/platform/TrustedFile.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <iostream>
#include <set>

namespace cad {

// One loaded module. The list owns it through a unique_ptr, so its address stays the same while
// the list grows and can serve as the appId given to the entry point.
struct DynamicLinker::Module {
    std::wstring path;
    std::wstring fileName;
    void* handle = nullptr;
    // What CodeOwner tells of the entry point's address. A registered object or function with the
    // same owner counts as this module's.
    const void* base = nullptr;
    EntryPointFunction entry = nullptr;
    // While this is set unloadModule refuses the module; unloadAll does not look at it.
    bool locked = true;
    bool mdiAware = false;
    // The classes it registered, by name.
    std::vector<std::wstring> classes;
};

namespace {

namespace fs = std::filesystem;

void report(const std::wstring& text) { CommandLine::instance().print(L"\n" + text + L"\n"); }

// A module runs as the user, and a module list says which run: another
// user's file, or one others may change (planted in a shared working folder),
// is not taken, and standard error says why. What is loaded or read is the
// file that was checked.
std::optional<TrustedFile> take(const std::wstring& what, const std::wstring& path)
{
    std::wstring reason;
    if (auto trusted = TrustedFile::open(fsPath(path), reason))
        return trusted;
    std::cerr << "cadhost: " << toUtf8(what + L" " + path + L" is not loaded: " + reason) << "\n";
    return std::nullopt;
}

// A module list names a few modules; anything far longer is no list.
constexpr std::size_t kMaxModuleListBytes = 1 << 20;

std::wstring withSharedLibraryExtension(const std::wstring& name)
{
    // "Tools.arx" and plain "Tools" both give "Tools.so", while "Tools.v2" keeps its extension and
    // is looked for under that name.
    fs::path p = fsPath(name);
    const std::wstring ext = foldCase(fromFsPath(p.extension()));
    if (ext.empty() || ext == L".arx" || ext == L".dbx" || ext == L".crx")
        p.replace_extension(".so");
    return fromFsPath(p);
}

// The file name without the "_x64" that ends the base name of our module
// files: modules are asked for by the names the other platform gave them.
std::wstring withoutPlatformSuffix(const std::wstring& fileName)
{
    static const std::wstring kSuffix = L"_x64";
    const fs::path p = fsPath(fileName);
    const std::wstring stem = fromFsPath(p.stem());
    // "geom_x64.so" gives "geom.so". A base name no longer than the suffix is returned as it is,
    // which keeps the subtraction from wrapping round and "_x64.so" from ending up with no base
    // name.
    if (stem.size() <= kSuffix.size() || !equalsNoCase(stem.substr(stem.size() - kSuffix.size()), kSuffix))
        return fileName;
    return stem.substr(0, stem.size() - kSuffix.size()) + fromFsPath(p.extension());
}

// Platform modules whose services the host has built in: they count as
// loaded, so callers that load them on demand go straight on.
constexpr const wchar_t* kBuiltInModules[] = {L"acISMui.arx"};

bool isBuiltIn(const std::wstring& name)
{
    // The built-in name goes through the same change of extension as a loaded file's,
    // "acISMui.arx" to "acISMui.so", so that it can be asked for with or without an extension.
    return std::any_of(std::begin(kBuiltInModules), std::end(kBuiltInModules), [&](const wchar_t* builtIn) {
        return DynamicLinker::namesMatch(fromFsPath(fsPath(withSharedLibraryExtension(builtIn)).filename()), name);
    });
}

std::set<RxClass*> classSnapshot()
{
    const auto all = RxClass::allClasses();
    return {all.begin(), all.end()};
}

// Removes the entries of a list whose objects lie in the module.
template <class R, class Remove> void removeOwned(const std::vector<R*>& list, const void* base, Remove remove)
{
    // The walk is over a copy, since remove changes the list that the reference may lead to.
    const std::vector<R*> snapshot = list;
    for (R* r : snapshot)
        if (CodeOwner::ofObject(r) == base)
            remove(r);
}

} // namespace

DynamicLinker& DynamicLinker::instance()
{
    static DynamicLinker linker;
    return linker;
}

DynamicLinker::DynamicLinker() = default;
DynamicLinker::~DynamicLinker() = default;

bool DynamicLinker::namesMatch(const std::wstring& fileName, const std::wstring& asked)
{
    // Folders in the asked name are dropped, so a file of the same name in another folder counts
    // as the same module. With "geom_x64.so" loaded, asking for "geom.arx" gives "geom.so" here,
    // which matches in the last comparison.
    const std::wstring a = fromFsPath(fsPath(withSharedLibraryExtension(asked)).filename());
    return equalsNoCase(fileName, a) || equalsNoCase(fileName, asked) ||
           equalsNoCase(withoutPlatformSuffix(fileName), a);
}

DynamicLinker::Module* DynamicLinker::find(const std::wstring& name) const
{
    for (const auto& m : modules_)
        if (namesMatch(m->fileName, name) || equalsNoCase(m->path, resolvePath(withSharedLibraryExtension(name))))
            return m.get();
    return nullptr;
}

std::wstring DynamicLinker::locate(const std::wstring& name) const
{
    const std::wstring file = withSharedLibraryExtension(name);
    // A name with a folder is looked for there and nowhere else. A bare name is tried in the
    // current directory, then in the folder of the binary that holds this code, then in the
    // support folders, and the first file that passes the check wins. An empty result means not
    // found.
    if (file.find_first_of(L"/\\") != std::wstring::npos) {
        const std::wstring resolved = resolvePath(file);
        return pathExists(resolved) ? fromFsPath(fs::absolute(fsPath(resolved))) : std::wstring();
    }
    std::vector<std::wstring> folders{currentDirectory()};
    folders.push_back(fromFsPath(fsPath(moduleFileName(reinterpret_cast<const void*>(&DynamicLinker::instance)))
                                     .parent_path()));
    for (const auto& folder : ProfileManager::supportFolders())
        folders.push_back(folder);
    // One that may not be taken is passed over for the next folder's.
    for (const auto& folder : folders) {
        const std::wstring candidate = resolvePath(folder + L"/" + file);
        if (!folder.empty() && fs::is_regular_file(fsPath(candidate)) && take(L"the module", candidate))
            return fromFsPath(fs::absolute(fsPath(candidate)));
    }
    return {};
}

int DynamicLinker::send(Module& module, AppMsg message)
{
    // Classes are compared around every message, not just init, because a module may register them
    // at any time. New ones that are not the host's are noted by name, for unloadModule and
    // removeRegistrations to work from.
    const auto before = classSnapshot();
    int answer = 0;
    const std::wstring what = L"module " + module.fileName;
    // A call that guarded reports as failed answers -1, which loadModule treats like a refusal by
    // the module itself.
    if (!guarded(what.c_str(), [&] { answer = module.entry(message, &module); }))
        answer = -1;
    for (RxClass* cls : RxClass::allClasses())
        if (!before.count(cls) && !cls->isHostClass())
            module.classes.push_back(cls->name());
    return answer;
}

Status DynamicLinker::loadModule(const std::wstring& name)
{
    // Loading a loaded or built-in module again succeeds and does nothing, so no module gets init
    // twice.
    if (isLoaded(name))
        return Status::ok;
    const UncountedChanges uncounted;
    const std::wstring path = locate(name);
    if (path.empty()) {
        report(L"Cannot find the module " + name + L".");
        return Status::fileNotFound;
    }
    // locate hands back just a path, and does not check a name that came with a folder, so the
    // file is checked here before any of its code can run.
    const std::optional<TrustedFile> trusted = take(L"the module", path);
    if (!trusted)
        return Status::fileAccessErr;
    // By the path checked: no one else may change a folder on its way or
    // one that holds a link on it, and it passes no folder again after a
    // "..", so the file loaded is the file checked.
    void* handle = dlopen(trusted->path().c_str(), RTLD_NOW | RTLD_GLOBAL);
    // RTLD_NOW binds all the functions the module calls, so an undefined one fails here and not in
    // the middle of a command. RTLD_GLOBAL lets modules loaded later bind to this one's symbols.
    if (!handle) {
        const char* error = dlerror();
        report(L"Cannot load the module " + path + L": " + fromUtf8(error ? error : ""));
        return Status::fileAccessErr;
    }
    auto entry = reinterpret_cast<EntryPointFunction>(dlsym(handle, "acrxEntryPoint"));
    auto version = reinterpret_cast<ApiVersionFunction>(dlsym(handle, "acrxGetApiVersion"));
    if (!entry || !version) {
        report(path + L" is not a module: it does not export acrxEntryPoint and acrxGetApiVersion.");
        dlclose(handle);
        return Status::invalidInput;
    }
    // Asked before the entry point is called, so a module built for another host version gets no
    // message. Its static constructors have run by now, within dlopen.
    if (version() != kApiVersion) {
        report(path + L" was built for another host version.");
        dlclose(handle);
        return Status::invalidInput;
    }
    auto module = std::make_unique<Module>();
    module->path = path;
    module->fileName = fromFsPath(fsPath(path).filename());
    module->handle = handle;
    module->base = CodeOwner::ofAddress(reinterpret_cast<const void*>(entry));
    module->entry = entry;
    Module* raw = module.get();
    // The module must be in the list before init is sent: while handling it the module may pass
    // its id back, as answerEntryPoint does to unlock it, and the id is looked up in this list.
    modules_.push_back(std::move(module));
    Document* doc = DocumentManager::instance().curDocument();
    if (doc)
        doc->pushLock(DocLockMode::autoWrite);
    const int answer = send(*raw, AppMsg::init);
    if (doc && DocumentManager::instance().document(doc->database()))
        doc->popLock();
    // Any answer but 0 undoes the load, without an unload message. Registrations go while the
    // library is still mapped; the erase then frees the module, so dlclose uses the local handle.
    if (answer != 0) {
        report(L"The module " + raw->fileName + L" refused to start.");
        removeRegistrations(*raw);
        modules_.erase(std::find_if(modules_.begin(), modules_.end(), [&](const auto& m) { return m.get() == raw; }));
        dlclose(handle);
        return Status::failure;
    }
    // The counterpart of toProxies in unloadModule. It waits until init has succeeded, when the
    // module's classes are registered.
    ProxyConverter::fromProxies();
    introduceDocuments(*raw);
    return Status::ok;
}

// Tells a newly started module of the drawings that were open before it. The message names no
// document, so each is made current in turn, and locked, while the module handles it. The answers
// are not looked at: a failure here leaves the module loaded.
void DynamicLinker::introduceDocuments(Module& module)
{
    DocumentManager& docs = DocumentManager::instance();
    Document* current = docs.curDocument();
    for (Document* doc : docs.documents()) {
        docs.setCurDocument(doc);
        doc->pushLock(DocLockMode::autoWrite);
        send(module, AppMsg::loadDrawing);
        if (docs.document(doc->database()))
            doc->popLock();
    }
    if (current && docs.document(current->database()))
        docs.setCurDocument(current);
}

// Finds what belongs to the module by comparing code owners, so nothing but its classes needs to
// be recorded at registration. It must run before dlclose, as the objects it asks about and their
// code lie in the library. A recorded class that the module has already deleted is no longer found
// by name and is passed over.
void DynamicLinker::removeRegistrations(const Module& module)
{
    const void* base = module.base;
    CommandStack::instance().removeOwnedBy(base);
    ServiceDictionary::instance().removeOwnedBy(base);
    removeOwned(Editor::instance().reactors(), base,
                [](EditorReactor* r) { Editor::instance().removeReactor(r); });
    removeOwned(DocumentManager::instance().reactors(), base,
                [](DocManagerReactor* r) { DocumentManager::instance().removeReactor(r); });
    for (Document* doc : DocumentManager::instance().documents())
        removeOwned(doc->inputPointManager().monitors(), base,
                    [&](InputPointMonitor* m) { doc->inputPointManager().removePointMonitor(m); });
    const std::vector<MessageFilter> filters = messageFilters();
    for (MessageFilter f : filters)
        if (CodeOwner::ofFunction(f) == base)
            removeFilterWinMsg(f);
    // Every pair of class and protocol is tried, because a module may attach its objects to
    // classes that are not its own. This comes before the module's classes are deleted, while the
    // pointers in this copy still lead to them.
    const auto classes = RxClass::allClasses();
    for (RxClass* cls : classes)
        for (RxClass* protocol : classes)
            if (RxObject* x = cls->getX(protocol); x && CodeOwner::ofObject(x) == base)
                cls->delX(protocol);
    // The module's classes, derived ones first.
    for (auto it = module.classes.rbegin(); it != module.classes.rend(); ++it)
        if (RxClass* cls = RxClass::find(*it); cls && !cls->isHostClass())
            deleteRxClass(cls);
}

Status DynamicLinker::unloadModule(const std::wstring& name)
{
    Module* module = find(name);
    // Loaded modules are looked at first: an "acISMui_x64.so" loaded under its full name also
    // answers to "acISMui.arx", and can then be unloaded like any other.
    if (!module && isBuiltIn(name)) {
        report(L"The module " + name + L" is built into the host and cannot be unloaded.");
        return Status::notApplicable;
    }
    if (!module) {
        report(L"The module " + name + L" is not loaded.");
        return Status::keyNotFound;
    }
    // The refusal comes before anything has been changed, so a locked module goes on as before.
    if (module->locked) {
        report(L"The module " + module->fileName + L" cannot be unloaded.");
        return Status::notApplicable;
    }
    const UncountedChanges uncounted;
    // Done while the classes are still registered and their code is loaded; removeRegistrations
    // deletes them further down.
    for (const auto& className : module->classes)
        if (const RxClass* cls = RxClass::find(className))
            ProxyConverter::toProxies(cls);
    // The answer is not used, so a module cannot refuse to go at this point.
    send(*module, AppMsg::unload);
    removeRegistrations(*module);
    // Copied out first, since the erase frees the module that holds it.
    void* handle = module->handle;
    modules_.erase(std::find_if(modules_.begin(), modules_.end(), [&](const auto& m) { return m.get() == module; }));
    dlclose(handle);
    return Status::ok;
}

// Goes from the last loaded to the first, so that a module leaves before the earlier ones it may
// build on. Locks do not count here, and no objects are turned into proxies.
void DynamicLinker::unloadAll()
{
    while (!modules_.empty()) {
        Module& module = *modules_.back();
        send(module, AppMsg::unload);
        removeRegistrations(module);
        void* handle = module.handle;
        modules_.pop_back();
        dlclose(handle);
    }
}

bool DynamicLinker::isLoaded(const std::wstring& name) const { return find(name) != nullptr || isBuiltIn(name); }

// File names in the order of loading. Built-in modules are not among them, although isLoaded says
// yes to their names.
std::vector<std::wstring> DynamicLinker::loadedModules() const
{
    std::vector<std::wstring> names;
    for (const auto& m : modules_)
        names.push_back(m->fileName);
    return names;
}

std::vector<std::wstring> DynamicLinker::loadedModulePaths() const
{
    std::vector<std::wstring> paths;
    for (const auto& m : modules_)
        paths.push_back(m->path);
    return paths;
}

// Counts the lines whose module is loaded afterwards, including those that were loaded before or
// are built in. A list that does not exist gives 0 without a word.
int DynamicLinker::loadModuleList(const std::wstring& listFile)
{
    const std::wstring resolved = resolvePath(listFile);
    std::error_code ec;
    if (!fs::exists(fsPath(resolved), ec))
        return 0;
    const std::optional<TrustedFile> list = take(L"the module list", resolved);
    std::string bytes;
    if (!list)
        return 0;
    if (!list->read(bytes, kMaxModuleListBytes)) {
        std::cerr << "cadhost: the module list " << toUtf8(resolved) << " is not loaded: it cannot be read or is no list\n";
        return 0;
    }
    const fs::path folder = fsPath(resolved).parent_path();
    int loaded = 0;
    std::istringstream in(bytes);
    std::string raw;
    while (std::getline(in, raw)) {
        std::wstring line = fromUtf8(raw);
        const size_t first = line.find_first_not_of(L" \t\r");
        if (first == std::wstring::npos || line[first] == L';')
            continue;
        // Cuts blanks and the CR of a CR LF line at both ends. For two blanks, "geom.arx" and a
        // CR, first is 2 and the last kept character is at 9, so 8 characters are taken. Blanks
        // inside a name stay.
        line = line.substr(first, line.find_last_not_of(L" \t\r") - first + 1);
        const bool hasFolder = line.find_first_of(L"/\\") != std::wstring::npos;
        // A bare name means a file beside the list: "geom.arx" in a list in /opt/cad becomes
        // "/opt/cad/geom.arx", and having a folder it is not searched for elsewhere. A line with a
        // folder of its own is passed on unchanged.
        const std::wstring name = hasFolder || folder.empty() ? line : fromFsPath(folder) + L"/" + line;
        // A module that does not load is left out of the count, and the lines after it are still
        // tried.
        if (loadModule(name) == Status::ok)
            ++loaded;
    }
    return loaded;
}

// A module may unload others while it handles the message, so each pointer of the snapshot is
// looked for in the live list before it is used. Modules loaded meanwhile do not get this message.
void DynamicLinker::broadcast(AppMsg message)
{
    std::vector<Module*> snapshot;
    for (const auto& m : modules_)
        snapshot.push_back(m.get());
    for (Module* m : snapshot)
        if (std::any_of(modules_.begin(), modules_.end(), [&](const auto& live) { return live.get() == m; }))
            send(*m, message);
}

// The id is compared with the addresses in the list and not followed, so null or an unknown id
// simply gives false.
bool DynamicLinker::unlockApplication(void* appId)
{
    for (const auto& m : modules_)
        if (m.get() == appId) {
            m->locked = false;
            return true;
        }
    return false;
}

bool DynamicLinker::lockApplication(void* appId)
{
    for (const auto& m : modules_)
        if (m.get() == appId) {
            m->locked = true;
            return true;
        }
    return false;
}

// False also for a name that is not loaded, so it does not by itself mean that unloadModule would
// succeed.
bool DynamicLinker::isApplicationLocked(const std::wstring& name) const
{
    const Module* m = find(name);
    return m && m->locked;
}

bool DynamicLinker::registerAppMDIAware(void* appId)
{
    for (const auto& m : modules_)
        if (m.get() == appId) {
            m->mdiAware = true;
            return true;
        }
    return false;
}

// A ready body for a module's entry point. On init the module is unlocked before setUp runs, so it
// can be unloaded later; messages other than init and unload are passed over. The answer is 0 in
// each case, which loadModule takes as a successful start.
int DynamicLinker::answerEntryPoint(AppMsg message, void* appId, void (*setUp)(), void (*takeDown)())
{
    if (message == AppMsg::init) {
        instance().unlockApplication(appId);
        instance().registerAppMDIAware(appId);
        setUp();
    } else if (message == AppMsg::unload) {
        takeDown();
    }
    return 0;
}

// Empty when no loaded module has this id.
std::wstring DynamicLinker::moduleName(void* appId) const
{
    for (const auto& m : modules_)
        if (m.get() == appId)
            return m->fileName;
    return {};
}

} // namespace cad
