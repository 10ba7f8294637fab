// The port files that the fuzz target of the FAS port file's reading found
// faults with, and its seeds (tests/data/port-fuzz, docs/fuzzing.md).
#include "fuzz/FuzzCorpus.h"
#include "fuzz/PortFileCheck.h"

TEST(PortFileFuzzRegressionTest, FoundFilesReadAsThreeCountsAndWriteBackWhole)
{
    fuzzcorpus::expectEveryInputHolds("port-fuzz", portfuzz::portFileFault);
}
