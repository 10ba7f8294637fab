#pragma once

#include "common/VrelCommonLibExport.h"

#include <string>
#include <vector>

// Paths relative to a folder and back, file names out of paths, deleting a
// folder tree and listing a folder. Paths take '\' and '/' alike; results
// use '/' where they join names.
class VRELCOMMONLIB_API CDirectoryUtil {
public:
    CDirectoryUtil() = default;
    virtual ~CDirectoryUtil();

    // The text after the last separator; without the extension, the path is
    // first cut before its last '.'. A path without a separator gives "".
    static std::wstring GetFileName(const std::wstring& path, bool withExtension);
    // A file directly in the folder gives its bare name, one in a sibling
    // folder "../Other/a.dxf". The file is named as the host opens it, so a
    // drawing's .dwg becomes .dxf.
    static bool PathToRelativePath(const std::wstring& path, const std::wstring& folder, std::wstring& out);
    // Each leading ".." takes the base up one folder; false when the base
    // has no folder left or nothing but one character remains.
    static bool RelativePathToPath(const std::wstring& relative, const std::wstring& base, std::wstring& out);
    // Deletes the folder with everything in it, read-only files included;
    // true when the folder itself is gone.
    static bool DeleteDirectory(const std::wstring& folder);
    // Clears the list, then lists the full path of every file matching the
    // pattern ("*.dwg" also lists drawings kept as .dxf). False when the
    // folder cannot be entered.
    static bool GetFiles(const std::wstring& folder, const std::wstring& pattern, std::vector<std::wstring>& files);
    // Appends every file whose name ends in the extension ("*.dwg", ".dwg"
    // and "dwg" alike, ignoring case; "*" or "*.*" every file), in sub-folders
    // too when recursive.
    static bool GetFiles(const std::wstring& folder, const std::wstring& extension, bool recursive,
                         std::vector<std::wstring>& files);
};
