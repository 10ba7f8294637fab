/*
 * Looks up the configured layer name for a fixed kind, afresh on each call and against the current
 * working drawing, so no name is kept here.
 */
#include "plan/tray/CTrayLayerName.h"

#include "appcommon/CEntityUtility.h"
#include "appcommon/CLayerInfo.h"
#include "appcommon/CLayerManager.h"

namespace {

std::wstring ConfiguredLayerOf(const wchar_t* szKind)
{
    return CLayerManager::GetInstance()->GetLayerInfo(szKind, true, CEntityUtility::GetWorkingDatabase()).m_strLayerName;
}

} // namespace

CTrayLayerName::~CTrayLayerName() = default;

std::wstring CTrayLayerName::Label() { return ConfiguredLayerOf(L"标注"); }

std::wstring CTrayLayerName::Channel() { return ConfiguredLayerOf(L"电缆沟"); }
