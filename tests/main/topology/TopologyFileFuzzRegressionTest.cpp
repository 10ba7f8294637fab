// The topology files that the fuzz target of the topology file reader found
// faults with, and its seeds (tests/data/topology-fuzz, docs/fuzzing.md):
// each is refused with the map kept, or loads into a map that writes the
// same file again.
#include "fuzz/FuzzCorpus.h"
#include "fuzz/TopologyFileCheck.h"

TEST(TopologyFileFuzzRegressionTest, FoundFilesAreRefusedOrRoundTrip)
{
    fuzzcorpus::expectEveryInputHolds("topology-fuzz", topologyfuzz::topologyFileFault);
}
