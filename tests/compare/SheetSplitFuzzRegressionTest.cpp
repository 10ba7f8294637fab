// The drawings that the fuzz target of the split found faults with, and its
// seeds (tests/data/sheet-split-fuzz, docs/fuzzing.md): each splits into
// sheets in its own folder that read back.
#include "fuzz/FuzzCorpus.h"
#include "fuzz/SheetSplitCheck.h"

TEST(SheetSplitFuzzRegressionTest, FoundDrawingsSplitIntoSheetsThatReadBack)
{
    fuzzcorpus::expectEveryInputHolds("sheet-split-fuzz", sheetsplitfuzz::sheetSplitFault);
}
