#pragma once

#include "appcommon/CCommand.h"

#include <string>
#include <vector>

// ExportDatabase: the project database, the user block database and the
// symbol files of the device and user block libraries in one backup
// archive (groups: the two databases, the device symbols, the user
// blocks).
class CExportDatabaseCmd : public CCommand {
public:
    void Execute() override;

    // The name as typed, ending in exactly one ".bak" (any letter case).
    static std::wstring WithBackupExtension(const std::wstring& strPath);
    // The folders of the archive's three groups, each ending in "/".
    static std::vector<std::wstring> BackupFolders();
    // The archive's files and the sizes of its three groups.
    static void ListBackupFiles(std::vector<std::wstring>& files, std::vector<int>& groupSizes);
};
