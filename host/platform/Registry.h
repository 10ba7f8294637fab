#pragma once

#include "host/CadApi.h"
#include "host/platform/RegistryKey.h"

#include <filesystem>
#include <memory>
#include <string>

namespace cad {

// The settings registry: a hierarchy of keys holding named values, kept in
// one file per root under a folder. Key and value names are matched ignoring
// case and keep the case they were created with. Every change is written at
// once (to a temporary file that then replaces the store), and a store that
// another process changed is read again before the next access, so cadhost
// and the launcher see each other's settings.
class CAD_API Registry {
public:
    explicit Registry(std::filesystem::path folder);
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // The process's registry, in defaultFolder().
    static Registry& current();
    // $CADHOST_REGISTRY, else $XDG_CONFIG_HOME/cadhost, else ~/.config/cadhost.
    static std::filesystem::path defaultFolder();

    const std::filesystem::path& folder() const { return folder_; }

    // Opens a key, creating it and any missing parent first.
    RegistryKey createKey(RegistryRoot root, const std::wstring& path);
    // Opens an existing key; a closed handle when it does not exist.
    RegistryKey openKey(RegistryRoot root, const std::wstring& path);

    // What went wrong last with the store files (a damaged file that was set
    // aside, a store that could not be written); empty when nothing did.
    const std::wstring& lastError() const { return lastError_; }

private:
    friend class RegistryKey;
    struct Hive;

    Hive& hive(RegistryRoot root);
    // The node at a path, after reading the store again if it changed; null
    // when the path does not exist (and create is false).
    RegistryNode* find(RegistryRoot root, const std::vector<std::wstring>& path, bool create, bool* created = nullptr);
    bool commit(RegistryRoot root);
    void load(Hive& hive);
    void setAside(Hive& hive, const std::string& reason);

    std::filesystem::path folder_;
    std::unique_ptr<Hive> hives_[2];
    std::wstring lastError_;
};

} // namespace cad
