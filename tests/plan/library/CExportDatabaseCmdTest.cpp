/*
 * Checks by a table of typed paths that .bak is appended unless the path ends in it, whatever its
 * case: data.zip becomes data.zip.bak, data.BAK stays, and a folder named .bak does not count.
 */
#include "plan/library/CExportDatabaseCmd.h"

#include <gtest/gtest.h>

TEST(CExportDatabaseCmdTest, TheArchiveNameKeepsWhatWasTypedAndEndsInOneBak)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"/tmp/备份", L"/tmp/备份.bak"},       {L"/tmp/data.zip", L"/tmp/data.zip.bak"},
        {L"/tmp/data.bak", L"/tmp/data.bak"},   {L"/tmp/data.BAK", L"/tmp/data.BAK"},
        {L"/tmp/data.ba", L"/tmp/data.ba.bak"}, {L"/tmp/.bak/x", L"/tmp/.bak/x.bak"},
    };
    for (const auto& [typed, written] : cases)
        EXPECT_EQ(CExportDatabaseCmd::WithBackupExtension(typed), written) << typed;
}
