// The archives the fuzz target of the backup restore found faults with, and
// its seeds (tests/data/backup-fuzz, docs/fuzzing.md): each is refused with
// every file kept, or restored into exactly its own files.
#include "fuzz/BackupArchiveCheck.h"
#include "fuzz/FuzzCorpus.h"

TEST(BackupArchiveFuzzRegressionTest, FoundArchivesAreRefusedOrRestoredWhole)
{
    fuzzcorpus::expectEveryInputHolds("backup-fuzz", backupfuzz::backupArchiveFault);
}
