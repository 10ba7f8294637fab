/*
 * Runs the edit of a double-clicked leader: the document is locked, the entity is raised to write,
 * and the dialog is filled from the leader and read back after OK. The dialog shows one line of
 * each text, so the full lists are kept aside and only their first lines are replaced.
 */
#include "leader/COstrelLeaderDoubleClick.h"

#include "leader/CEditLeaderDlg.h"
#include "leader/OstrelLeader.h"

#include "common/drawing/CTextStyleUtil.h"
#include "host/ui/ResourceScope.h"
#include "host/database/Database.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/SelectionSets.h"

#include <string>
#include <vector>

namespace {

// The first line becomes the edited text, even an empty one; a list
// without lines takes the text only when there is one.
void ReplaceFirstLine(std::vector<std::wstring>& lines, const std::wstring& strText)
{
    // With lines A and B, the text C gives C and B, and an empty text keeps B in second place.
    if (!lines.empty())
        lines.front() = strText;
    else if (!strText.empty())
        lines.push_back(strText);
}

std::wstring FirstLine(const std::vector<std::wstring>& lines) { return lines.empty() ? L"" : lines.front(); }

} // namespace

void COstrelLeaderDoubleClick::startEdit(cad::Entity* pEnt, cad::Point3d)
{
    if (auto* leader = OstrelLeader::cast(pEnt)) {
        auto& docs = cad::DocumentManager::instance();
        cad::Document* doc = docs.curDocument();
        // Remembered so that the unlock below matches a lock that was really obtained.
        const bool locked = docs.lockDocument(doc) == cad::Status::ok;
        if (leader->upgradeOpen() == cad::Status::ok)
            EditLeader(leader);
        // Closed before the lock ends, so that the edit is whole when the
        // lock's undo group closes.
        pEnt->close();
        if (locked)
            docs.unlockDocument(doc);
    } else {
        pEnt->close();
    }
    cad::ssSetFirst(nullptr);
}

void COstrelLeaderDoubleClick::finishEdit() {}

void COstrelLeaderDoubleClick::EditLeader(OstrelLeader* pLeader)
{
    // Copies: the leader itself stays as it was until the dialog has closed with OK.
    std::vector<std::wstring> topText = pLeader->GetTopText();
    std::vector<std::wstring> bottomText = pLeader->GetBottomText();
    std::wstring strTextStyle;
    CTextStyleUtil::GetName(pLeader->GetTextStyle(), strTextStyle);

    cad::ResourceScope resources(cad::thisModuleResources());
    CEditLeaderDlg dlg;
    dlg.SetLeaderData(FirstLine(topText), FirstLine(bottomText), strTextStyle, pLeader->GetTextHeight(),
                      pLeader->GetTextWidthFactor(), pLeader->GetStartPointMark(), pLeader->GetArrowSize(),
                      pLeader->GetTextAlignment());
    if (dlg.doModal() != cad::Dialog::kOk)
        return;

    const CLeaderData data = dlg.GetLeaderData();
    ReplaceFirstLine(topText, data.TopText);
    pLeader->SetTopText(topText);
    ReplaceFirstLine(bottomText, data.BottomText);
    pLeader->SetBottomText(bottomText);
    // The dialog hands the style back by name, so it is looked up again in the working database.
    pLeader->SetTextStyle(CTextStyleUtil::GetAt(data.TextStyle, cad::workingDatabase()));
    pLeader->SetTextHeight(data.TextHeight);
    pLeader->SetTextWidthFactor(data.TextWidthFactor);
    pLeader->SetStartPointMark(data.Mark);
    pLeader->SetArrowSize(data.ArrowSize);
    pLeader->SetTextAlignment(data.Alignment);
    // Has to come last: the length is measured from the texts, style, height and width factor set
    // above. It replaces a length set by dragging the far grip.
    pLeader->AdjustLength();
}
