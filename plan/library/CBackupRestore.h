#pragma once

#include <string>
#include <vector>

// Puts the files of a backup archive into their folders without ever
// leaving a folder half restored: the archive is unpacked into new folders
// beside the targets (NAME.restoring); once every file of it was written
// whole a marker beside the first target (NAME.swapping) records that the
// new folders are complete, and each target folder is then replaced whole by
// renames (the old one becomes NAME.replaced until its sub-folders moved
// into the new one). A process killed on the way leaves either no marker
// (the old folders in place, staged ones to discard) or the marker (the new
// folders complete, the swap to finish): Recover does the one or the other.
class CBackupRestore {
public:
    enum class Outcome { restored, notAnArchive, notWritten };

    // The targets' own files are replaced (sub-folders stay); a missing
    // target is created. An archive that is not a sound one for these
    // folders, or a file that cannot be written (a full disk), leaves
    // every target as it was.
    static Outcome Restore(const std::wstring& archivePath, const std::vector<std::wstring>& folders);

    // Finishes the swap of a restore killed after its marker was written,
    // or discards the folders a restore killed before it had staged; a
    // start calls it before anything reads the folders.
    static void Recover(const std::vector<std::wstring>& folders);

    // Called after each step that changes the file system, so that a test
    // can end the process there; none by default.
    static void SetStepObserver(void (*observer)());
};
