#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The shell's file operation (copy, move, delete, rename) over files and
// folders, on std::filesystem. The source's last name may hold the
// wildcards "*" and "?"; with several sources, or one given by a wildcard,
// the destination is a folder. Unless the flags say otherwise the user
// confirms each replacement, every deletion and the creation of a missing
// destination folder in a message box. Declining a replacement skips that
// file; cancelling, or declining a deletion or a new folder, stops the
// operation, which then fails.
class CShellFileOperation
{
public:
    // The shell's flag values.
    static constexpr unsigned kNoConfirmation = 0x10;
    // With a wildcard source, folders among the matches are left alone.
    static constexpr unsigned kFilesOnly = 0x80;
    static constexpr unsigned kNoConfirmMkdir = 0x200;

    explicit CShellFileOperation(unsigned flags);
    virtual ~CShellFileOperation();

    bool Copy(const std::wstring& source, const std::wstring& destination);
    bool Move(const std::wstring& source, const std::wstring& destination);
    bool Delete(const std::wstring& path);
    // One file or folder to a name that is not taken; no wildcards.
    bool Rename(const std::wstring& source, const std::wstring& destination);

    // What a path names: the entries of its folder whose names match its
    // last name when that holds wildcards (in name order), else the path
    // itself when it exists.
    static std::vector<std::filesystem::path> Matches(const std::wstring& path);
    static bool HasWildcard(const std::wstring& path);

private:
    enum class Outcome { done, failed, stopped };
    enum class Answer { replace, skip, stop };
    using Transfer = Outcome (CShellFileOperation::*)(const std::filesystem::path&, const std::filesystem::path&);

    // The sources of a copy or move, after the files-only filter.
    std::vector<std::filesystem::path> Sources(const std::wstring& source) const;
    bool TransferAll(const std::wstring& source, const std::wstring& destination, Transfer transfer);
    Outcome CopyItem(const std::filesystem::path& from, const std::filesystem::path& to);
    Outcome MoveItem(const std::filesystem::path& from, const std::filesystem::path& to);
    // A file's bytes (a link as a link) to a target that takes them whole or
    // stays as it was.
    static bool CopyOneFile(const std::filesystem::path& from, const std::filesystem::path& to);
    Answer ConfirmReplace(const std::filesystem::path& target) const;
    bool ConfirmCreateFolder(const std::filesystem::path& folder) const;
    bool ConfirmDelete(const std::vector<std::filesystem::path>& items) const;
    bool EnsureFolder(const std::filesystem::path& folder) const;
    bool Asks() const { return !(m_nFlags & kNoConfirmation); }

    unsigned m_nFlags;
};
