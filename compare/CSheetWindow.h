#pragma once

#include <string>

namespace cad {
class Extents3d;
}

// One sheet of a split: the file it goes to and its window on model space
// (world x and y).
class CSheetWindow {
public:
    CSheetWindow() = default;
    CSheetWindow(double minX, double minY, double maxX, double maxY) : m_minX(minX), m_minY(minY), m_maxX(maxX), m_maxY(maxY) {}
    explicit CSheetWindow(const cad::Extents3d& extents);

    double Area() const { return (m_maxX - m_minX) * (m_maxY - m_minY); }
    // Bounds included.
    bool Contains(double x, double y) const { return x >= m_minX && x <= m_maxX && y >= m_minY && y <= m_maxY; }

    std::wstring m_strPath;
    double m_minX = 0, m_minY = 0, m_maxX = 0, m_maxY = 0;
};
