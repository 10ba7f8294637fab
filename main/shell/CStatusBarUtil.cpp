/*
 * Keeps a pane with the drawing scale on a document's status bar. No pointer to the pane is
 * stored: updating and removing find it on the bar by its type. AddDwgScalePane fills a new pane
 * through UpdateDwgScalePane, the same path that serves later scale changes.
 */
#include "main/shell/CStatusBarUtil.h"

#include "main/shell/CDwgScalePaneItem.h"

#include "common/drawing/CDwgScaleUtil.h"

#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/platform/Format.h"
#include "host/ui/StatusBar.h"

namespace {

CDwgScalePaneItem* FindDwgScalePane(const cad::StatusBar& bar)
{
    // The cast passes over panes of other types, and the first match is answered.
    for (int i = 0; i < bar.count(); ++i)
        if (auto* pane = dynamic_cast<CDwgScalePaneItem*>(bar.pane(i)))
            return pane;
    return nullptr;
}

} // namespace

CStatusBarUtil::~CStatusBarUtil() = default;

std::wstring CStatusBarUtil::ScaleText(int nInfoScale)
{
    // 50 gives "比例1:50"; zero and negative numbers give the text for no scale.
    return nInfoScale > 0 ? cad::format(L"比例1:%d", nInfoScale) : std::wstring(L"未设置绘图比例");
}

void CStatusBarUtil::ShowScale(cad::StatusPane& pane, cad::StatusBar& bar, int nInfoScale)
{
    const std::wstring text = ScaleText(nInfoScale);
    pane.setText(text);
    pane.setMinWidth(cad::StatusBar::textWidth(text));
    bar.update();
}

void CStatusBarUtil::AddDwgScalePane(cad::Document* pDoc)
{
    if (!pDoc)
        return;
    auto* pane = new CDwgScalePaneItem();
    pane->setToolTip(L"设置图形比例");
    pane->enable(true);
    pane->show(true);
    pane->setStyle(kPopOutStyle);
    pDoc->drawingStatusBar().add(pane);
    pDoc->drawingStatusBar().update();
    // Has to follow add, because the update searches the bar for the pane.
    UpdateDwgScalePane(pDoc);
}

void CStatusBarUtil::UpdateDwgScalePane(cad::Document* pDoc)
{
    if (!pDoc)
        return;
    CDwgScalePaneItem* pane = FindDwgScalePane(pDoc->drawingStatusBar());
    if (!pane)
        return;
    int nInfoScale = 0, nLabelScale = 0;
    // Whatever a failed read left in the variable, 0 selects the text for no scale.
    if (!CDwgScaleUtil::GetScale(nInfoScale, nLabelScale, pDoc->database()))
        nInfoScale = 0;
    ShowScale(*pane, pDoc->drawingStatusBar(), nInfoScale);
}

void CStatusBarUtil::RemoveAllPanes(cad::Document* pDoc)
{
    if (!pDoc)
        return;
    cad::StatusBar& bar = pDoc->drawingStatusBar();
    // The search starts afresh after each removal, so no index goes stale, and a pane leaves the
    // bar before it is deleted.
    while (CDwgScalePaneItem* pane = FindDwgScalePane(bar)) {
        bar.remove(pane);
        delete pane;
    }
}
