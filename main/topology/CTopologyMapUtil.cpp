/*
 * Ties the module's one topology map to the current drawing and to a .tpg file beside it. Loading
 * and building, when they succeed, note in the map which file it belongs to and that it is loaded;
 * saving checks both marks and writes nothing unless they fit the current drawing. RoutesFiles
 * describes the file kind once, and finding the path, reading the stamp, writing, and following a
 * renamed drawing all go through that description. The class keeps no state of its own beyond it.
 */
#include "main/topology/CTopologyMapUtil.h"

#include "main/topology/CDrawingFileStamp.h"
#include "main/topology/CDrawingFilesKeeper.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMapFileMessage.h"

#include "appcommon/projectdb/CDevice.h"
#include "common/base/CFileUtil.h"
#include "common/drawing/CDocumentUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "host/platform/Path.h"
#include "appcommon/CEntityUtility.h"
#include "entities/device/OstrelCablePath.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/editor/Document.h"
#include "host/platform/AtomicFile.h"
#include "host/platform/CodePage.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"
#include "host/platform/Refusals.h"
#include "host/ui/MessageBox.h"
#include "main/topology/CTopologyMap.h"

#include <exception>
#include <filesystem>
#include <system_error>

namespace {
// Says on the command line what was not done, and counts it.
void SayNotSaved(const std::wstring& text)
{
    cad::printToCommandLine(L"\n" + text);
    cad::Refusals::report(text);
}

// The build left its pipe end points in the map as drawing points: each pipe
// end takes its point, or loses an earlier one.
void MovePipeEnds(const CTopologyMap::RelocationMap& relocations)
{
    // Walks all of model space instead of the relocations alone, because a pipe that this build
    // did not attach must still lose the point it had before.
    cad::ObjectIdArray ids;
    CEntityUtility::GetModelSpaceEntityIds(ids, nullptr);
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<OstrelCablePath> pipe(id, cad::OpenMode::forWrite);
        if (!pipe)
            continue;
        // The key is the pipe's handle plus the end: handle 2F is looked up as 2F-Start and
        // 2F-End. This spelling has to match the keys the build writes, or both ends are reset.
        const std::wstring handle = CEntityUtil::GetHandleString(id);
        const auto start = relocations.find(handle + L"-Start");
        if (start != relocations.end())
            pipe->SetStartVicariousPoint(start->second);
        else
            pipe->ResetVicariousPoint(true, false);
        const auto end = relocations.find(handle + L"-End");
        if (end != relocations.end())
            pipe->SetEndVicariousPoint(end->second);
        else
            pipe->ResetVicariousPoint(false, true);
    }
}

}

bool CTopologyMapUtil::GetTopologyFilePath(std::wstring& path)
{
    const std::optional<std::wstring> file = CFilesWithDrawing::FileOf(RoutesFiles(), CDocumentUtil::GetCurFileName());
    if (file)
        path = *file;
    return file.has_value();
}

bool CTopologyMapUtil::GetTopologyFilePathOf(const std::wstring& drawingFile, std::wstring& path)
{
    if (drawingFile.find_first_of(L"\\/", 1) == std::wstring::npos)
        return false;
    std::wstring folder, name;
    if (!CFileUtil::GetFilePathAndName(drawingFile, folder, name) || name.size() < 3)
        return false;
    // For D:\jobs\plan.dwg the folder is D:\jobs, the next character is the separator as the
    // drawing's name spells it, and the name without its last three characters is "plan." with the
    // dot, which gives D:\jobs\plan.tpg. This counts on folder being the start of drawingFile
    // without its closing separator.
    path = folder + drawingFile[folder.size()] + name.substr(0, name.size() - 3) + L"tpg";
    return true;
}

bool CTopologyMapUtil::LoadTopology()
{
    CTopologyMap& topology = CTopologyMap::GetInstance();
    std::wstring path;
    if (!GetTopologyFilePath(path))
        return false;
    const std::string stamp = CDrawingFileStamp::Read(cad::workingDatabase(), RoutesFiles());
    CDrawingFilesKeeper& keeper = CDrawingFilesKeeper::Instance();
    // Has to come before HeldBack and the file read below, since it may change what they find for
    // this drawing.
    keeper.Settle(path, stamp);
    // Held routes go before the file on disk; when they cannot be read, the load fails without
    // trying the file.
    if (const std::string* held = keeper.HeldBack(path)) {
        if (!CTopologyMapFileMessage::Report(topology.LoadFromBytes(*held)))
            return false;
    } else if (!cad::pathExists(path) || !CTopologyMapFileMessage::Report(topology.LoadFromFile(path))) {
        return false;
    }
    // A drawing without a stamp accepts whatever was read. The check comes after reading because
    // the file's stamp is taken from the map.
    if (!stamp.empty() && topology.GetReadStamp() != stamp) {
        // Routes of another state of the drawing, or of another drawing: its
        // lengths would be taken for this drawing's.
        cad::printToCommandLine(cad::format(L"\n拓扑关系文件%s不是当前图形的(图形保存之后又计算过长度, 或者它来自别的图形), "
                                            L"请重新计算长度.",
                                            path.c_str()));
        // The map already holds the routes that do not fit. Clearing its file name and flag keeps
        // SaveTopology from writing them for this drawing.
        topology.SetTopologyFile({});
        topology.SetLoaded(false);
        return false;
    }
    topology.SetTopologyFile(path);
    topology.SetLoaded(true);
    return true;
}

