#pragma once

#include "common/VrelCommonLibExport.h"

// A plain two-dimensional box. A new one is empty (minima 1e20, maxima
// -1e20), the identity of AddExt.
class VRELCOMMONLIB_API CRectExtent {
public:
    CRectExtent() = default;
    CRectExtent(double minX, double minY, double maxX, double maxY);
    virtual ~CRectExtent();
    CRectExtent(const CRectExtent&) = default;
    CRectExtent& operator=(const CRectExtent&) = default;

    // The union with the other box.
    void AddExt(const CRectExtent& other);
    double GetWidth() const { return m_dMaxX - m_dMinX; }
    double GetHeight() const { return m_dMaxY - m_dMinY; }

    double m_dMinX = 1e20;
    double m_dMinY = 1e20;
    double m_dMaxX = -1e20;
    double m_dMaxY = -1e20;
};
