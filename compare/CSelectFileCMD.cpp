/*
 * Runs the choice of two drawings from start to finish: it lists the open ones, takes two indexes
 * from the dialog, stores the names in DcFilePair, arranges the windows and zooms both to their
 * joint extents. The pair must be stored before the zoom, because ZoomBothTo reads the names from
 * DcFilePair and not from its caller.
 */
#include "compare/CSelectFileCMD.h"

#include "compare/CDrawingWriteScope.h"
#include "compare/CDwgViewSync.h"
#include "compare/CSelectFileDlg.h"
#include "compare/DwgCompareGlobals.h"

#include "common/base/CRefusalUtil.h"
#include "common/drawing/CDocumentUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"

#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/DrawingWindows.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/CommandLineOutput.h"
#include "host/ui/ResourceScope.h"

#include <string>
#include <vector>

namespace {

// The frame's border around the drawing view.
constexpr int kFrameExtraRight = 18;
constexpr int kFrameExtraBottom = 14;

void ArrangeSideBySide(const std::wstring& first, const std::wstring& second)
{
    // The active window is maximised only to measure the full drawing view, then restored before
    // the frames are moved.
    cad::Document* pActive = cad::DocumentManager::instance().mdiActiveDocument();
    cad::DrawingWindows::setMaximised(pActive, true);
    cad::UiRect client = cad::DrawingWindows::viewClientRect(pActive);
    client.bottom += kFrameExtraBottom;
    client.right += kFrameExtraRight;
    cad::DrawingWindows::setMaximised(pActive, false);
    const int half = static_cast<int>(client.width() * 0.5);
    cad::Document* pDoc = nullptr;
    if (CDocumentUtil::GetOpenedDocument(first, pDoc))
        cad::DrawingWindows::moveFrame(pDoc, {0, 0, half, client.height()});
    // Using twice the half keeps both frames equally wide: a width of 1001 gives 0 to 500 and 500
    // to 1000.
    if (CDocumentUtil::GetOpenedDocument(second, pDoc))
        cad::DrawingWindows::moveFrame(pDoc, {half, 0, 2 * half, client.height()});
}

cad::Extents3d ModelSpaceExtentOf(const std::wstring& fileName)
{
    cad::Database* pDb = nullptr;
    return CDwgDatabaseUtil::GetOpenedDwgDatabase(fileName, pDb) ? CDwgDatabaseUtil::GetModelSpaceExtent(pDb)
                                                                  : cad::Extents3d();
}

void ZoomBothTo(const cad::Extents3d& common)
{
    for (const std::wstring& name : DcFilePair()) {
        cad::Document* pDoc = nullptr;
        if (!CDocumentUtil::GetOpenedDocument(name, pDoc))
            continue;
        // ZoomWindow is given no document, so the drawing is activated first. The write scope ends
        // with each pass, before the next drawing is activated.
        CDocumentUtil::Activate(name);
        const CDrawingWriteScope scope(pDoc);
        CDwgViewSync::ZoomWindow(common.minPoint(), common.maxPoint(), 1.0);
    }
}

} // namespace

CSelectFileCMD::CSelectFileCMD() = default;

CSelectFileCMD::~CSelectFileCMD() = default;

void CSelectFileCMD::Execute()
{
    std::vector<std::wstring> names;
    CDocumentUtil::GetAllDocumentFileNames(names);
    if (names.size() < 2) {
        CRefusalUtil::Print(L"\n必须首先打开要比较的图形文件.");
        return;
    }
    const cad::ResourceScope resources(cad::thisModuleResources());
    CSelectFileDlg dlg;
    dlg.SetFileNames(names);
    if (dlg.doModal() != cad::Dialog::kOk)
        return;
    int first = -1, second = -1;
    dlg.GetSelection(first, second);
    DcFilePair() = {names[first], names[second]};
    ArrangeSideBySide(names[first], names[second]);
    // A failed registration is only reported; the drawings are still zoomed.
    if (!CDwgViewSync::Register())
        cad::print(L"无法注册钩子函数: ProcessWinMsg\n");
    cad::Extents3d common = ModelSpaceExtentOf(names[first]);
    const cad::Extents3d other = ModelSpaceExtentOf(names[second]);
    // An empty second extent is not merged in, and when both are empty the views stay as they are.
    if (!other.isEmpty())
        common.addExt(other);
    if (!common.isEmpty())
        ZoomBothTo(common);
}
