#include "common/base/CRegisterKey.h"

#include "host/platform/Registry.h"

#include <algorithm>

CRegisterKey::~CRegisterKey()
{
    Close();
}

bool CRegisterKey::Open(cad::RegistryRoot root, const std::wstring& subKey)
{
    m_strSubKey = subKey;
    m_hKey = cad::Registry::current().createKey(root, subKey);
    return m_hKey.isOpen();
}

void CRegisterKey::Close()
{
    m_hKey.close();
}

bool CRegisterKey::Write(const std::wstring& name, std::uint32_t value)
{
    return m_hKey.setDword(name, value);
}

bool CRegisterKey::Write(const std::wstring& name, const wchar_t* text)
{
    return text && m_hKey.setString(name, text);
}

bool CRegisterKey::Write(const std::wstring& name, const std::wstring& text)
{
    return m_hKey.setString(name, text);
}

bool CRegisterKey::Write(const std::wstring& name, const unsigned char* data, std::uint32_t size)
{
    return m_hKey.setBinary(name, data, size);
}

bool CRegisterKey::Read(const std::wstring& name, std::uint32_t& value)
{
    const auto number = m_hKey.queryDword(name);
    if (number)
        value = *number;
    return number.has_value();
}

bool CRegisterKey::Read(const std::wstring& name, std::uint32_t maxBytes, std::wstring& text)
{
    auto value = m_hKey.queryString(name, maxBytes);
    if (value)
        text = std::move(*value);
    return value.has_value();
}

bool CRegisterKey::Read(const std::wstring& name, unsigned char* data, std::uint32_t& size)
{
    const auto value = m_hKey.queryValue(name);
    if (!value)
        return false;
    const std::uint32_t needed = static_cast<std::uint32_t>(value->data.size());
    const bool fits = needed <= size;
    size = needed;
    if (!data)
        return true;
    if (fits)
        std::copy(value->data.begin(), value->data.end(), data);
    return fits;
}
