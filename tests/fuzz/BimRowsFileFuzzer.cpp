// libFuzzer target of the reading of a drawing's record of BIM rows (docs/fuzzing.md).
#include "fuzz/BimRowsFileCheck.h"
#include "fuzz/FuzzTargetSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzzsupport::stopOnFault(bimrowsfuzz::bimRowsFault(fuzzsupport::bytesOf(data, size)));
}
