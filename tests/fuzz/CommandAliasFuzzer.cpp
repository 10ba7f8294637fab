// libFuzzer target of the reader of the host's alias file (docs/fuzzing.md).
#include "fuzz/CommandAliasCheck.h"
#include "fuzz/FuzzTargetSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzzsupport::stopOnFault(aliasfuzz::aliasFileFault(fuzzsupport::bytesOf(data, size)));
}
