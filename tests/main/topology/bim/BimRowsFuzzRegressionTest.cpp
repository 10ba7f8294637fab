// The records of BIM rows that the fuzz target of their reading found
// faults with, and its seeds (tests/data/bimrows-fuzz, docs/fuzzing.md).
#include "fuzz/BimRowsFileCheck.h"
#include "fuzz/FuzzCorpus.h"

TEST(BimRowsFuzzRegressionTest, FoundRecordsReadWholeOrAreLeftAlone)
{
    fuzzcorpus::expectEveryInputHolds("bimrows-fuzz", bimrowsfuzz::bimRowsFault);
}
