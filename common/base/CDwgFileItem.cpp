/*
 * Builds a drawing entry, moving both texts into its fields.
 */
#include "common/base/CDwgFileItem.h"

#include <utility>

CDwgFileItem::CDwgFileItem(std::int32_t id, std::wstring dwgFile, std::wstring dwgName)
    : m_nId(id), m_strDwgFile(std::move(dwgFile)), m_strDwgName(std::move(dwgName))
{
}
