#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/platform/RegistryKey.h"

#include <cstdint>
#include <string>

// One open key of the host's registry: numbers, strings and binary values.
// The key closes when the object goes; copies share the key. Access rights do not exist in the
// host's registry: every key opens for reading and writing.
class VRELCOMMONLIB_API CRegisterKey {
public:
    CRegisterKey() = default;
    virtual ~CRegisterKey();

    // Opens the key under the root, creating it when it does not exist. A
    // key that was open is simply let go.
    bool Open(cad::RegistryRoot root, const std::wstring& subKey);
    void Close();

    bool Write(const std::wstring& name, std::uint32_t value);
    bool Write(const std::wstring& name, const wchar_t* text);
    bool Write(const std::wstring& name, const std::wstring& text);
    bool Write(const std::wstring& name, const unsigned char* data, std::uint32_t size);

    // A value of at most 4 bytes; value unchanged on failure.
    bool Read(const std::wstring& name, std::uint32_t& value);
    // A value of at most maxBytes bytes (2 a character and the terminating
    // zero), up to its first zero; text unchanged on failure.
    bool Read(const std::wstring& name, std::uint32_t maxBytes, std::wstring& text);
    // size gives the buffer's size and receives the value's; a buffer too
    // small fails. A null buffer only asks for the size.
    bool Read(const std::wstring& name, unsigned char* data, std::uint32_t& size);

private:
    std::wstring m_strSubKey;
    cad::RegistryKey m_hKey;
};
