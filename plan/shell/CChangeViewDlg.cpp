/*
 * Binds each button to a pair of command strings, in which \r stands for Enter, and queues them on
 * the document.
 */
#include "plan/shell/CChangeViewDlg.h"

#include "host/editor/DocumentManager.h"

CChangeViewDlg::CChangeViewDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    bindClicked(kThreeDimensionButton, [] { SendToDrawing(L"-view\rswiso\r", L"ShadeMode\rF\r"); });
    bindClicked(kPlanButton, [] { SendToDrawing(L"plan\r\r", L"ShadeMode\r2D\r"); });
}

CChangeViewDlg::~CChangeViewDlg() = default;

bool CChangeViewDlg::onKeepFocus()
{
    return false;
}

void CChangeViewDlg::SendToDrawing(const wchar_t* viewCommand, const wchar_t* shadeCommand)
{
    // The document is looked up at each click, since the dialog outlives a switch between
    // drawings; the view string goes before the shade string.
    auto& documents = cad::DocumentManager::instance();
    documents.sendStringToExecute(documents.curDocument(), viewCommand);
    documents.sendStringToExecute(documents.curDocument(), shadeCommand);
}
