// The drawings with damaged table records that the fuzz target of the table
// record found faults with (tests/data/table-fuzz, docs/fuzzing.md): each
// is refused where it is damaged, or opens with the table kept as a proxy,
// and saves and opens again to the same file.
#include "fuzz/FuzzCorpus.h"
#include "fuzz/TableRecordCheck.h"

TEST(TableRecordFuzzRegressionTest, FoundInputsAreRefusedOrRoundTrip)
{
    fuzzcorpus::expectEveryInputHolds("table-fuzz", tablefuzz::tableRecordFault);
}
