#pragma once

#include "common/base/CIniKeyTable.h"

// The entries a new library item of any kind starts from, in the order its
// dialog's settings section keeps them: unit, formula, spec and remark.
template <class Item>
CIniKeyTable& AddLibraryItemKeys(CIniKeyTable& keys, Item& item)
{
    return keys.Text(L"unit", item.Unit).Text(L"formula", item.Formula).Text(L"spec", item.Spec).Text(L"remark", item.Remark);
}
