/*
 * Lets the user pick entities in the current drawing and writes them out as the symbol drawing of
 * one library device. Pick has to succeed before Write, because it fills the entity list and the
 * base point that Write hands to wblock. Write then has the new database prepared for the
 * category's layer and passes it to Save. Save and PathOf need no object, so a symbol drawing
 * prepared elsewhere can be stored under the same naming rule.
 */
#include "plan/library/CDeviceSymbolFile.h"

#include "plan/library/CDeviceCatalogUtil.h"
#include "plan/shell/PlanGlobals.h"

#include "common/base/CRefusalUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/geometry/CCoordinateUtil.h"

#include "host/base/Status.h"
#include "host/database/Database.h"
#include "host/editor/ResultCode.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/Format.h"
#include "host/platform/Path.h"

#include <filesystem>
#include <memory>

namespace {

// A tolerance in drawing units on each side: for entities reaching from x = 0 to x = 10, a base
// point from -0.1 to 10.1 is accepted.
constexpr double kBasePointMargin = 0.1;

// Compares x and y only; the z of the picked point plays no part.
bool WithinMargin(const cad::Extents3d& extents, const cad::Point3d& point)
{
    return point.x >= extents.minPoint().x - kBasePointMargin && point.x <= extents.maxPoint().x + kBasePointMargin &&
           point.y >= extents.minPoint().y - kBasePointMargin && point.y <= extents.maxPoint().y + kBasePointMargin;
}

} // namespace

CDeviceSymbolFile::~CDeviceSymbolFile() = default;

// The file name is the bare id, so device 12 has its symbol in 12.dwg and renaming a device leaves
// its file in place.
std::wstring CDeviceSymbolFile::PathOf(int deviceId)
{
    return PlanApplicationFolder() + L"/Block/Device/" + std::to_wstring(deviceId) + L".dwg";
}

bool CDeviceSymbolFile::Pick()
{
    // Emptied before the first check, so a refused or cancelled pick cannot leave the entities of
    // an earlier one for Write.
    m_ids.clear();
    if (!CCoordinateUtil::IsInWCS()) {
        CRefusalUtil::ShowBox(L"必须在世界坐标系(WCS)中执行该功能，使用UCS命令切换到世界坐标系!",
                              L"no device symbol was picked: the drawing is not in the world coordinate system");
        return false;
    }
    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(L"\n选择用于定义设备的实体:", ids) || ids.empty())
        return false;
    const cad::Extents3d extents = CDwgDatabaseUtil::GetEntityArrayExtent(ids);
    // The point offered as default, e.g. (5, 2) for entities between (0, 0) and (10, 4); z is set
    // to 0.
    const cad::Point3d middle((extents.minPoint().x + extents.maxPoint().x) / 2,
                              (extents.minPoint().y + extents.maxPoint().y) / 2, 0);
    const std::wstring prompt =
        cad::format(L"\n拾取定义块的基点(必须在设备实体范围内)<%.4f, %.4f>:", middle.x, middle.y);
    // Left only with an accepted point or by a cancelled input; a point too far out brings the
    // same prompt again.
    for (;;) {
        cad::Point3d point;
        const int result = CGetPointUtil::GetPointReturnCode(prompt.c_str(), point);
        if (result == cad::rt::none)
            point = middle;
        else if (result != cad::rt::normal)
            return false;
        if (WithinMargin(extents, point)) {
            // The entities and the base point are stored together and only here, so they belong to
            // the same pick.
            m_ids = ids;
            m_base = point;
            return true;
        }
    }
}

bool CDeviceSymbolFile::Write(int deviceId, int catalogId) const
{
    cad::Database* pSource = cad::workingDatabase();
    cad::Database* pSymbol = nullptr;
    if (!pSource || pSource->wblock(pSymbol, m_ids, m_base) != cad::Status::ok || !pSymbol) {
        CRefusalUtil::ShowBox(L"Wblock失败，没有成功创建设备对应的图块文件.",
                              cad::format(L"the symbol file of the device %d was not written: its block could not be "
                                          L"written out", deviceId));
        return false;
    }
    // wblock hands over a new database through the raw pointer; from here on it is freed however
    // the method ends.
    std::unique_ptr<cad::Database> symbol(pSymbol);
    CDeviceCatalog catalog;
    // A category that cannot be read does not stop the write: the layer name is then passed as
    // null.
    const bool hasCatalog = CDeviceCatalogUtil::GetDeviceCatalog(catalogId, catalog);
    CDwgDatabaseUtil::ProcessBlockDwgFile(symbol.get(), m_base, false,
                                          hasCatalog ? catalog.LayerName.c_str() : nullptr);
    return Save(*symbol, deviceId);
}

bool CDeviceSymbolFile::Save(cad::Database& symbol, int deviceId)
{
    const std::wstring path = PathOf(deviceId);
    std::error_code ignored;
    // The error is dropped on purpose, as a folder that could not be made shows up as a failed
    // saveAs just below, which is reported.
    std::filesystem::create_directories(cad::fsPath(cad::resolvePath(path)).parent_path(), ignored);
    const cad::Status status = symbol.saveAs(path, false, cad::DwgVersion::ac1015);
    if (status != cad::Status::ok) {
        CRefusalUtil::Print(cad::format(L"\n设备图块文件%s未能保存: %hs.", path.c_str(), cad::statusText(status)),
                            L"the device symbol file " + path + L" was not written");
        return false;
    }
    return true;
}
