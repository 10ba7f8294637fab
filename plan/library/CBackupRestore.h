#pragma once

#include <string>
#include <vector>

// Puts the files of a backup archive into their folders without ever
// leaving a folder half restored: the archive is unpacked into new folders
// beside the targets, and only when every file of it was written whole do
// they take the place of the targets' files.
class CBackupRestore {
public:
    enum class Outcome { restored, notAnArchive, notWritten };

    // The targets' own files are replaced (sub-folders stay); a missing
    // target is created. An archive that is not a sound one for these
    // folders, or a file that cannot be written (a full disk), leaves
    // every target as it was.
    static Outcome Restore(const std::wstring& archivePath, const std::vector<std::wstring>& folders);
};
