#pragma once

#include "host/base/ObjectId.h"
#include "host/base/ResBuf.h"

#include <string>
#include <vector>

namespace cad {

class ObjectReactor;

// What few objects of a drawing have: extended data, an extension
// dictionary, reactors. Kept apart from DbObject and made on first use, so
// that the many plain entities of a large drawing do not carry it. Internal
// to the host.
struct DbObjectExtras {
    struct XDataChain {
        std::wstring app;
        ResBuf::Items items;
    };

    std::vector<XDataChain> xdata;
    ObjectId extDict;
    std::vector<ObjectReactor*> reactors;
    ObjectIdArray persistentReactors;
};

} // namespace cad
