/*
 * Translates between the box's stored configuration and the lists a caller edits. ModuleTypes lays
 * the stored counts over the known module kinds, and StoreModuleCounts writes such a list back by
 * name. StoreLinks replaces the device links and derives the box's loops from them.
 */
#include "plan/wiring/CBasBoxConfig.h"

#include "appcommon/CBasMkUtil.h"
#include "appcommon/CFasUtil.h"
#include "appcommon/CMkxConfigUtil.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

constexpr int kBasPlcType = 501;
constexpr int kBasRemoteBoxType = 502;
constexpr const wchar_t* kBoxLoopKind = L"Loop";

} // namespace

CBasBoxConfig::CBasBoxConfig(const cad::ObjectId& boxId, const CDeviceIdentity& box) : m_boxId(boxId), m_box(box) {}

bool CBasBoxConfig::IsBox(const CDevice& device)
{
    return device.DeviceTypeID == kBasRemoteBoxType || device.DeviceTypeID == kBasPlcType;
}

std::vector<CBasModuleType> CBasBoxConfig::ModuleTypes() const
{
    std::map<std::wstring, int> stored;
    CMkxConfigUtil::GetModuleConfigById(m_boxId, stored);
    std::vector<CBasModuleType> types;
    CBasMkUtil::GetModuleTypes(types);
    // The list of kinds leads and the stored counts only fill it in, so a stored name that matches
    // no kind does not appear in the result.
    for (CBasModuleType& type : types) {
        const auto it = stored.find(type.name);
        if (it != stored.end())
            type.moduleCount = it->second;
    }
    return types;
}

void CBasBoxConfig::StoreLinks(const std::vector<CDeviceLink>& oldLinks, const std::vector<CDeviceLink>& newLinks) const
{
    // The old links go first, so a link found in both lists is added again below instead of being
    // lost.
    for (const CDeviceLink& link : oldLinks)
        CFasUtil::RemoveLink(link);
    std::vector<CDeviceLoop> loops;
    for (const CDeviceLink& link : newLinks) {
        CFasUtil::AddLink(link);
        const std::wstring& name = link.parentSubDeviceName;
        // A link without a module name is stored but makes no loop. New links naming A, B, A and
        // one unnamed give the loops A and B.
        if (name.empty() ||
            std::any_of(loops.begin(), loops.end(), [&name](const CDeviceLoop& loop) { return loop.name == name; }))
            continue;
        CDeviceLoop loop;
        loop.deviceIdentity = m_box;
        loop.name = name;
        loop.type = kBoxLoopKind;
        loops.push_back(loop);
    }
    CFasUtil::SetDeviceLoops(m_box, loops);
}

void CBasBoxConfig::StoreModuleCounts(const std::vector<CBasModuleType>& types) const
{
    std::map<std::wstring, int> counts;
    for (const CBasModuleType& type : types)
        counts[type.name] = type.moduleCount;
    CMkxConfigUtil::SetModuleConfigById(m_boxId, counts);
}
