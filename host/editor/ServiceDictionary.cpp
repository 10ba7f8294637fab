/*
 * Keeps a flat list of named service pointers, each tagged with the module that registered it.
 * Both ways of registering end in add, where the first entry under a name wins, so a name occurs
 * only once. Dropping an entry, by name or by owner, deletes no service object.
 */
#include "host/editor/ServiceDictionary.h"

#include "host/base/RxObject.h"
#include "host/editor/CodeOwner.h"

#include <algorithm>

namespace cad {

ServiceDictionary& ServiceDictionary::instance()
{
    static ServiceDictionary dictionary;
    return dictionary;
}

RxObject* ServiceDictionary::add(const std::wstring& name, RxObject* service, const void* owner)
{
    if (RxObject* existing = find(name))
        return existing;
    if (!service || name.empty())
        return nullptr;
    services_.push_back({name, service, owner});
    return service;
}

RxObject* ServiceDictionary::registerService(const std::wstring& name, RxObject* service)
{
    // The return address has to be read here, in the function the module calls; inside add it
    // would point back into this class and give the wrong owner.
    return add(name, service, CodeOwner::ofAddress(__builtin_return_address(0)));
}

RxObject* ServiceDictionary::registerService(const std::wstring& name)
{
    // Looked up before the allocation, so a repeated name creates no second object.
    if (RxObject* existing = find(name))
        return existing;
    return add(name, new RxObject(), CodeOwner::ofAddress(__builtin_return_address(0)));
}

RxObject* ServiceDictionary::find(const std::wstring& name) const
{
    for (const auto& e : services_)
        if (e.name == name)
            return e.service;
    return nullptr;
}

RxObject* ServiceDictionary::remove(const std::wstring& name)
{
    const auto it = std::find_if(services_.begin(), services_.end(), [&](const auto& e) { return e.name == name; });
    if (it == services_.end())
        return nullptr;
    RxObject* service = it->service;
    services_.erase(it);
    return service;
}

std::vector<std::wstring> ServiceDictionary::names() const
{
    std::vector<std::wstring> out;
    for (const auto& e : services_)
        out.push_back(e.name);
    return out;
}

void ServiceDictionary::removeOwnedBy(const void* owner)
{
    std::erase_if(services_, [&](const Entry& e) { return e.owner == owner; });
}

} // namespace cad
