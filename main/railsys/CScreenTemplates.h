#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <map>
#include <memory>
#include <set>
#include <string>

class CDrawingCopy;
class CDrawingPen;

namespace cad {
class Database;
}

// The templates of the integrated display drawing, each read once per run:
// the main template PIS.dwg (kind 0) and the screen modules PIS-1.dwg to
// PIS-4.dwg (kinds 1 to 4, CScreenModule). Reading a file for every module
// and comparing model space before and after would make each module cost as
// much as the drawing.
class CScreenTemplates {
public:
    static constexpr int kMainTemplate = 0;

    // The folder with its separator.
    explicit CScreenTemplates(std::wstring strFolder);
    ~CScreenTemplates();

    static std::wstring FileName(int kind);
    // Reads the templates of the kinds not read yet; the path of the first
    // that cannot be read, empty when all could.
    std::wstring Load(const std::set<int>& kinds);
    // A copy of the kind's template at the point, drawn with the pen; null
    // when the template was not read. The templates outlive the pen's posting.
    CDrawingCopy* Copy(int kind, const cad::Point3d& point, CDrawingPen& pen) const;
    // The kind's template inserted into the working drawing at the point,
    // markers and all; the ids of its entities out. False when the
    // template was not read or the drawing refused it.
    bool Insert(int kind, const cad::Point3d& point, cad::ObjectIdArray& ids) const;

private:
    std::wstring m_strFolder;
    std::map<int, std::unique_ptr<cad::Database>> m_templates;
};
