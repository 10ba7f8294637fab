/*
 * Guards each sheet save with a chain of refusals. The target path becomes a file key, which is
 * compared with the keys of the drawings being split and of those open in this session; lock notes
 * and the files that belong to open drawings are asked next. The source keys are taken once, at
 * construction, while the target key is made afresh for each sheet. Both WriteWindow forms and
 * SaveSheet pass through WhyNotWritable before CSheetWindowUtil writes, and a non-empty reason
 * becomes the printed refusal.
 */
#include "compare/CSheetWriter.h"

#include "common/base/CRefusalUtil.h"
#include "common/drawing/CFilesWithDrawing.h"

#include "host/database/Database.h"
#include "host/dxf/DxfFile.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/DrawingLockNote.h"
#include "host/platform/Path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <system_error>

namespace {

// Compares file keys rather than names, so a drawing opened through a link still matches.
// Documents that are not named drawings are passed over.
bool IsOpenHere(const CSheetWriter::FileKey& target)
{
    for (const cad::Document* doc : cad::DocumentManager::instance().documents())
        if (doc->isNamedDrawing() && CSheetWriter::FileKey::Of(doc->fileName()) == target)
            return true;
    return false;
}

} // namespace

CSheetWriter::FileKey CSheetWriter::FileKey::Of(const std::wstring& path)
{
    FileKey key;
    // An empty path leaves a key without identity or name, which equals nothing, not even another
    // empty key.
    if (path.empty())
        return key;
    const std::filesystem::path resolved = cad::fsPath(path);
    struct stat st {};
    // stat follows symbolic links, so a link and its target give the same device and inode.
    if (::stat(resolved.c_str(), &st) == 0) {
        key.m_bExists = true;
        key.m_device = st.st_dev;
        key.m_inode = st.st_ino;
        return key;
    }
    // The file need not exist: the existing part of the path is resolved and the rest only
    // normalised. An error leaves an empty name, which matches nothing.
    std::error_code ignored;
    key.m_normal = std::filesystem::weakly_canonical(std::filesystem::absolute(resolved, ignored), ignored);
    return key;
}

bool CSheetWriter::FileKey::operator==(const FileKey& other) const
{
    // Once either file exists, identity decides, and an existing file never equals one still to be
    // made. Names count only when neither exists.
    if (m_bExists || other.m_bExists)
        return m_bExists == other.m_bExists && m_device == other.m_device && m_inode == other.m_inode;
    return !m_normal.empty() && m_normal == other.m_normal;
}

CSheetWriter::CSheetWriter(const std::vector<std::wstring>& sources)
{
    for (const std::wstring& source : sources)
        m_sources.push_back(FileKey::Of(source));
}

std::wstring CSheetWriter::WhyNotWritable(const std::wstring& path) const
{
    const FileKey target = FileKey::Of(path);
    for (const FileKey& source : m_sources)
        if (source == target)
            return L"它是正在拆分的图形";
    if (IsOpenHere(target))
        return L"该图形已在本任务中打开";
    const auto holder = cad::DrawingLockNote::liveHolder(cad::fsPath(path));
    // A note held by this very process does not refuse, as IsOpenHere has already answered for
    // this session. The pid alone would not do, because it is unique only on one machine.
    if (holder && !(holder->pid == ::getpid() && holder->runsHere()))
        return L"该图形已在另一任务中打开(" + holder->describe() + L")";
    if (std::wstring why = WhyNotCompanion(path, L"它是"); !why.empty())
        return why;
    // A sheet over an existing file keeps that file as its backup, and the
    // backup's name may be a drawing's file: plan.DXF's is plan.bak.
    const std::optional<std::wstring> backup = cad::DxfFile::backupOf(path);
    return backup ? WhyNotCompanion(*backup, L"它的备份将替换") : L"";
}

std::wstring CSheetWriter::WhyNotCompanion(const std::wstring& path, const std::wstring& relation)
{
    // A path can have more than one owner; the first one found open gives the reason, and owners
    // open nowhere do not block.
    for (const CFilesWithDrawing::Owner& owner : CFilesWithDrawing::OwnersOf(path)) {
        const std::wstring what = relation + L"图形" + owner.drawing + L"的" + owner.kind->name;
        if (IsOpenHere(FileKey::Of(owner.drawing)))
            return what + L", 该图形已在本任务中打开";
        if (const auto holder = cad::DrawingLockNote::liveHolder(cad::fsPath(owner.drawing)))
            return what + L", 该图形已在另一任务中打开(" + holder->describe() + L")";
    }
    return L"";
}

void CSheetWriter::Refuse(const std::wstring& path, const std::wstring& why) const
{
    CRefusalUtil::Print(L"\n文件\"" + path + L"\"未写入: " + why);
}

bool CSheetWriter::WriteWindow(cad::Database* pDb, const std::vector<CSheetWindowUtil::EntityBox>& boxes,
                               const CSheetWindow& window) const
{
    if (const std::wstring why = WhyNotWritable(window.m_strPath); !why.empty()) {
        Refuse(window.m_strPath, why);
        return false;
    }
    std::wstring error;
    if (CSheetWindowUtil::WriteWindowToFile(pDb, boxes, window, error))
        return true;
    if (!error.empty())
        Refuse(window.m_strPath, error);
    return false;
}

bool CSheetWriter::WriteWindow(cad::Database* pDb, const CSheetWindow& window) const
{
    // Reads the extents of the whole model space for this one window; with many windows, read the
    // boxes once and call the other overload.
    return WriteWindow(pDb, CSheetWindowUtil::GetModelSpaceBoxes(pDb), window);
}

bool CSheetWriter::SaveSheet(cad::Database* pSheet, const std::wstring& path) const
{
    // One text serves both steps: the save is tried only while it is empty and fills it on
    // failure, so Refuse gets the reason of the step that failed.
    std::wstring why = WhyNotWritable(path);
    if (why.empty() && CSheetWindowUtil::SaveSheetDrawing(pSheet, path, why))
        return true;
    Refuse(path, why);
    return false;
}
