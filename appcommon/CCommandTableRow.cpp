/*
 * Settles the local name a command is registered under: a fixed name wins, and otherwise the
 * table's reader looks the global name up in the given section of the alias file.
 */
#include "appcommon/CCommandTableRow.h"

#include "common/base/CIniFile.h"

std::wstring CCommandTableRow::ReadCommandAlias(const CIniFile& aliases, const std::wstring& section,
                                                const std::wstring& globalName)
{
    std::wstring localName;
    if (!aliases.GetValueOfKey(section, globalName, localName))
        return globalName;
    return localName;
}

std::wstring CCommandTableRow::LocalName(const CIniFile& aliases, const std::wstring& section,
                                         AliasReader readAlias) const
{
    if (fixedLocalName)
        return fixedLocalName;
    return readAlias(aliases, section, globalName);
}
