#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// What the fuzz targets share: the input as bytes, and a fault that ends the
// run with its text so that libFuzzer keeps the input.
namespace fuzzsupport {

inline std::string_view bytesOf(const std::uint8_t* data, std::size_t size)
{
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

inline int stopOnFault(const std::string& fault)
{
    if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        std::abort();
    }
    return 0;
}

} // namespace fuzzsupport