void CTopologyMapUtil::SaveTopology()
{
    CTopologyMap& topology = CTopologyMap::GetInstance();
    if (!topology.IsLoaded())
        return;
    std::wstring path;
    if (!GetTopologyFilePath(path)) {
        // The first lookup fails for a drawing without a folder and for one that would be its own
        // topology file. The plain name rule succeeds only for the second, such as
        // D:\jobs\plan.tpg, and only that case is reported.
        if (GetTopologyFilePathOf(CDocumentUtil::GetCurFileName(), path))
            SayNotSaved(cad::format(L"图形%s的拓扑关系文件与图形同名, 线缆路径没有保存; 请将图形另存为其他名称.", path.c_str()));
        return;
    }
    // After switching drawings the map still holds the last drawing's graph,
    // which must not overwrite the current drawing's file.
    if (path != topology.GetTopologyFile())
        return;
    std::string stamp;
    std::string bytes = topology.ToFileBytes(stamp);
    std::wstring why;
    if (CDrawingFilesKeeper::Instance().Write(RoutesFiles(), cad::workingDatabase(), path, stamp, std::move(bytes),
                                              why) == CDrawingFilesKeeper::Put::refused)
        SayNotSaved(cad::format(L"无法写入拓扑关系文件%s(%s), 线缆路径没有保存.", path.c_str(), why.c_str()));
}

bool CTopologyMapUtil::CreateTopology()
{
    CTopologyMap& topology = CTopologyMap::GetInstance();
    if (!CDocumentUtil::CurDwgIsSavedToFile()) {
        cad::MessageBox::show(L"创建拓扑关系之前必须将当前图形保存到磁盘文件中.");
        return false;
    }
    // Declared outside the try so that it can be read after the handlers: a build that throws
    // never assigns it, and the map is not marked loaded.
    bool built = false;
    try {
        CTopologyMap::RelocationMap relocations;
        built = topology.BuildFromDrawings({cad::workingDatabase()}, relocations);
        if (!built) {
            ShowUnusableExtents();
            cad::printToCommandLine(L"\n创建拓扑关系失败.");
            return false;
        }
        topology.SetDrawingFiles({CDocumentUtil::GetCurFileName()});
        MovePipeEnds(relocations);
    } catch (const std::exception& error) {
        cad::MessageBox::show(cad::fromUtf8(error.what()));
    } catch (...) {
        cad::MessageBox::show(L"创建拓扑关系失败.");
    }
    if (built) {
        std::wstring path;
        GetTopologyFilePath(path);
        topology.SetTopologyFile(path);
        topology.SetLoaded(true);
    }
    return built;
}

void CTopologyMapUtil::ShowUnusableExtents()
{
    cad::MessageBox::show(L"计算当前图形的包围框得到了无效值，请检查有无位置不正常的实体或文字样式不正常的文字实体.");
}

const CFilesWithDrawing::Kind& CTopologyMapUtil::RoutesFiles()
{
    static const CFilesWithDrawing::Kind routes{
        .name = L"拓扑关系文件",
        .fileOf = [](const std::wstring& drawingFile) -> std::optional<std::wstring> {
            std::wstring path;
            if (!GetTopologyFilePathOf(drawingFile, path))
                return std::nullopt;
            return path;
        },
        .carry = [](std::string bytes, const std::wstring& oldDrawing, const std::wstring& newDrawing,
                    std::wstring& why) -> std::optional<std::string> {
            // The routes name the drawing whose entities they run over.
            std::optional<std::string> renamed = CTopologyMap::WithDrawingFileRenamed(std::move(bytes), oldDrawing, newDrawing);
            if (!renamed)
                why = L"它不是可读的拓扑关系文件";
            return renamed;
        },
        .replacedFileGoes = true,
        .mostBytes = CTopologyMap::kMostFileBytes,
        .stampRecord = L"WCS_ROUTES_STAMP"};
    return routes;
}

bool CTopologyMapUtil::FollowSavedDrawing(const std::wstring& oldDrawingFile, const std::wstring& newDrawingFile,
                                          bool replacedDrawing, const std::string* held)
{
    const bool followed =
        CFilesWithDrawing::Follow(RoutesFiles(), oldDrawingFile, newDrawingFile, replacedDrawing, held);
    const std::optional<std::wstring> from = CFilesWithDrawing::FileOf(RoutesFiles(), oldDrawingFile);
    const std::optional<std::wstring> to = CFilesWithDrawing::FileOf(RoutesFiles(), newDrawingFile);
    CTopologyMap& current = CTopologyMap::GetInstance();
    // The map in memory moves to the new name only when the files went along, it belongs to the
    // old file, and the new file exists. Left with the old name, it would be taken by SaveTopology
    // for another drawing's map and not be written.
    if (followed && from && to && current.GetTopologyFile() == *from && cad::pathExists(*to)) {
        current.SetTopologyFile(*to);
        current.RenameDrawingFile(oldDrawingFile, newDrawingFile);
    }
    return followed;
}

void CTopologyMapUtil::SaveOpenedDrawing(const std::wstring& drawingFile)
{
    cad::Document* document = nullptr;
    if (!CDocumentUtil::GetOpenedDocument(drawingFile, document))
        return;
    // The drawing is activated and locked before saving and stays active afterwards. A return
    // added between lock and unlock would leave it locked.
    CDocumentUtil::Activate(document->fileName());
    CDocumentUtil::LockDocument(document);
    document->database()->saveAs(document->fileName(), false, cad::DwgVersion::ac1024);
    CDocumentUtil::UnlockDocument(document);
}

double CTopologyMapUtil::GetLinkCableLength(const CDevice& parent, const CDevice& child, const CTopologyMap& topology,
    std::vector<std::wstring>& reportLines)
{
    return CStationModel::GetRouteLength(parent, child, topology, reportLines);
}
