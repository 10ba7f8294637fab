#pragma once

#include "host/platform/RegistryKey.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace cad {

// One key of the registry held in memory: its values in creation order and
// its sub-keys in name order (ignoring case), as the original lists them.
class RegistryNode {
public:
    explicit RegistryNode(std::wstring name = {}) : name_(std::move(name)) {}

    const std::wstring& name() const { return name_; }

    RegistryNode* child(std::wstring_view name) const;
    RegistryNode& addChild(const std::wstring& name);
    bool removeChild(std::wstring_view name);
    const std::vector<std::unique_ptr<RegistryNode>>& children() const { return children_; }

    const RegistryValue* value(std::wstring_view name) const;
    void setValue(const std::wstring& name, RegistryValue value);
    bool removeValue(std::wstring_view name);
    const std::vector<std::pair<std::wstring, RegistryValue>>& values() const { return values_; }

private:
    std::wstring name_;
    std::vector<std::pair<std::wstring, RegistryValue>> values_;
    std::vector<std::unique_ptr<RegistryNode>> children_;
};

} // namespace cad
