/*
 * Keeps the list that gives each entity type a layer name and colour, and creates missing layers
 * on request. GetInstance fills an empty list from LayerConfig.dat, or from built-in defaults when
 * that cannot be read. Lookups and updates go by entity type and act on the first match. Changes
 * stay in memory until Save writes the file.
 */
#include "appcommon/CLayerManager.h"

#include "common/base/CAppDirectoryUtil.h"
#include "common/base/CConvertUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/base/CStringUtil.h"
#include "common/base/CTextFileUtil.h"
#include "common/drawing/CLayerUtil.h"

#include "host/platform/Format.h"

#include <algorithm>
#include <string>

namespace {

constexpr std::int32_t kFallbackLayerColor = 7;

std::wstring LayerConfigFilePath()
{
    return CAppDirectoryUtil::GetParentDirectory(ThisModuleInstance()) + L"/LayerConfig.dat";
}

// The entry of one line of the file; false for a line of blanks.
bool ParseLayerLine(const std::wstring& line, CLayerInfo& info)
{
    std::vector<std::wstring> fields;
    CStringUtil::Split(line, L",", fields, true);
    if (fields.empty())
        return false;
    fields.resize(std::max<std::size_t>(fields.size(), 3));
    info.Set(fields[0], fields[1], CConvertUtil::ToLong(fields[2]));
    return true;
}

// The first entry of the type (const or not, as the list is).
template <class Infos> auto FirstOfType(Infos& infos, const std::wstring& entityType)
{
    return std::find_if(infos.begin(), infos.end(),
                        [&](const CLayerInfo& info) { return info.m_strEntityType == entityType; });
}

} // namespace

CLayerManager::~CLayerManager() = default;

CLayerManager* CLayerManager::GetInstance()
{
    // Function-local, so every module that links the library has its own.
    static CLayerManager manager;
    // Checked on every call, so after Clear the next GetInstance fills the list again; code that
    // rebuilds the list has to go on using the pointer it holds. A readable file without entries
    // counts as loaded and leaves the list empty, without the defaults.
    if (manager.m_layerInfos.empty() && !manager.Load())
        manager.SetDefaults();
    return &manager;
}

CLayerInfo CLayerManager::GetLayerInfo(const wchar_t* szEntityType, bool bCreateLayer, cad::Database* pDb) const
{
    const std::wstring entityType = szEntityType ? szEntityType : L"";
    // A type without an entry gets a layer of its own name in colour 7; a null type is treated as
    // an empty one.
    CLayerInfo result(entityType, entityType, kFallbackLayerColor);
    const auto found = FirstOfType(m_layerInfos, entityType);
    if (found != m_layerInfos.end())
        result = *found;
    if (bCreateLayer && !CLayerUtil::Exist(result.m_strLayerName, pDb))
        CLayerUtil::Add(result.m_strLayerName, result.m_nColorIndex, pDb);
    return result;
}

bool CLayerManager::Load()
{
    // Cleared before the read, so a failed load leaves the list empty instead of keeping the old
    // entries.
    m_layerInfos.clear();
    std::vector<std::wstring> lines;
    if (!CTextFileUtil::Load(LayerConfigFilePath(), lines))
        return false;
    for (const std::wstring& line : lines) {
        CLayerInfo info;
        if (ParseLayerLine(line, info))
            m_layerInfos.push_back(info);
    }
    return true;
}

void CLayerManager::Save() const
{
    std::vector<std::wstring> lines;
    // The counterpart of ParseLayerLine, which splits at commas, so neither name may contain one.
    for (const CLayerInfo& info : m_layerInfos)
        lines.push_back(cad::format(L"%s,%s,%d", info.m_strEntityType.c_str(), info.m_strLayerName.c_str(),
                                    info.m_nColorIndex));
    if (!CTextFileUtil::Save(LayerConfigFilePath(), lines, false))
        CRefusalUtil::PrintUnwritten(LayerConfigFilePath(), L"the layer settings were not saved");
}

void CLayerManager::SetDefaults()
{
    m_layerInfos = {{L"桥架", L"桥架", 54}, {L"引线符号", L"引线符号", 7}, {L"设备", L"设备", 7}, {L"标注", L"标注", 7}};
}

void CLayerManager::Clear()
{
    m_layerInfos.clear();
}

// Duplicates are accepted, but FirstOfType stops at the earliest, so a second entry of a type has
// no effect on GetLayerInfo or Update.
void CLayerManager::Add(const CLayerInfo& info)
{
    m_layerInfos.push_back(info);
}

int CLayerManager::GetCount() const
{
    return static_cast<int>(m_layerInfos.size());
}

CLayerInfo CLayerManager::GetAt(int index) const
{
    // An index out of range gives an entry with empty names and colour 0. Otherwise the caller
    // gets a copy, and edits to it reach the list only through Update.
    if (index < 0 || index >= GetCount())
        return CLayerInfo();
    return m_layerInfos[static_cast<std::size_t>(index)];
}

bool CLayerManager::Update(const CLayerInfo& info)
{
    const auto found = FirstOfType(m_layerInfos, info.m_strEntityType);
    if (found == m_layerInfos.end())
        return false;
    *found = info;
    return true;
}
