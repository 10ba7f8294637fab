// libFuzzer target of the workbook reader (docs/fuzzing.md): the parts of a
// workbook file are zipped into a file of the process's own and opened.
#include "fuzz/FuzzTargetSupport.h"
#include "fuzz/XlsxReaderCheck.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzzsupport::stopOnFault(
        xlsxfuzz::xlsxReaderFault(fuzzsupport::bytesOf(data, size), std::filesystem::temp_directory_path()));
}
