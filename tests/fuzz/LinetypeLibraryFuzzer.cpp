// libFuzzer target of the linetype library file's reading (docs/fuzzing.md).
#include "fuzz/FuzzTargetSupport.h"
#include "fuzz/LinetypeLibraryCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzzsupport::stopOnFault(linetypefuzz::linetypeLibraryFault(fuzzsupport::bytesOf(data, size)));
}
