// The linetype library files that the fuzz target of the library's reading
// found faults with, and its seeds (tests/data/linetype-fuzz, docs/fuzzing.md).
#include "fuzz/FuzzCorpus.h"
#include "fuzz/LinetypeLibraryCheck.h"

TEST(LinetypeLibraryFuzzRegressionTest, FoundFilesReadIntoSoundDefinitions)
{
    fuzzcorpus::expectEveryInputHolds("linetype-fuzz", linetypefuzz::linetypeLibraryFault);
}
