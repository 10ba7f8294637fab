/*
 * Lets the user change the information scale from the status bar. A click runs ChooseInfoScale,
 * which shows a popup menu and, for the item that asks for a typed value, a dialog; 0 means that
 * nothing was chosen. A positive scale is written to the working database under a document lock,
 * and the pane is then refreshed.
 */
#include "main/shell/CDwgScalePaneItem.h"

#include "main/shell/CDwgScaleSettings.h"
#include "main/shell/CSetDwgScaleDlg.h"
#include "main/shell/CStatusBarUtil.h"

#include "common/drawing/CDwgScaleUtil.h"

#include "host/database/Database.h"
#include "host/editor/DocumentManager.h"
#include "host/ui/Menu.h"
#include "host/ui/ResourceScope.h"

namespace {

constexpr int kDwgScaleMenu = 244;

struct DwgScaleMenuItem {
    int id;
    int scale;
};

constexpr DwgScaleMenuItem kDwgScaleMenuItems[] = {
    {32768, 10}, {32769, 20}, {32770, 50}, {32771, 100}, {32772, 200}, {32773, 500}, {32774, 1000},
};

} // namespace

CDwgScalePaneItem::CDwgScalePaneItem() = default;

CDwgScalePaneItem::~CDwgScalePaneItem() = default;

int CDwgScalePaneItem::ScaleOfMenuItem(int itemId)
{
    for (const DwgScaleMenuItem& item : kDwgScaleMenuItems)
        if (item.id == itemId)
            return item.scale;
    return 0;
}

int CDwgScalePaneItem::ChooseInfoScale(cad::UiPoint point)
{
    cad::ResourceScope resources(cad::thisModuleResources());
    cad::Menu menu;
    if (!menu.loadResource(kDwgScaleMenu) || !menu.subMenu(0))
        return 0;
    const int chosen = menu.subMenu(0)->trackPopup(point, nullptr, true);
    // The typed-value item has to be caught here, because ScaleOfMenuItem returns 0 for it, which
    // the caller takes as no choice.
    if (chosen != kEnterScaleItem)
        return ScaleOfMenuItem(chosen);
    CSetDwgScaleDlg dialog;
    dialog.SetOnlyInfoScale(true);
    if (dialog.doModal() != cad::Dialog::kOk)
        return 0;
    int nInfoScale = 0;
    dialog.GetInfoScale(nInfoScale);
    return nInfoScale;
}

void CDwgScalePaneItem::onLButtonDown(cad::UiPoint point)
{
    const int nInfoScale = ChooseInfoScale(point);
    cad::DocumentManager& docs = cad::DocumentManager::instance();
    cad::Document* doc = docs.curDocument();
    if (nInfoScale <= 0 || !doc)
        return;
    // A change outside any command: the lock makes it one step to undo.
    docs.lockDocument(doc);
    int nOldInfoScale = 0, nLabelScale = CDwgScaleSettings::kDefaultLabelScale;
    // SetScale writes both scales together, so the label scale is read first and passed back
    // unchanged. The old information scale is read only because GetScale returns the pair.
    CDwgScaleUtil::GetScale(nOldInfoScale, nLabelScale, cad::workingDatabase());
    CDwgScaleUtil::SetScale(nInfoScale, nLabelScale, cad::workingDatabase());
    docs.unlockDocument(doc);
    CStatusBarUtil::ShowScale(*this, doc->drawingStatusBar(), nInfoScale);
}
