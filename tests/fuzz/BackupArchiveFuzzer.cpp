// libFuzzer target of the backup archive's restore (docs/fuzzing.md).
#include "fuzz/BackupArchiveCheck.h"
#include "fuzz/FuzzTargetSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzzsupport::stopOnFault(backupfuzz::backupArchiveFault(fuzzsupport::bytesOf(data, size)));
}
