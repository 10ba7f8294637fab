// libFuzzer target of ImportTable's reading of comma-separated files
// (docs/fuzzing.md).
#include "fuzz/FuzzTargetSupport.h"
#include "fuzz/QuantityCsvCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzzsupport::stopOnFault(csvfuzz::quantityCsvFault(fuzzsupport::bytesOf(data, size)));
}
