/*
 * Builds the list of module types from four fixed entries and one whose name comes from the
 * configuration database.
 */
#include "appcommon/CBasMkUtil.h"

#include "appcommon/projectdb/CConfigDBUtil.h"

#include <string>

CBasMkUtil::~CBasMkUtil() = default;

bool CBasMkUtil::GetModuleTypes(std::vector<CBasModuleType>& types)
{
    std::wstring commModuleName;
    CConfigDBUtil::GetBasCommModuleName(commModuleName);
    types = {{L"IB16", 16}, {L"OB16", 16}, {L"IE8", 8}, {L"OE4", 4}, {commModuleName, 1}};
    return true;
}
