#pragma once

#include "host/base/ResBuf.h"
#include "host/filer/FilerItem.h"

#include <string>

namespace cad {

class DwgFiler;
class DxfFiler;

// What the host keeps of an object whose class it does not know (or that
// asked to become a proxy): its class names, its drawing-file groups, its
// filed fields and its graphics, all written back unchanged.
struct CAD_API ProxyData {
    std::wstring className;
    std::wstring dxfName;
    std::wstring appName;
    int proxyFlags = 0;
    ResBuf dxfGroups;   // the object's own drawing-file form
    FilerItems fields;  // its filed fields, as a file filer gives them
    ByteArray graphics; // proxy graphics kept from a file

    Status dwgOut(DwgFiler* filer) const;
    Status dwgIn(DwgFiler* filer);
    // The groups from the filer's position to the end of the object.
    static ResBuf readDxfGroups(DxfFiler* filer);

    static constexpr int kEraseAllowed = 1;
    static constexpr int kTransformAllowed = 2;
    static constexpr int kCloningAllowed = 128;
};

} // namespace cad
