#include "common/base/CIniFileItem.h"

#include <utility>

CIniFileItem::CIniFileItem(std::wstring key, std::wstring value) : m_strKey(std::move(key)), m_strValue(std::move(value))
{
}
