/*
 * Ties the single in-memory topology map to a file beside the current drawing, with the drawing's
 * name and the extension tpg. LoadTopology fills the map and records the path it came from;
 * SaveTopology writes only while that path still belongs to the current drawing.
 * GetLinkCableLength reads one link's length from a map given to it.
 */
#include "main/sysdwg/CTopologyMapUtil.h"

#include "appcommon/projectdb/CDevice.h"
#include "common/base/CFileUtil.h"
#include "common/drawing/CDocumentUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "host/platform/Format.h"
#include "host/platform/Path.h"
#include "main/topology/CTopologyMap.h"

namespace {
constexpr double kMissingLinkLength = 0.001;
}

bool CTopologyMapUtil::GetTopologyFilePath(std::wstring& path)
{
    return GetTopologyFilePathOf(CDocumentUtil::GetCurFileName(), path);
}

bool CTopologyMapUtil::GetTopologyFilePathOf(const std::wstring& drawingFile, std::wstring& path)
{
    // A separator at index 0 alone does not count, so a bare drawing name without a folder is
    // refused here.
    if (drawingFile.find_first_of(L"\\/", 1) == std::wstring::npos)
        return false;
    std::wstring folder, name;
    if (!CFileUtil::GetFilePathAndName(drawingFile, folder, name) || name.size() < 3)
        return false;
    // The separator is copied from the drawing's own path, so either slash style survives:
    // C:\a\b.dwg gives C:\a, the backslash at index 4, then "b." and tpg.
    path = folder + drawingFile[folder.size()] + name.substr(0, name.size() - 3) + L"tpg";
    return true;
}

bool CTopologyMapUtil::LoadTopology()
{
    std::wstring path;
    if (!GetTopologyFilePath(path) || !cad::pathExists(path))
        return false;
    CTopologyMap& topology = CTopologyMap::GetInstance();
    if (!topology.LoadFromFile(path))
        return false;
    // SaveTopology compares against this path, so it is recorded only after a successful load.
    topology.SetTopologyFile(path);
    CTopologyMap::SetLoaded(true);
    return true;
}

void CTopologyMapUtil::SaveTopology()
{
    std::wstring path;
    CTopologyMap& topology = CTopologyMap::GetInstance();
    // After switching drawings the map still holds the last drawing's graph,
    // which must not overwrite the current drawing's file.
    if (CTopologyMap::IsLoaded() && GetTopologyFilePath(path) && path == topology.GetTopologyFile())
        topology.SaveToFile(path);
}

double CTopologyMapUtil::GetLinkCableLength(const CDevice& parent, const CDevice& child, const CTopologyMap& topology,
    std::vector<std::wstring>& reportLines)
{
    // The parent's handle comes first, as in 1A-2F; swapping the devices makes another key.
    const std::wstring key = CEntityUtil::GetHandleString(parent.identity.GetObjectId()) + L"-"
        + CEntityUtil::GetHandleString(child.identity.GetObjectId());
    const double length = topology.GetLinkCableLength(key);
    // A length under 0.001 counts as missing and adds a report line, so a returned 0 can be told
    // from a measured length.
    if (length < kMissingLinkLength) {
        reportLines.push_back(cad::format(L"%s-%s:线缆长度获取失败.", parent.GetNumber().c_str(), child.GetNumber().c_str()));
        return 0;
    }
    return length;
}
