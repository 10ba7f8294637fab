/*
 * Asks for one display style and writes it to the lead symbols of the working drawing. The
 * dialog's answer is copied first, then the label scale and text style are resolved once, and the
 * loop applies them to one symbol after another.
 */
#include "plan/wiring/CLeadSymbolDisplayStyleCmd.h"

#include "plan/wiring/CLeadSymbolDisplayStyleDlg.h"

#include "entities/device/OstrelLeadSymbol.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CTextStyleUtil.h"

#include "host/base/RxClass.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/ui/ResourceScope.h"

void CLeadSymbolDisplayStyleCmd::Execute()
{
    CLeadSymbolDisplayStyleDlg dialog;
    {
        cad::ResourceScope resources(cad::thisModuleResources());
        // Leaving the dialog without OK returns before any symbol is opened for writing.
        if (dialog.doModal() != cad::Dialog::kOk)
            return;
    }
    const CLeadSymbolDisplayStyle style = dialog.GetDisplayStyle();
    int nLabelScale = 100;
    // Set again because the failed call may have changed the value.
    if (!CDwgScaleUtil::GetCurDwgLabelScale(nLabelScale))
        nLabelScale = 100;
    cad::Database* pDb = cad::workingDatabase();
    const cad::ObjectId styleId = CTextStyleUtil::GetAt(style.Text.StyleName, pDb);
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, pDb)) {
        // The class is read from the id, so other entities are passed over without being opened.
        if (!id.objectClass() || !id.objectClass()->isDerivedFrom(OstrelLeadSymbol::desc()))
            continue;
        cad::ObjectGuard<OstrelLeadSymbol> symbol(id, cad::OpenMode::forWrite);
        if (!symbol)
            continue;
        symbol->SetTextStyleId(styleId);
        // The dialog's height is multiplied by the label scale: 3.5 at scale 100 becomes 350
        // drawing units.
        symbol->SetTextHeight(style.Text.TextHeight * nLabelScale);
        symbol->SetWidthFactor(style.Text.WidthFactor);
        symbol->SetShowNumberText(style.ShowNumberText);
        symbol->SetShowLinkLine(style.ShowLinkLine);
    }
}
