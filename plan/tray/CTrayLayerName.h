#pragma once

#include <string>

// The layers the tray commands post to, from the layer configuration; each
// is added to the working drawing when it is missing.
class CTrayLayerName {
public:
    CTrayLayerName() = default;
    virtual ~CTrayLayerName();

    static std::wstring Label();   // kind "标注"
    static std::wstring Channel(); // kind "电缆沟"
};
