// CSystemDrawingUtil: what a drawn entity stands for (engineering quantity,
// plan devices), combined-device drawings and marked entities.
#include "main/sysdwg/CSystemDrawingUtil.h"

#include "main/sysdwg/CZhsbXDataUtil.h"
#include "main/topology/CStationModel.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CAppXDataUtil.h"
#include "appcommon/CGcslItem.h"
#include "appcommon/CGcslXDataUtil.h"
#include "appcommon/CSubSystemUtil.h"
#include "appcommon/projectdb/CDevice.h"
#include "appcommon/projectdb/CDeviceIdentity.h"

#include "common/base/CFileUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/base/CStringUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CXDataUtil.h"

#include "host/base/ResBufCursor.h"
#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/database/ObjectGuard.h"
#include "host/platform/Format.h"

#include <iterator>

namespace {

// The reader looks the block up by this name, so changing it would make the identities in existing
// drawings unreadable.
const wchar_t* const kSourceIdentityApp = L"SrcIdentity_App";
// Written right behind the application name. A block with another number is left undecoded by
// GetSourceIdentityXData, so raise it whenever the layout changes.
constexpr std::int16_t kSourceIdentityVersion = 1;
const wchar_t* const kCombinedDeviceFolder = L"组合设备";

// A file part that names a file directly inside the combined-device folder:
// a drawing received from elsewhere must not make the library read files
// outside it.
bool IsPlainCombinedFileName(const std::wstring& name)
{
    // The names . and .. are refused whole and a separator of either kind anywhere, so a.dwg
    // passes while ../a.dwg and sub\a.dwg fail. An empty name fails too, which is what a property
    // without parts yields.
    return !name.empty() && name != L"." && name != L".." && name.find_first_of(L"/\\") == std::wstring::npos;
}

} // namespace

void CSystemDrawingUtil::FillDeviceGcslItem(const CDevice& device, CGcslItem& item,
                                            const std::wstring& strSubSystemName)
{
    item.m_strName = device.MaterialName;
    item.m_strSpec = device.Spec;
    item.m_strUnit = device.Unit;
    item.m_strRemark = device.Remark;
    // One piece by default. A caller with another quantity has to set it after this call, as
    // DeviceGcslItem does.
    item.m_dQuantity = 1.0;
    item.m_strSubSystemName = strSubSystemName;
    item.m_strMaterialType = L"设备";
}

namespace {

CGcslItem DeviceGcslItem(const CDevice& device, double dQuantity)
{
    CGcslItem item;
    CSystemDrawingUtil::FillDeviceGcslItem(device, item, CSubSystemUtil::GetSubSystem(device.SubSystemID).m_strName);
    // The fallback to the device name applies here only; a direct caller of FillDeviceGcslItem
    // gets the material name even when it is empty.
    if (item.m_strName.empty())
        item.m_strName = device.Name;
    // Has to follow the fill, which resets the quantity to 1.0.
    item.m_dQuantity = dQuantity;
    return item;
}

} // namespace

// Takes an entity by its id; the overload below serves a caller that already holds the entity
// pointer. Both store the same item.
void CSystemDrawingUtil::AddDeviceGcslXData(const CDevice& device, const cad::ObjectId& entityId, double dQuantity)
{
    CGcslXDataUtil::SetGcslItem(entityId, DeviceGcslItem(device, dQuantity));
}

void CSystemDrawingUtil::AddDeviceGcslXData(const CDevice& device, cad::Entity* pEntity, double dQuantity)
{
    CGcslXDataUtil::SetGcslItem(pEntity, DeviceGcslItem(device, dQuantity));
}

bool CSystemDrawingUtil::GetCombinedDeviceFile(const CDevice& device, std::wstring& strPath)
{
    CDeviceProperty property;
    // A device without this property is no combined device: the result is false and no message
    // appears, unlike the case of a file that cannot be used.
    if (!device.GetProperty(kCombinedDeviceFolder, property))
        return false;
    std::vector<std::wstring> parts;
    CStringUtil::Split(property.PropertyValue, L"*", parts, true);
    // The property value may carry more parts behind a star; only the first one names the file.
    const std::wstring file = parts.empty() ? std::wstring() : parts.front();
    // The path is set before it is checked because the message shows it, so after a false result
    // strPath may hold a path that must not be used.
    strPath = CAppDirectoryUtility::GetBlockDirectory() + kCombinedDeviceFolder + L"/" + file;
    // The name is tested first, so the disk is not asked about a path that leads out of the
    // folder.
    if (!IsPlainCombinedFileName(file) || !CFileUtil::Exist(strPath)) {
        CRefusalUtil::ShowBox(cad::format(L"文件\"%s\"缺失,请确认.", strPath.c_str()),
                              L"the combined device " + device.Name + L" was not drawn: " + strPath + L" does not exist");
        return false;
    }
    return true;
}

bool CSystemDrawingUtil::GetCombinedDeviceFile(const CDeviceIdentity& identity, const CStationModel& model,
                                               std::wstring& strPath)
{
    const CDevice* pDevice = model.FindDevice(identity);
    // An identity the model does not know gives false without a message and leaves strPath as it
    // was.
    return pDevice && GetCombinedDeviceFile(*pDevice, strPath);
}

bool CSystemDrawingUtil::ReadCombinedDeviceDrawing(const CDeviceIdentity& identity, const CStationModel& model,
                                                   cad::Database* pDb)
{
    std::wstring path;
    // The steps run from left to right: the file is resolved, then the database pointer is tested,
    // and only then is the drawing read. A missing file is therefore reported even when pDb is
    // null.
    return GetCombinedDeviceFile(identity, model, path) && pDb &&
           pDb->readDwgFile(path, cad::FileShareMode::denyNone) == cad::Status::ok;
}

