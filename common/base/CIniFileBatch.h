#pragma once

#include "common/VrelCommonLibExport.h"
#include "common/base/CIniText.h"

#include <string>

// Keeps one INI file in memory for a run of many settings reads and writes,
// such as one command's: while the batch lives, every CIniFile on the same
// path (the same text) reads the text the batch read when it started and
// writes into it, and the batch writes the file once, when it ends, and
// only when a value changed. A batch on a path that another batch keeps
// leaves it to that one. Writes into a kept text answer true; whether the
// file takes them shows only at the end (a read-only file keeps its text).
class VRELCOMMONLIB_API CIniFileBatch {
public:
    explicit CIniFileBatch(const std::wstring& path);
    ~CIniFileBatch();
    CIniFileBatch(const CIniFileBatch&) = delete;
    CIniFileBatch& operator=(const CIniFileBatch&) = delete;

private:
    friend class CIniFile;
    // The batch that keeps the path, or null.
    static CIniFileBatch* Keeping(const std::wstring& path);

    std::wstring m_strPath;
    CIniText m_text;
    // Whether reads find a text: the file could be read when the batch
    // started, or a value was set since (into a missing file).
    bool m_bHasText = false;
    // A file that is there but cannot be read takes no values.
    bool m_bRefusesWrites = false;
    bool m_bChanged = false;
    bool m_bKeeps = false;
};
