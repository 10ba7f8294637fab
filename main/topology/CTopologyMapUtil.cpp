#include "main/topology/CTopologyMapUtil.h"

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
// The build left its pipe end points in the map as drawing points: each pipe
// end takes its point, or loses an earlier one.
void MovePipeEnds(const CTopologyMap::RelocationMap& relocations)
{
    cad::ObjectIdArray ids;
    CEntityUtility::GetModelSpaceEntityIds(ids, nullptr);
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<OstrelCablePath> pipe(id, cad::OpenMode::forWrite);
        if (!pipe)
            continue;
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

// Whether two names reach one file (or would, once it exists).
bool SameFile(const std::wstring& a, const std::wstring& b)
{
    std::error_code error;
    const auto first = std::filesystem::weakly_canonical(cad::fsPath(a), error);
    if (error)
        return a == b;
    const auto second = std::filesystem::weakly_canonical(cad::fsPath(b), error);
    return error ? a == b : first == second;
}
}

bool CTopologyMapUtil::GetTopologyFilePath(std::wstring& path)
{
    return GetTopologyFilePathOf(CDocumentUtil::GetCurFileName(), path);
}

bool CTopologyMapUtil::GetTopologyFilePathOf(const std::wstring& drawingFile, std::wstring& path)
{
    if (drawingFile.find_first_of(L"\\/", 1) == std::wstring::npos)
        return false;
    std::wstring folder, name;
    if (!CFileUtil::GetFilePathAndName(drawingFile, folder, name) || name.size() < 3)
        return false;
    path = folder + drawingFile[folder.size()] + name.substr(0, name.size() - 3) + L"tpg";
    return true;
}

bool CTopologyMapUtil::LoadTopology()
{
    CTopologyMap& topology = CTopologyMap::GetInstance();
    std::wstring path;
    if (!GetTopologyFilePath(path) || !cad::pathExists(path))
        return false;
    if (!CTopologyMapFileMessage::Report(topology.LoadFromFile(path)))
        return false;
    topology.SetTopologyFile(path);
    topology.SetLoaded(true);
    return true;
}

void CTopologyMapUtil::SaveTopology()
{
    const CTopologyMap& topology = CTopologyMap::GetInstance();
    std::wstring path;
    // After switching drawings the map still holds the last drawing's graph,
    // which must not overwrite the current drawing's file.
    if (topology.IsLoaded() && GetTopologyFilePath(path) && path == topology.GetTopologyFile())
        topology.SaveToFile(path);
}

bool CTopologyMapUtil::CreateTopology()
{
    CTopologyMap& topology = CTopologyMap::GetInstance();
    if (!CDocumentUtil::CurDwgIsSavedToFile()) {
        cad::MessageBox::show(L"创建拓扑关系之前必须将当前图形保存到磁盘文件中.");
        return false;
    }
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

bool CTopologyMapUtil::FollowSavedDrawing(const std::wstring& oldDrawingFile, const std::wstring& newDrawingFile)
{
    std::wstring from, to;
    if (!GetTopologyFilePathOf(newDrawingFile, to))
        return true;
    const bool hasRoutes = GetTopologyFilePathOf(oldDrawingFile, from) && cad::pathExists(from);
    if (hasRoutes && SameFile(from, to))
        return true;
    if (!hasRoutes) {
        // The routes of the drawing that the save replaced are not this one's.
        std::error_code error;
        std::filesystem::remove(cad::fsPath(to), error);
        if (!error)
            return true;
        cad::printToCommandLine(cad::format(L"\n拓扑关系文件%s不属于另存的图形, 但无法删除: %s.", to.c_str(),
                                            cad::fromUtf8(error.message()).c_str()));
        cad::Refusals::report(L"the routes file " + to + L" of the drawing replaced was not removed: " +
                              cad::fromUtf8(error.message()));
        return false;
    }
    CTopologyMap routes;
    if (!CTopologyMapFileMessage::Report(routes.LoadFromFile(from))) {
        cad::printToCommandLine(
            cad::format(L"\n无法读取拓扑关系文件%s, 线缆路径没有随图形另存到%s.", from.c_str(), to.c_str()));
        cad::Refusals::report(L"the routes were not saved with the drawing to " + to + L": cannot read " + from);
        return false;
    }
    routes.RenameDrawingFile(oldDrawingFile, newDrawingFile);
    if (!routes.SaveToFile(to)) {
        cad::printToCommandLine(
            cad::format(L"\n无法写入拓扑关系文件%s, 线缆路径没有随图形另存.", to.c_str()));
        cad::Refusals::report(L"the routes were not saved with the drawing: cannot write " + to);
        return false;
    }
    CTopologyMap& current = CTopologyMap::GetInstance();
    if (current.GetTopologyFile() == from) {
        current.SetTopologyFile(to);
        current.RenameDrawingFile(oldDrawingFile, newDrawingFile);
    }
    return true;
}

void CTopologyMapUtil::SaveOpenedDrawing(const std::wstring& drawingFile)
{
    cad::Document* document = nullptr;
    if (!CDocumentUtil::GetOpenedDocument(drawingFile, document))
        return;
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
