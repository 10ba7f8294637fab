#pragma once

#include "compare/CSheetWindowUtil.h"

#include <filesystem>
#include <string>
#include <vector>

namespace cad {
class Database;
}

// Writes the sheets of one split. A sheet goes over an existing file on
// purpose (that file kept as its backup), but never over a drawing being
// split nor over a drawing open in a session (one of this session's, or
// another session's by the lock note beside it), nor over a file that
// belongs to such a drawing (CFilesWithDrawing: its lock note, backup,
// routes, record of BIM rows), nor over an existing file whose backup
// would be such a file (plan.DXF, a case twin of the open plan.dxf, would
// leave its old content as plan.bak): such a sheet is refused and the
// split goes on with the next. Every sheet not written, refused or
// failed, is named on the command line with the reason and reported as
// refused, so a run nobody watches does not end in success.
class CSheetWriter {
public:
    // A file as the host opens its name (a .dwg name is its .dxf, letter
    // case as the folder holds it): one that exists by its identity, so two
    // names or a link of one file are that file; one still to be made by
    // its absolute normal name.
    class FileKey {
    public:
        static FileKey Of(const std::wstring& path);
        bool operator==(const FileKey& other) const;

    private:
        bool m_bExists = false;
        unsigned long long m_device = 0;
        unsigned long long m_inode = 0;
        std::filesystem::path m_normal;
    };

    // sources: the drawings being split (their paths as given).
    explicit CSheetWriter(const std::vector<std::wstring>& sources);

    // The window's objects of the drawing written to the window's path;
    // false when nothing was written (a window without objects writes
    // nothing and refuses nothing).
    bool WriteWindow(cad::Database* pDb, const std::vector<CSheetWindowUtil::EntityBox>& boxes,
                     const CSheetWindow& window) const;
    bool WriteWindow(cad::Database* pDb, const CSheetWindow& window) const;
    // A sheet drawing made aside saved at path; false when it was not.
    bool SaveSheet(cad::Database* pSheet, const std::wstring& path) const;
    // Why no sheet may go to path; empty when one may.
    std::wstring WhyNotWritable(const std::wstring& path) const;

private:
    // Why no file may go to path, a file of a drawing open in a session,
    // told as relation ("它是", "它的备份将替换") + that file; empty when the
    // path is no such file.
    static std::wstring WhyNotCompanion(const std::wstring& path, const std::wstring& relation);
    void Refuse(const std::wstring& path, const std::wstring& why) const;

    std::vector<FileKey> m_sources;
};
