#pragma once

#include "host/CadApi.h"

#include <cstdint>
#include <string>

namespace cad
{

// File attributes as the platform's bit set, kept on the file system's
// permission bits: a file or folder is read-only when no one may write it.
namespace FileAttribute
{
constexpr std::uint32_t readOnly = 0x1;
constexpr std::uint32_t directory = 0x10;
// A file with no other attribute.
constexpr std::uint32_t normal = 0x80;
// The answer for a path that names nothing.
constexpr std::uint32_t invalid = 0xFFFFFFFF;
} // namespace FileAttribute

// readOnly and directory as they apply, else normal; invalid when the path
// names nothing.
CAD_API std::uint32_t fileAttributes(const std::wstring& path);
// Only readOnly has an effect: set, it takes every write bit away; clear,
// it gives the owner the write bit back. False when the path names nothing
// or the bits cannot be changed.
CAD_API bool setFileAttributes(const std::wstring& path, std::uint32_t attributes);

} // namespace cad
