#pragma once

#include "host/CadApi.h"

#include <string>
#include <vector>

namespace cad {

class RxObject;

// Named services modules register ("ServiceDictionary"): a service marks
// that something is loaded; it stays its registrant's.
class CAD_API ServiceDictionary {
public:
    static ServiceDictionary& instance();

    // The service registered under the name: the new one, or the one that
    // was there already (which stays).
    RxObject* registerService(const std::wstring& name, RxObject* service);
    // Registers a new plain service object (deleted by whoever removes it).
    RxObject* registerService(const std::wstring& name);
    RxObject* find(const std::wstring& name) const;
    // Removes and returns the service (null when none).
    RxObject* remove(const std::wstring& name);
    std::vector<std::wstring> names() const;
    // Removes the services a module registered (unloading).
    void removeOwnedBy(const void* owner);

private:
    struct Entry {
        std::wstring name;
        RxObject* service;
        const void* owner;
    };
    ServiceDictionary() = default;
    RxObject* add(const std::wstring& name, RxObject* service, const void* owner);

    std::vector<Entry> services_;
};

} // namespace cad
