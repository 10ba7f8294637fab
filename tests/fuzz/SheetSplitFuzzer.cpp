// libFuzzer target of the drawing split and comparison on any drawing file
// (docs/fuzzing.md).
#include "fuzz/FuzzTargetSupport.h"
#include "fuzz/SheetSplitCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzzsupport::stopOnFault(sheetsplitfuzz::sheetSplitFault(fuzzsupport::bytesOf(data, size)));
}
