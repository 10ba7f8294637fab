// libFuzzer target of the checks of typed texts (docs/fuzzing.md).
#include "fuzz/FuzzTargetSupport.h"
#include "fuzz/TextShapeCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzzsupport::stopOnFault(textfuzz::textCheckFault(fuzzsupport::bytesOf(data, size)));
}
