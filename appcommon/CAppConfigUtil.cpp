/*
 * Answers yes-or-no configuration questions, each getter naming only its key and default and
 * leaving the lookup to one shared reader.
 */
#include "appcommon/CAppConfigUtil.h"

#include "common/base/CAppDirectoryUtil.h"
#include "common/base/CIniFile.h"

#include <string>

namespace
{

bool ReadAppConfigSwitch(const wchar_t* key, bool defaultValue)
{
    const CIniFile file(CAppDirectoryUtil::GetParentDirectory(ThisModuleInstance()) + L"/AppConfig.ini");
    // The default goes in before the lookup, so it is what remains when the file gives no value.
    bool value = defaultValue;
    file.GetValueOfKey(L"AppConfig", key, value);
    return value;
}

} // namespace

CAppConfigUtil::~CAppConfigUtil() = default;

bool CAppConfigUtil::GetShowLeftControlBar()
{
    return ReadAppConfigSwitch(L"ShowLeftControlBar", true);
}

bool CAppConfigUtil::GetUseBlockDevice()
{
    return ReadAppConfigSwitch(L"UseBlockDevice", false);
}

bool CAppConfigUtil::GetGcslTableLegendColumn()
{
    return ReadAppConfigSwitch(L"GcslTableLegendColumn", false);
}
