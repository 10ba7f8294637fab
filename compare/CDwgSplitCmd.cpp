/*
 * Splits the current drawing window by window. AskWindow turns two corners or a picked entity's
 * extents into a rectangle, a save dialog supplies the path, and the writer receives both with the
 * working database. The first AskWindow without a window ends the loop.
 */
#include "compare/CDwgSplitCmd.h"

#include "compare/CSheetFileName.h"
#include "compare/CSheetWindow.h"
#include "compare/CSheetWriter.h"

#include "common/base/CRefusalUtil.h"
#include "common/drawing/CDocumentUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CSelectUtil.h"

#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/editor/InitGet.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/geometry/Extents3d.h"
#include "host/ui/FileDialog.h"

#include <algorithm>

namespace {

// The corners may come in any order: (10, 0) and (2, 5) give the minimum (2, 0) and the maximum
// (10, 5).
CSheetWindow WindowOf(const cad::Point3d& a, const cad::Point3d& b)
{
    return CSheetWindow(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

} // namespace

CDwgSplitCmd::CDwgSplitCmd() = default;

CDwgSplitCmd::~CDwgSplitCmd() = default;

bool CDwgSplitCmd::AskWindow(CSheetWindow& window) const
{
    // Must stand directly before the point prompt: it admits S as an answer there, which comes
    // back as the code keyword with the word itself read by getInput.
    cad::initGet(0, L"S");
    cad::Point3d first;
    const int answer = CGetPointUtil::GetPointReturnCode(L"\n选择第一个角点[拾取拆分边界实体(S)]:", first);
    if (answer == cad::rt::normal) {
        cad::Point3d second;
        if (!CGetPointUtil::GetCorner(first, L"\n选择第二个角点:", second))
            return false;
        window = WindowOf(first, second);
        return true;
    }
    if (answer != cad::rt::keyword)
        return false;
    std::wstring keyword;
    cad::getInput(keyword);
    if (keyword != L"S") {
        CRefusalUtil::Print(L"\n输入了无效的关键字.");
        return false;
    }
    cad::Entity* pEnt = nullptr;
    if (!CSelectUtil::PromptSelectEntity(L"\n拾取拆分边界实体:", pEnt, cad::Entity::desc()))
        return false;
    cad::Extents3d extents;
    const bool hasExtents = pEnt->getGeomExtents(extents) == cad::Status::ok;
    // The picked entity comes back open, so it is closed before the extents are judged and both
    // outcomes leave it closed.
    pEnt->close();
    if (!hasExtents)
        return false;
    window = CSheetWindow(extents);
    return true;
}

void CDwgSplitCmd::Execute()
{
    const std::wstring drawing = CDocumentUtil::GetCurFileName();
    const CSheetWriter writer({drawing});
    int counter = 0;
    CSheetWindow window;
    while (AskWindow(window)) {
        ++counter;
        // The counter also grows for a window whose save dialog is cancelled: if "-1" is dropped,
        // the next window is offered "-2".
        const std::wstring proposed = CSheetFileName::ProposedName(drawing, L"-" + std::to_wstring(counter));
        cad::FileDialog dialog(cad::FileDialog::Mode::save, L"", L"dwg", proposed);
        dialog.setTitle(L"请选择要保存的文件名");
        dialog.setOverwritePrompt(false);
        if (!dialog.run())
            continue;
        window.m_strPath = dialog.path();
        writer.WriteWindow(cad::workingDatabase(), window);
    }
}
