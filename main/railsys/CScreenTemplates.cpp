/*
 * Keeps one side database per template kind, filled by Load and used by Copy and Insert. A kind
 * that was not loaded makes Copy answer null and Insert answer false, so Load has to come first.
 * Copy draws through the pen, while Insert writes straight into the working database.
 */
#include "main/railsys/CScreenTemplates.h"

#include "common/drawing/CDrawingPen.h"

#include "host/database/Database.h"
#include "host/geometry/Matrix3d.h"
#include "host/platform/Format.h"

#include <utility>

CScreenTemplates::CScreenTemplates(std::wstring strFolder) : m_strFolder(std::move(strFolder)) {}

CScreenTemplates::~CScreenTemplates() = default;

std::wstring CScreenTemplates::FileName(int kind)
{
    return kind == kMainTemplate ? std::wstring(L"PIS.dwg") : cad::format(L"PIS-%d.dwg", kind);
}

std::wstring CScreenTemplates::Load(const std::set<int>& kinds)
{
    for (int kind : kinds) {
        if (m_templates.count(kind))
            continue;
        const std::wstring path = m_strFolder + FileName(kind);
        auto source = std::make_unique<cad::Database>(false, true);
        // Only a database that was read reaches the map, so after a failure the kinds read before
        // it stay, and a later call tries the failed one again.
        if (source->readDwgFile(path, cad::FileShareMode::denyNone, false, L"") != cad::Status::ok)
            return path;
        m_templates[kind] = std::move(source);
    }
    return std::wstring();
}

CDrawingCopy* CScreenTemplates::Copy(int kind, const cad::Point3d& point, CDrawingPen& pen) const
{
    const auto found = m_templates.find(kind);
    return found == m_templates.end() ? nullptr
                                      : &pen.Copy(*found->second, cad::Matrix3d::translation(point.asVector()));
}

bool CScreenTemplates::Insert(int kind, const cad::Point3d& point, cad::ObjectIdArray& ids) const
{
    // Cleared first, so a false answer for an unread template leaves no ids from an earlier call.
    ids.clear();
    const auto found = m_templates.find(kind);
    cad::Database* pWorking = cad::workingDatabase();
    return found != m_templates.end() && pWorking &&
           pWorking->insert(cad::Matrix3d::translation(point.asVector()), found->second.get(), true, &ids) ==
               cad::Status::ok;
}
