#pragma once

#include <cstdint>
#include <string>

// One entry of the layer configuration: the kind of entity (a short word
// such as "桥架", compared with case), the layer its entities go to, and
// the colour index that layer gets when it is created.
class CLayerInfo {
public:
    CLayerInfo() = default;
    CLayerInfo(const std::wstring& entityType, const std::wstring& layerName, std::int32_t colorIndex);
    virtual ~CLayerInfo();
    CLayerInfo(const CLayerInfo&) = default;
    CLayerInfo& operator=(const CLayerInfo&) = default;

    void Set(const std::wstring& entityType, const std::wstring& layerName, std::int32_t colorIndex);

    std::wstring m_strEntityType;
    std::wstring m_strLayerName;
    std::int32_t m_nColorIndex = 0;
};
