// libFuzzer target of the drawing-file reader (docs/fuzzing.md).
#include "fuzz/DxfRoundTripCheck.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The text codec keeps one iconv converter per code page for the life of
// the process (a handful at most); glibc hides the pointers into them, so
// LeakSanitizer would report each as lost.
extern "C" const char* __lsan_default_suppressions() { return "leak:iconv_open\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string fault = dxffuzz::roundTripFault(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
