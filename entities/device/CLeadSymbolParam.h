#pragma once

#include "host/geometry/Point2d.h"

#include <cstdint>
#include <string>

// What a lead symbol says of the connection it stands for: how far the end
// lies from the start, both elevations (metres), the kind of run with its
// material, the pipe count, whether the link line shows, and both points.
class CLeadSymbolParam {
public:
    // The kinds of run; no other value is valid.
    enum LinkType : std::uint16_t { kNone = 0, kTray = 1, kConduit = 2 };

    double m_dRelativeDistance = 0.0;
    double m_dStartElevation = 0.0;
    double m_dEndElevation = 0.0;
    std::uint16_t m_nLinkType = kNone;
    std::wstring m_strMaterialType;
    std::wstring m_strMaterialSpec;
    std::int32_t m_nPipeCount = 0;
    bool m_bShowLinkLine = false;
    cad::Point2d m_ptFrom;
    cad::Point2d m_ptTo;
};
