#pragma once

#include "host/CadApi.h"

#include <utility>
#include <vector>

namespace cad {

class Document;

// While it lives, what happens to the open drawings is no change of theirs
// (DBMOD): a module starting or going (its records, proxies turned into its
// objects and back) does not make the person's drawings unsaved.
class CAD_API UncountedChanges {
public:
    UncountedChanges();
    ~UncountedChanges();
    UncountedChanges(const UncountedChanges&) = delete;
    UncountedChanges& operator=(const UncountedChanges&) = delete;

private:
    std::vector<std::pair<Document*, int>> before_;
};

} // namespace cad
