// libFuzzer target of the automation socket's request handling
// (docs/fuzzing.md): the input is what one connection sends.
#include "fuzz/AutomationRequestCheck.h"
#include "fuzz/FuzzTargetSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzzsupport::stopOnFault(automationfuzz::automationRequestFault(fuzzsupport::bytesOf(data, size)));
}
