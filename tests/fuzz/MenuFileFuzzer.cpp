// libFuzzer target of the screen menu's file reader (docs/fuzzing.md).
#include "fuzz/FuzzTargetSupport.h"
#include "fuzz/MenuFileCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzzsupport::stopOnFault(menufuzz::menuFileFault(fuzzsupport::bytesOf(data, size)));
}
