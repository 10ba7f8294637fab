// libFuzzer target of the .xls reader (docs/fuzzing.md): the bytes are
// written into a file of the process's own and opened.
#include "fuzz/FuzzTargetSupport.h"
#include "fuzz/XlsReaderCheck.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzzsupport::stopOnFault(
        xlsfuzz::xlsReaderFault(fuzzsupport::bytesOf(data, size), std::filesystem::temp_directory_path()));
}
