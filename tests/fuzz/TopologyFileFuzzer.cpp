// libFuzzer target of the topology file reader (docs/fuzzing.md).
#include "fuzz/FuzzTargetSupport.h"
#include "fuzz/TopologyFileCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzzsupport::stopOnFault(topologyfuzz::topologyFileFault(fuzzsupport::bytesOf(data, size)));
}
