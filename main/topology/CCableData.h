#pragma once

#include "host/geometry/Point3d.h"

#include <cstdint>
#include <string>
#include <vector>

// The stored route of one device link.
class CCableData {
public:
    CCableData() = default;
    CCableData(const CCableData&) = default;
    CCableData& operator=(const CCableData&) = default;
    virtual ~CCableData() = default;

    std::wstring m_key;
    std::wstring m_text;                // kept by the file, empty as built
    std::vector<std::int32_t> m_path;   // node indexes from one device's node to the other's
    cad::Point3dArray m_points;         // topology positions of the nodes of m_path
    double m_length = 0.0;              // metres
};
