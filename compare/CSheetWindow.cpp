/*
 * Flattens extents to their x and y bounds, leaving the path empty.
 */
#include "compare/CSheetWindow.h"

#include "host/geometry/Extents3d.h"

CSheetWindow::CSheetWindow(const cad::Extents3d& extents)
    : m_minX(extents.minPoint().x), m_minY(extents.minPoint().y), m_maxX(extents.maxPoint().x),
      m_maxY(extents.maxPoint().y)
{
}
