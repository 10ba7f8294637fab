// libFuzzer target of the application's XData record readers (docs/fuzzing.md).
#include "fuzz/FuzzTargetSupport.h"
#include "fuzz/XDataRecordCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzzsupport::stopOnFault(xdatafuzz::xdataRecordFault(fuzzsupport::bytesOf(data, size)));
}
