#pragma once

#include "common/VrelCommonLibExport.h"

#include <cstdio>
#include <string>
#include <vector>

// Files: existence, copy, delete, writability, length-prefixed strings in
// binary files, and the backup archive that carries several files in groups.
//
// String record: int32 byte count n, then n bytes of GBK text and one zero.
// Backup archive: int32 magic 3102, group count G, G group sizes, file
// count M, M directory entries (int32 name length L, L bytes of the GBK
// name, int32 body size S), then the M bodies back to back. Integers are
// 32-bit little-endian. Groups take files in order: the first sizes[0]
// files belong to group 0, and so on.
class VRELCOMMONLIB_API CFileUtil {
public:
    CFileUtil() = default;
    virtual ~CFileUtil();

    // A file or a folder.
    static bool Exist(const std::wstring& path);
    // Whether the host's list of loaded application modules holds the name,
    // ignoring case (".arx"/".dbx" names match the host's ".so" modules).
    static bool IsArxFileLoaded(const std::wstring& name);
    // An existing target is replaced only with overwrite, and never when it
    // is read-only; a failed copy leaves the target as it was.
    static bool Copy(const std::wstring& source, const std::wstring& target, bool overwrite);
    // Deletes a file (not a folder).
    static bool Delete(const std::wstring& path);
    // Makes a read-only file writable, keeping its time stamps.
    static bool EnsureWritable(const std::wstring& path);
    // Splits a path at its last separator; false without one.
    static bool GetFilePathAndName(const std::wstring& path, std::wstring& folder, std::wstring& name);

    static bool WriteString(std::FILE* file, const std::wstring& text);
    // False, text unchanged, for a damaged record (a negative count, a text
    // running past the end of the file).
    static bool ReadString(std::FILE* file, std::wstring& text);

    // Writes the archive of the files, in the given groups. A missing file
    // shows "文件"…"不存在!" and nothing is written; a failure leaves no
    // archive behind (nor a half-written one in place of an old one).
    static bool MergeFiles(const std::vector<std::wstring>& files, const std::vector<int>& groupSizes,
                           const std::wstring& archivePath);
    // Unpacks the archive, each file into the folder of its group; files
    // beyond all groups go with group 0. A missing folder shows
    // "要释放文件的路径"…"不存在!"; an archive that is not one, is damaged,
    // names a file with a path (a separator, "..", a drive) or has more
    // groups than folders shows "不是有效的数据资料备份文件!". Nothing is
    // written unless the whole archive is sound. The files are written
    // straight into the folders, so the folders are meant to be new ones of
    // the caller's, discarded when this fails (a full disk leaves a file cut
    // short). The lists are filled on success only.
    static bool UnMergeFiles(const std::wstring& archivePath, const std::vector<std::wstring>& folders,
                             std::vector<std::wstring>& names, std::vector<int>& groupSizes);
    // The checks UnMergeFiles makes before it writes, without a message and
    // without writing: whether the file is a sound archive, and then its
    // names and group sizes (the lists are filled on success only).
    static bool ReadArchiveDirectory(const std::wstring& archivePath, std::vector<std::wstring>& names,
                                     std::vector<int>& groupSizes);
};
