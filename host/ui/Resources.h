#pragma once

#include "host/CadApi.h"
#include "host/ui/DialogTemplate.h"
#include "host/ui/MenuTemplate.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cad {

// The dialogs, menus, strings and images of each module, read from
// <folder>/<Module>/<Module>.rc.json and its parts <Module>.<part>.rc.json
// beside it. A lookup by id searches the module of
// the innermost resource scope first, then every loaded module in load
// order, as resource chains do.
class CAD_API Resources {
public:
    static Resources& instance();

    // The folder holding one sub-folder per module. Defaults to the value of
    // CADHOST_RESOURCES, else "../resources" from the working folder.
    void setFolder(const std::filesystem::path& folder);
    std::filesystem::path folder() const { return folder_; }

    // Loads a module's resource file once; false (with a diagnostic on
    // standard error) when it is missing or damaged.
    bool load(const std::wstring& module);
    // Loads a module from an explicit file (tests, tools).
    bool loadFile(const std::wstring& module, const std::filesystem::path& file);
    // Loads a module from a main file and parts (tests of code that opens
    // dialogs of several parts).
    bool loadFiles(const std::wstring& module, const std::vector<std::filesystem::path>& files);
    bool isLoaded(const std::wstring& module) const;
    void unload(const std::wstring& module);

    const DialogTemplate* dialog(int id) const;
    const MenuTemplate* menu(int id) const;
    std::optional<std::wstring> string(int id) const;
    // Full path of an image resource; empty when unknown.
    std::filesystem::path imagePath(int id) const;

    // The resource scope stack (see ResourceScope).
    void push(const std::wstring& module);
    void pop();
    std::wstring currentModule() const;

    struct Module;  // opaque: one loaded module's resources

private:
    Resources();
    ~Resources();
    std::vector<const Module*> searchOrder() const;
    const Module* find(const std::wstring& name) const;
    static std::vector<std::filesystem::path> partFiles(const std::filesystem::path& folder,
                                                        const std::filesystem::path& main);

    std::filesystem::path folder_;
    std::vector<std::unique_ptr<Module>> modules_;
    std::vector<std::wstring> scopes_;
};

} // namespace cad
