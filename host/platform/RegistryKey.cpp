/*
 * Implements a key handle that holds a registry, a root and a path, but no pointer to a node. Each
 * operation looks its path up again through Registry::find, which may first read a changed store,
 * so a handle whose key was deleted elsewhere simply finds nothing. Changes follow one order: find
 * the node, alter it in memory, commit. Queries return copies, which stay valid when the tree is
 * loaded again.
 */
#include "host/platform/RegistryKey.h"

#include "host/platform/Registry.h"
#include "host/platform/RegistryNode.h"

#include <algorithm>

namespace cad {

namespace {

// Empty parts are dropped, so leading, doubled and trailing separators do not matter, and an empty
// path has no parts.
std::vector<std::wstring> splitKeyPath(const std::wstring& path)
{
    std::vector<std::wstring> parts;
    size_t start = 0;
    while (start <= path.size()) {
        // Without a further separator, find gives npos and min turns it into the path's length.
        // For "A\B", end is 1 and then 3, and start becomes 4, which ends the loop.
        const size_t end = std::min(path.find(L'\\', start), path.size());
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::vector<std::wstring> joined(std::vector<std::wstring> base, const std::wstring& path)
{
    for (std::wstring& part : splitKeyPath(path))
        base.push_back(std::move(part));
    return base;
}

// An index past the end gives nothing, which tells a caller counting upwards to stop.
template <typename T>
std::optional<T> at(const std::vector<T>& items, size_t index)
{
    return index < items.size() ? std::optional<T>(items[index]) : std::nullopt;
}

} // namespace

// The pointer holds only until the next lookup, which may replace the tree; use it at once and do
// not store it.
RegistryNode* RegistryKey::node() const
{
    return registry_ ? registry_->find(root_, path_, false) : nullptr;
}

// Does not check registry_: call it only after a lookup through this handle has succeeded.
bool RegistryKey::commit() const
{
    return registry_->commit(root_);
}

RegistryKey RegistryKey::createSubKey(const std::wstring& path) const
{
    // The handle's own key must still exist. Without this check, find would quietly make a deleted
    // key again as a missing parent.
    if (!node())
        return {};
    std::vector<std::wstring> full = joined(path_, path);
    bool created = false;
    registry_->find(root_, full, true, &created);
    // One commit writes all the levels that find added, and nothing is written when they were all
    // there. After a failed commit the tree is read again at the next access, so the added keys
    // vanish.
    if (created && !commit())
        return {};
    return RegistryKey(registry_, root_, std::move(full));
}

RegistryKey RegistryKey::openSubKey(const std::wstring& path) const
{
    if (!node())
        return {};
    std::vector<std::wstring> full = joined(path_, path);
    if (!registry_->find(root_, full, false))
        return {};
    return RegistryKey(registry_, root_, std::move(full));
}

bool RegistryKey::setValue(const std::wstring& name, const RegistryValue& value) const
{
    RegistryNode* n = node();
    if (!n)
        return false;
    // The program sets its installation's values at every start; rewriting
    // the store (and waiting for the disk) when it already holds them cost
    // a good part of the start.
    if (const RegistryValue* held = n->value(name); held && held->type == value.type && held->data == value.data)
        return true;
    n->setValue(name, value);
    return commit();
}

bool RegistryKey::setString(const std::wstring& name, std::wstring_view text) const
{
    return setValue(name, RegistryValue::fromString(text));
}

bool RegistryKey::setDword(const std::wstring& name, uint32_t number) const
{
    return setValue(name, RegistryValue::fromDword(number));
}

bool RegistryKey::setBinary(const std::wstring& name, const uint8_t* data, size_t size) const
{
    // A null pointer is accepted with size 0 and gives a value without bytes.
    if (!data && size > 0)
        return false;
    return setValue(name, RegistryValue{RegistryType::binary, std::vector<uint8_t>(data, data + size)});
}

std::optional<RegistryValue> RegistryKey::queryValue(const std::wstring& name) const
{
    const RegistryNode* n = node();
    const RegistryValue* value = n ? n->value(name) : nullptr;
    return value ? std::optional<RegistryValue>(*value) : std::nullopt;
}

std::optional<std::wstring> RegistryKey::queryString(const std::wstring& name, size_t maxBytes) const
{
    const auto value = queryValue(name);
    // The limit is in stored bytes, not characters, and a longer value gives nothing rather than a
    // shortened text.
    if (!value || value->data.size() > maxBytes)
        return std::nullopt;
    return value->text();
}

std::optional<uint32_t> RegistryKey::queryDword(const std::wstring& name) const
{
    const auto value = queryValue(name);
    return value ? value->dword() : std::nullopt;
}

std::vector<std::wstring> RegistryKey::subKeyNames() const
{
    std::vector<std::wstring> names;
    if (const RegistryNode* n = node())
        for (const auto& child : n->children())
            names.push_back(child->name());
    return names;
}

std::vector<std::wstring> RegistryKey::valueNames() const
{
    std::vector<std::wstring> names;
    if (const RegistryNode* n = node())
        for (const auto& value : n->values())
            names.push_back(value.first);
    return names;
}

std::optional<std::wstring> RegistryKey::subKeyName(size_t index) const
{
    // The list is built anew for each call, so an index refers to the keys of that moment;
    // removing a key moves the later ones down by one.
    return at(subKeyNames(), index);
}

std::optional<std::wstring> RegistryKey::valueName(size_t index) const
{
    return at(valueNames(), index);
}

bool RegistryKey::deleteValue(const std::wstring& name) const
{
    RegistryNode* n = node();
    // Each step runs only if the one before succeeded, so deleting a value that is not there
    // returns false without writing the store.
    return n && n->removeValue(name) && commit();
}

bool RegistryKey::removeSubKey(const std::wstring& path, bool withSubKeys) const
{
    std::vector<std::wstring> parentPath = joined(path_, path);
    // A path without parts, such as an empty one, would name the handle's own key, which cannot be
    // removed through itself.
    if (!registry_ || parentPath.size() == path_.size())
        return false;
    const std::wstring name = parentPath.back();
    parentPath.pop_back();
    // Removal is done from the parent: for a handle at A and the path "B\C", the parent is A\B and
    // the name is C.
    RegistryNode* parent = registry_->find(root_, parentPath, false);
    const RegistryNode* child = parent ? parent->child(name) : nullptr;
    // Only subkeys block a plain delete; a key that still holds values is removed with them.
    if (!child || (!withSubKeys && !child->children().empty()))
        return false;
    parent->removeChild(name);
    return commit();
}

bool RegistryKey::deleteSubKey(const std::wstring& path) const
{
    return removeSubKey(path, false);
}

bool RegistryKey::deleteSubKeyTree(const std::wstring& path) const
{
    return removeSubKey(path, true);
}

} // namespace cad
