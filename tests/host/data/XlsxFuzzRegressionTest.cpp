// The workbooks that the fuzz target of the workbook reader found faults
// with (tests/data/xlsx-fuzz, docs/fuzzing.md): each is refused with the
// spreadsheet application's error and a text, or opens inside the sheet's
// limits.
#include "fuzz/FuzzCorpus.h"
#include "fuzz/XlsxReaderCheck.h"

#include <unistd.h>

TEST(XlsxFuzzRegressionTest, FoundWorkbooksAreRefusedOrStayInsideTheSheet)
{
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("cadhost_xlsx_fuzz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    fuzzcorpus::expectEveryInputHolds("xlsx-fuzz",
                                      [&](std::string_view bytes) { return xlsxfuzz::xlsxReaderFault(bytes, scratch); });
    std::filesystem::remove_all(scratch);
}
