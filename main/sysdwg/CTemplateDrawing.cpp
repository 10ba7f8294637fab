/*
 * Reads a drawing file into a database of its own, scales it once while loading, and lets a pen
 * copy it to given insertion points.
 */
#include "main/sysdwg/CTemplateDrawing.h"

#include "appcommon/CMorvekUtil.h"
#include "common/drawing/CDrawingPen.h"

#include "host/database/Database.h"
#include "host/geometry/Matrix3d.h"

// Defined here, like the destructor, because unique_ptr needs the complete Database type, which
// the header only declares.
CTemplateDrawing::CTemplateDrawing() = default;

CTemplateDrawing::~CTemplateDrawing() = default;

bool CTemplateDrawing::Read(const std::wstring& strPath, double dScale)
{
    auto db = std::make_unique<cad::Database>(false, true);
    if (db->readDwgFile(strPath, cad::FileShareMode::denyNone, false, L"") != cad::Status::ok) {
        // A failed read also drops the drawing of an earlier one, so Copy then returns null.
        m_pDb.reset();
        return false;
    }
    CMorvekUtil::ScaleDatabase(db.get(), dScale);
    m_pDb = std::move(db);
    return true;
}

CDrawingCopy* CTemplateDrawing::Copy(const cad::Point3d& ptInsert, CDrawingPen& pen) const
{
    return m_pDb ? &pen.Copy(*m_pDb, cad::Matrix3d::translation(ptInsert.asVector())) : nullptr;
}
