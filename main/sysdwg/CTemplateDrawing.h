#pragma once

#include "host/geometry/Point3d.h"

#include <memory>
#include <string>

class CDrawingCopy;
class CDrawingPen;

namespace cad {
class Database;
}

// A background or template drawing read from its file for a pen to copy
// (CDrawingPen::Copy): kept until the pen has posted.
class CTemplateDrawing {
public:
    CTemplateDrawing();
    ~CTemplateDrawing();
    CTemplateDrawing(const CTemplateDrawing&) = delete;
    CTemplateDrawing& operator=(const CTemplateDrawing&) = delete;

    // Reads the file and scales its entities about its base point; false,
    // nothing kept, when the file cannot be read.
    bool Read(const std::wstring& strPath, double dScale = 1.0);
    // A copy of the drawing with its origin at the point, drawn with the
    // pen; null when nothing was read.
    CDrawingCopy* Copy(const cad::Point3d& ptInsert, CDrawingPen& pen) const;

private:
    std::unique_ptr<cad::Database> m_pDb;
};
