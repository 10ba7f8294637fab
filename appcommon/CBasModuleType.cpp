/*
 * Fills in name and channels; moduleCount keeps its default of 0.
 */
#include "appcommon/CBasModuleType.h"

CBasModuleType::CBasModuleType(const std::wstring& typeName, std::int32_t channels)
    : name(typeName), channelCount(channels)
{
}
