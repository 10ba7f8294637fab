// The inputs the fuzz target of the reader found faults with
// (tests/data/dxf-fuzz, docs/fuzzing.md): none crashes, and each is refused
// with its position or opens, saves and opens again to the same file.
#include "DxfTestSupport.h"
#include "fuzz/DxfRoundTripCheck.h"

namespace fs = std::filesystem;

TEST(DxfFuzzRegressionTest, FoundInputsAreRefusedOrRoundTrip)
{
    const fs::path dir = dxftest::sourceDir() / "tests" / "data" / "dxf-fuzz";
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        ++files;
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(dxffuzz::roundTripFault(dxftest::readFile(entry.path())), "");
    }
    EXPECT_GT(files, 0);
}
