#pragma once

#include "host/database/ProxyData.h"

#include <utility>

namespace cad {

// What a proxy entity and a proxy object share over their base class (Entity
// or DbObject): the kept data, read from it, and an erase only when the
// original class allows it.
template <class Base> class CAD_API ProxyOf : public Base {
public:
    ProxyOf() = default;
    explicit ProxyOf(ProxyData data) : data_(std::move(data)) {}

    const ProxyData& proxyData() const { return data_; }
    ProxyData& proxyData() { return data_; }
    const std::wstring& originalClassName() const { return data_.className; }
    const std::wstring& originalDxfName() const { return data_.dxfName; }
    const std::wstring& applicationDescription() const { return data_.appName; }
    int proxyFlags() const { return data_.proxyFlags; }

protected:
    Status subErase(bool erasing) override
    {
        return (data_.proxyFlags & ProxyData::kEraseAllowed) ? Base::subErase(erasing) : Status::notApplicable;
    }

    ProxyData data_;
};

} // namespace cad
