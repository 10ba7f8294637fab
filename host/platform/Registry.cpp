/*
 * Holds each root's keys as a tree in memory and keeps it in step with that root's store file. An
 * access goes through find and hive, which reads the file again when its stamp differs from the
 * remembered one. A change is made in the tree first and then written by commit, with no other
 * access to that root in between. A store that cannot be read is set aside and its tree starts
 * empty.
 */
#include "host/platform/Registry.h"

#include "host/platform/CodePage.h"
#include "host/platform/RegistryFile.h"
#include "host/platform/RegistryNode.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sys/stat.h>
#include <system_error>

namespace cad {

namespace fs = std::filesystem;

namespace {

// What identifies one version of a store file: a rename gives a new inode.
struct FileStamp {
    dev_t device;
    ino_t inode;
    off_t size;
    long long mtimeNs;
    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> stampOf(const fs::path& file)
{
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        return std::nullopt;
    // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005.
    return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}

const char* rootName(RegistryRoot root)
{
    return root == RegistryRoot::currentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

// Tries the base name, then base.1, base.2 and so on, until one does not exist.
fs::path unusedName(const fs::path& base)
{
    fs::path candidate = base;
    std::error_code ec;
    for (int n = 1; fs::exists(candidate, ec); ++n)
        candidate = base.string() + "." + std::to_string(n);
    return candidate;
}

} // namespace

// One root's tree with the stamp of the file it was read from. An empty stamp on a loaded hive
// means that there was no file.
struct Registry::Hive {
    fs::path file;
    RegistryNode tree;
    std::optional<FileStamp> stamp;
    bool loaded = false;
};

Registry::Registry(fs::path folder) : folder_(std::move(folder))
{
    for (const RegistryRoot root : {RegistryRoot::currentUser, RegistryRoot::localMachine}) {
        auto hive = std::make_unique<Hive>();
        hive->file = folder_ / (std::string(rootName(root)) + ".xml");
        hives_[static_cast<int>(root)] = std::move(hive);
    }
}

Registry::~Registry() = default;

Registry& Registry::current()
{
    // Built on the first call, so later changes to the environment variables do not move the
    // registry.
    static Registry registry(defaultFolder());
    return registry;
}

fs::path Registry::defaultFolder()
{
    if (const char* folder = std::getenv("CADHOST_REGISTRY"); folder && *folder)
        return folder;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return fs::path(config) / "cadhost";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".config" / "cadhost";
}

Registry::Hive& Registry::hive(RegistryRoot root)
{
    Hive& h = *hives_[static_cast<int>(root)];
    // Two empty stamps are equal, so a missing file is not loaded again until it appears. Loading
    // replaces the tree, so node pointers from an earlier find must not be kept across this call.
    if (!h.loaded || stampOf(h.file) != h.stamp)
        load(h);
    return h;
}

void Registry::load(Hive& hive)
{
    hive.tree = RegistryNode();
    hive.loaded = true;
    // Taken before reading: if the file is replaced meanwhile, the stamps differ at the next
    // access and it is read again.
    hive.stamp = stampOf(hive.file);
    if (!hive.stamp)
        return;
    std::string error;
    if (!readRegistryFile(hive.file, hive.tree, error)) {
        // Drops the nodes read before the damage was met.
        hive.tree = RegistryNode();
        setAside(hive, error);
    }
}

// A damaged store is renamed, not overwritten, so nothing in it is lost.
void Registry::setAside(Hive& hive, const std::string& reason)
{
    const fs::path kept = unusedName(hive.file.string() + ".damaged");
    std::error_code ec;
    fs::rename(hive.file, kept, ec);
    const std::string text = "registry store " + hive.file.string() + " is damaged (" + reason + "); " +
                             (ec ? "it could not be set aside" : "it was kept as " + kept.string()) +
                             " and the settings start empty";
    lastError_ = fromUtf8(text);
    std::fprintf(stderr, "cadhost: %s\n", text.c_str());
    // Stamps what is at the name now. If the rename failed, this is the damaged file itself, which
    // is then not read and complained about again until it changes.
    hive.stamp = stampOf(hive.file);
}

bool Registry::commit(RegistryRoot root)
{
    // Takes the hive directly, because hive() could load the file again and lose the change about
    // to be written.
    Hive& h = *hives_[static_cast<int>(root)];
    std::string error;
    if (writeRegistryFile(h.file, h.tree, error)) {
        // Without the new stamp, our own write would look like another process's change and cause
        // a reload.
        h.stamp = stampOf(h.file);
        return true;
    }
    lastError_ = fromUtf8("registry store " + h.file.string() + ": " + error);
    std::fprintf(stderr, "cadhost: %s\n", toUtf8(lastError_).c_str());
    h.loaded = false; // drop the change that did not reach the store
    return false;
}

RegistryNode* Registry::find(RegistryRoot root, const std::vector<std::wstring>& path, bool create, bool* created)
{
    RegistryNode* node = &hive(root).tree;
    for (const std::wstring& name : path) {
        RegistryNode* next = node->child(name);
        if (!next) {
            if (!create)
                return nullptr;
            next = &node->addChild(name);
            // Is only ever set to true, so the caller must start it at false.
            if (created)
                *created = true;
        }
        node = next;
    }
    return node;
}

RegistryKey Registry::createKey(RegistryRoot root, const std::wstring& path)
{
    return RegistryKey(this, root, {}).createSubKey(path);
}

RegistryKey Registry::openKey(RegistryRoot root, const std::wstring& path)
{
    return RegistryKey(this, root, {}).openSubKey(path);
}

} // namespace cad
