// libFuzzer target of the FAS port file's reading (docs/fuzzing.md).
#include "fuzz/FuzzTargetSupport.h"
#include "fuzz/PortFileCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzzsupport::stopOnFault(portfuzz::portFileFault(fuzzsupport::bytesOf(data, size)));
}
