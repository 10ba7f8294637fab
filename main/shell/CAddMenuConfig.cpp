/*
 * Reads one on/off switch from a small settings file into a file-wide flag, so IsAddMenu answers
 * from memory and reflects the latest Load.
 */
#include "main/shell/CAddMenuConfig.h"

#include "common/base/CAppDirectoryUtil.h"
#include "common/base/CIniFile.h"

namespace {

bool g_bAddMenu = false;

} // namespace

CAddMenuConfig::~CAddMenuConfig() = default;

void CAddMenuConfig::Load()
{
    bool bAddMenu = false;
    CIniFile(CAppDirectoryUtil::GetCurrentDirectoryW(ThisModuleInstance()) + L"/Tessivor.dat")
        .GetValueOfKey(L"Tessivor", L"Tessivor", bAddMenu);
    g_bAddMenu = bAddMenu;
}

bool CAddMenuConfig::IsAddMenu() { return g_bAddMenu; }
