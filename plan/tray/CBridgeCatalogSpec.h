#pragma once

#include <string>

// The spec a catalog type gives a run.
class CBridgeCatalogSpec {
public:
    CBridgeCatalogSpec() = default;
    virtual ~CBridgeCatalogSpec();

    // The Spec of the first enabled type of the name (case ignored); false,
    // strSpec unchanged, when there is none.
    static bool Find(const std::wstring& strName, std::wstring& strSpec);
};
