/*
 * Holds one process-wide set of live proxies behind a mutex. Each function takes the lock for its
 * whole body, so threads may create and destroy proxies while another asks for a snapshot.
 */
#include "host/database/ProxyRegistry.h"

#include <mutex>
#include <unordered_set>

namespace cad {

namespace {

struct ProxyRegistryState {
    std::mutex lock;
    std::unordered_set<const DbObject*> proxies;
};

ProxyRegistryState& registryState()
{
    // Built on first use, so a proxy constructed during static initialisation already finds it.
    static ProxyRegistryState state;
    return state;
}

} // namespace

void ProxyRegistry::add(const DbObject* proxy)
{
    const std::lock_guard guard(registryState().lock);
    registryState().proxies.insert(proxy);
}

void ProxyRegistry::remove(const DbObject* proxy)
{
    const std::lock_guard guard(registryState().lock);
    registryState().proxies.erase(proxy);
}

bool ProxyRegistry::empty()
{
    const std::lock_guard guard(registryState().lock);
    return registryState().proxies.empty();
}

std::vector<const DbObject*> ProxyRegistry::snapshot()
{
    const std::lock_guard guard(registryState().lock);
    return {registryState().proxies.begin(), registryState().proxies.end()};
}

} // namespace cad
