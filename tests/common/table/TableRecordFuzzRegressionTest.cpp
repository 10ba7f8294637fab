// The table records that the fuzz target of the table record found faults
// with (tests/data/table-fuzz, docs/fuzzing.md): each is refused at once,
// or reads into a table that writes back the same record and draws.
#include "fuzz/FuzzCorpus.h"
#include "fuzz/TableRecordCheck.h"

TEST(TableRecordFuzzRegressionTest, FoundRecordsAreRefusedOrRoundTrip)
{
    fuzzcorpus::expectEveryInputHolds("table-fuzz", tablefuzz::tableRecordFault);
}
