#pragma once

#include "appcommon/CAppDirectoryUtility.h"

#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"

// The entries a new library item of any kind starts from, in the order its
// dialog's settings section keeps them: unit, formula, spec and remark.
template <class Item>
CIniKeyTable& AddLibraryItemKeys(CIniKeyTable& keys, Item& item)
{
    return keys.Text(L"unit", item.Unit).Text(L"formula", item.Formula).Text(L"spec", item.Spec).Text(L"remark", item.Remark);
}

// A new item starts from the entries of the last one added, kept in the
// dialog's section of the settings file; adding one keeps its entries there.
template <class Item>
void LoadLastAddedItem(const wchar_t* szSection, Item& item)
{
    CIniKeyTable keys(szSection);
    AddLibraryItemKeys(keys, item).Load(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
}

template <class Item>
void SaveLastAddedItem(const wchar_t* szSection, Item& item)
{
    CIniKeyTable keys(szSection);
    AddLibraryItemKeys(keys, item).Save(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
}
