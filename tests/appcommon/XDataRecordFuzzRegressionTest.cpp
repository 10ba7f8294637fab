// The XData records that the fuzz target of the record readers found
// faults with (tests/data/xdata-fuzz, docs/fuzzing.md): each reader reads
// no more than the record holds, and what it read writes back the same.
#include "fuzz/FuzzCorpus.h"
#include "fuzz/XDataRecordCheck.h"

TEST(XDataRecordFuzzRegressionTest, FoundRecordsReadWithinTheirItems)
{
    fuzzcorpus::expectEveryInputHolds("xdata-fuzz", xdatafuzz::xdataRecordFault);
}
