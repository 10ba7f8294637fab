/*
 * Toggles the difference colours of the current comparison, which must exist along with a full
 * file pair; IsColored decides the direction.
 */
#include "compare/CSwitchColorCmd.h"

#include "compare/CCompare.h"
#include "compare/DwgCompareGlobals.h"

#include "common/base/CRefusalUtil.h"

#include "host/editor/DocumentManager.h"

CSwitchColorCmd::CSwitchColorCmd() = default;

CSwitchColorCmd::~CSwitchColorCmd() = default;

void CSwitchColorCmd::Execute()
{
    CCompare* pCompare = DcComparison().get();
    if (!pCompare || !DcFilePairReady()) {
        CRefusalUtil::Print(L"\n尚未进行图形对比或者比较已经结束.");
        return;
    }
    auto& documents = cad::DocumentManager::instance();
    // Colouring works on two drawings and may change the current one, so the user's drawing is
    // made current again afterwards.
    cad::Document* pRemembered = documents.curDocument();
    if (pCompare->IsColored())
        pCompare->RestoreColor();
    else
        pCompare->SetDiffColor();
    if (pRemembered)
        documents.activateDocument(pRemembered);
}
