// libFuzzer target of the readers of lock notes and of the marks of kept
// copies of drawings (docs/fuzzing.md).
#include "fuzz/FuzzTargetSupport.h"
#include "fuzz/LockNoteCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzzsupport::stopOnFault(locknotefuzz::noteFault(fuzzsupport::bytesOf(data, size)));
}