bool CSystemDrawingUtil::SetSourceIdentities(const cad::ObjectId& entityId,
                                             const std::vector<CDeviceIdentity>& identities)
{
    cad::ObjectGuard<cad::Entity> entity(entityId, cad::OpenMode::forWrite);
    return entity && SetSourceIdentityXData(entity.object(), identities);
}

bool CSystemDrawingUtil::SetSourceIdentity(const cad::ObjectId& entityId, const CDeviceIdentity& identity)
{
    return SetSourceIdentities(entityId, {identity});
}

bool CSystemDrawingUtil::SetSourceIdentityXData(cad::Entity* pEnt, const std::vector<CDeviceIdentity>& identities)
{
    // The block holds the application name, a 16-bit version, a 32-bit count and then one string
    // per identity. Two identities give the name, 1, 2, text, text. GetSourceIdentityXData reads
    // in this order, so both methods must change together.
    cad::ResBuf block;
    CXDataUtil::AppendRegAppNameToResbuf(block, kSourceIdentityApp);
    CXDataUtil::AppendInteger16ToResbuf(block, kSourceIdentityVersion);
    // An empty list still writes a block, with the count 0.
    CXDataUtil::AppendInteger32ToResbuf(block, static_cast<std::int32_t>(identities.size()));
    for (const CDeviceIdentity& identity : identities)
        CXDataUtil::AppendToResbuf(block, identity.ToString().c_str());
    return pEnt && CAppXDataUtil::ReplaceBlock(pEnt, block);
}

bool CSystemDrawingUtil::GetSourceIdentities(const cad::ObjectId& entityId, std::vector<CDeviceIdentity>& identities)
{
    cad::ObjectGuard<cad::Entity> entity(entityId, cad::OpenMode::forRead);
    return entity && GetSourceIdentityXData(entity.object(), identities);
}

bool CSystemDrawingUtil::GetSourceIdentityXData(const cad::Entity* pEnt, std::vector<CDeviceIdentity>& identities)
{
    // Cleared before the first exit, so a failed read does not leave the caller with the
    // identities of an earlier entity.
    identities.clear();
    cad::ResBuf block;
    cad::ResBufCursor item;
    std::int16_t version = 0;
    if (!pEnt || !CAppXDataUtil::ReadVersionedBlock(pEnt, kSourceIdentityApp, block, item, version))
        return false;
    // True with an empty list: the entity does carry a block, but its layout is not one this code
    // can decode.
    if (version != kSourceIdentityVersion)
        return true;
    // The count is cut to the items the block holds; an item that is no
    // text stands for an empty identity and is passed over.
    std::int32_t count = 0;
    CAppXDataUtil::ReadCount(item, count);
    for (std::int32_t i = 0; i < count; ++i) {
        std::wstring text;
        // The cursor is moved on by hand when the item gives no text; otherwise the remaining
        // turns would meet the same item again.
        if (!CXDataUtil::GetValueFromResbuf(item, text))
            item.next();
        // Added even when the text is empty, so the list keeps the places of the stored items:
        // with a count of 3 and a second item that is no text, the third identity still has index
        // 2.
        identities.emplace_back(text);
    }
    return true;
}

bool CSystemDrawingUtil::FindMarkedEntity(const cad::ObjectIdArray& ids, int nMark, cad::ObjectId& markedId)
{
    // Marks are compared as text, so 7 matches a stored "7" but not "07".
    const std::wstring mark = std::to_wstring(nMark);
    std::wstring text;
    for (const cad::ObjectId& id : ids)
        if (CZhsbXDataUtil::GetValue(id, text) && CStringUtil::CompareNoCase(text, mark) == 0) {
            // The first match in the order of ids wins, and markedId is written only here.
            markedId = id;
            return true;
        }
    return false;
}

bool CSystemDrawingUtil::GetMarkedEntityCenter(const cad::ObjectIdArray& ids, int nMark, cad::Point3d& pt)
{
    cad::ObjectId markedId;
    // pt stays untouched when the mark is not found; GetMarkedEntityPosition relies on that for
    // its default.
    if (!FindMarkedEntity(ids, nMark, markedId))
        return false;
    cad::ObjectGuard<cad::Entity> entity(markedId, cad::OpenMode::forRead);
    pt = CEntityUtil::GetCenterPoint(entity.object());
    return true;
}

cad::Point3d CSystemDrawingUtil::GetMarkedEntityPosition(const cad::ObjectIdArray& ids, int nMark)
{
    // The origin stands for a mark that was not found, so the result alone cannot tell this from
    // an entity centred there. Use GetMarkedEntityCenter where the difference matters.
    cad::Point3d pt = cad::Point3d::kOrigin;
    GetMarkedEntityCenter(ids, nMark, pt);
    return pt;
}

cad::Point3d CSystemDrawingUtil::TakeMarkedEntityCenter(const std::wstring& strMark, const cad::ObjectIdArray& ids)
{
    std::wstring text;
    // Searches from the end, so with duplicate marks the last entity is taken, whereas
    // FindMarkedEntity returns the first.
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        // Opened for writing already during the search, because the match is erased through this
        // same guard. An entity that cannot be opened is skipped.
        cad::ObjectGuard<cad::Entity> entity(*it, cad::OpenMode::forWrite);
        if (!entity || !CZhsbXDataUtil::GetValueFromObject(entity.object(), text) ||
            CStringUtil::CompareNoCase(text, strMark) != 0)
            continue;
        // The centre has to be measured before the entity is erased.
        const cad::Point3d center = CEntityUtil::GetCenterPoint(entity.object());
        entity->erase();
        return center;
    }
    return cad::Point3d::kOrigin;
}
