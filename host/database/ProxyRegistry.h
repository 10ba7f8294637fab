#pragma once

#include "host/CadApi.h"

#include <vector>

namespace cad {

class DbObject;

// The proxy entities and proxy objects alive in the process, so that what
// is done with proxies (giving them back their class once a module brings
// it) costs nothing on a drawing that holds none, and visits each proxy
// rather than every object of every drawing.
class CAD_API ProxyRegistry {
public:
    static void add(const DbObject* proxy);
    static void remove(const DbObject* proxy);
    static bool empty();
    // The proxies alive now, in no particular order.
    static std::vector<const DbObject*> snapshot();
};

} // namespace cad
