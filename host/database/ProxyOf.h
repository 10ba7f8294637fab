#pragma once

#include "host/database/IdMapping.h"
#include "host/database/ProxyData.h"
#include "host/database/ProxyRegistry.h"

#include <utility>

namespace cad {

// What a proxy entity and a proxy object share over their base class (Entity
// or DbObject): the kept data, read from it, and an erase only when the
// original class allows it. Every proxy is in the registry of live proxies
// from construction to destruction.
template <class Base> class CAD_API ProxyOf : public Base {
public:
    ProxyOf() { ProxyRegistry::add(this); }
    explicit ProxyOf(ProxyData data) : data_(std::move(data)) { ProxyRegistry::add(this); }
    ~ProxyOf() override { ProxyRegistry::remove(this); }
    ProxyOf(const ProxyOf&) = delete;
    ProxyOf& operator=(const ProxyOf&) = delete;

    const ProxyData& proxyData() const { return data_; }
    ProxyData& proxyData() { return data_; }
    const std::wstring& originalClassName() const { return data_.className; }
    const std::wstring& originalDxfName() const { return data_.dxfName; }
    const std::wstring& applicationDescription() const { return data_.appName; }
    int proxyFlags() const { return data_.proxyFlags; }

    // A copy within its drawing only when the original class allows cloning;
    // what travels to another drawing (insert, write block) goes along.
    Status deepClone(DbObject* owner, DbObject*& clone, IdMapping& idMap, bool isPrimary = true) const override
    {
        clone = nullptr;
        const Database* dest = idMap.destDb() ? idMap.destDb() : this->database();
        if (!(data_.proxyFlags & ProxyData::kCloningAllowed) && dest == this->database())
            return Status::notApplicable;
        return Base::deepClone(owner, clone, idMap, isPrimary);
    }

protected:
    Status subErase(bool erasing) override
    {
        return (data_.proxyFlags & ProxyData::kEraseAllowed) ? Base::subErase(erasing) : Status::notApplicable;
    }

    ProxyData data_;
};

} // namespace cad
