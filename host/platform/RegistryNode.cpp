/*
 * Holds the lookups and edits of one in-memory key. Every lookup by name goes through findNamed, a
 * linear scan that ignores case, so "Foo" and "FOO" are the same item. Sub-keys are kept sorted as
 * they are inserted, while values stay in the order they were first set.
 */
#include "host/platform/RegistryNode.h"

#include "host/platform/TextCase.h"

#include <algorithm>

namespace cad {

namespace {

// Serves both lists: children are pointers with a name(), values are pairs whose first member is
// the name.
template <typename Items>
auto findNamed(Items& items, std::wstring_view name)
{
    return std::find_if(items.begin(), items.end(), [&](const auto& item) {
        if constexpr (requires { item->name(); })
            return equalsNoCase(item->name(), name);
        else
            return equalsNoCase(item.first, name);
    });
}

} // namespace

RegistryNode* RegistryNode::child(std::wstring_view name) const
{
    const auto it = findNamed(children_, name);
    return it == children_.end() ? nullptr : it->get();
}

RegistryNode& RegistryNode::addChild(const std::wstring& name)
{
    const std::wstring key = foldCase(name);
    // Stops at the first greater folded name: "beta" goes before "Gamma" in "Alpha", "Gamma". An
    // equal name already there is passed, not replaced.
    const auto at = std::find_if(children_.begin(), children_.end(),
                                 [&](const auto& c) { return foldCase(c->name_) > key; });
    // The node lives on the heap, so this reference survives later insertions.
    return **children_.insert(at, std::make_unique<RegistryNode>(name));
}

bool RegistryNode::removeChild(std::wstring_view name)
{
    const auto it = findNamed(children_, name);
    if (it == children_.end())
        return false;
    children_.erase(it);
    return true;
}

const RegistryValue* RegistryNode::value(std::wstring_view name) const
{
    const auto it = findNamed(values_, name);
    // Points into the vector: adding or removing a value may invalidate it.
    return it == values_.end() ? nullptr : &it->second;
}

void RegistryNode::setValue(const std::wstring& name, RegistryValue value)
{
    const auto it = findNamed(values_, name);
    // Overwriting keeps the value's position and the spelling of its first name.
    if (it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace_back(name, std::move(value));
}

bool RegistryNode::removeValue(std::wstring_view name)
{
    const auto it = findNamed(values_, name);
    if (it == values_.end())
        return false;
    values_.erase(it);
    return true;
}

} // namespace cad
