// libFuzzer target of the drawing table's record (docs/fuzzing.md).
#include "fuzz/FuzzTargetSupport.h"
#include "fuzz/TableRecordCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzzsupport::stopOnFault(tablefuzz::tableRecordFault(fuzzsupport::bytesOf(data, size)));
}
