// The comma-separated files that the fuzz target of ImportTable's reading
// found faults with, and its seeds (tests/data/csv-fuzz, docs/fuzzing.md).
#include "fuzz/FuzzCorpus.h"
#include "fuzz/QuantityCsvCheck.h"

TEST(QuantityCsvFuzzRegressionTest, FoundFilesReadIntoItemsThatWriteBackWhole)
{
    fuzzcorpus::expectEveryInputHolds("csv-fuzz", csvfuzz::quantityCsvFault);
}
