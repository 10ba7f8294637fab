// The menu files that the fuzz target of the screen menu's file reader
// found faults with, and its seeds (tests/data/menu-fuzz, docs/fuzzing.md).
#include "fuzz/FuzzCorpus.h"
#include "fuzz/MenuFileCheck.h"

TEST(MenuFileFuzzRegressionTest, FoundFilesReadIntoASoundTree)
{
    fuzzcorpus::expectEveryInputHolds("menu-fuzz", menufuzz::menuFileFault);
}
