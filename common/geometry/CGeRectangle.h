#pragma once

#include "common/VrelCommonLibExport.h"

// An axis-parallel rectangle record. A new one is empty (1e40, 1e40, -1e40,
// -1e40), so that anything merged into it replaces the limits.
class VRELCOMMONLIB_API CGeRectangle {
public:
    CGeRectangle() = default;

    // Stored as given, not reordered.
    void Set(double minX, double minY, double maxX, double maxY);
    void Get(double& minX, double& minY, double& maxX, double& maxY) const;
    // Strictly positive width and height.
    bool IsValid() const;

private:
    double m_dMinX = 1e40;
    double m_dMinY = 1e40;
    double m_dMaxX = -1e40;
    double m_dMaxY = -1e40;
};
