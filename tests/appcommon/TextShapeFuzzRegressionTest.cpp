// The texts that the fuzz target of the text checks found faults with
// (tests/data/text-fuzz, docs/fuzzing.md): no check throws, and each
// answers as the regular expression of its shape where one can be matched.
#include "fuzz/FuzzCorpus.h"
#include "fuzz/TextShapeCheck.h"

TEST(TextShapeFuzzRegressionTest, FoundTextsAreCheckedWithoutFault)
{
    fuzzcorpus::expectEveryInputHolds("text-fuzz", textfuzz::textCheckFault);
}
