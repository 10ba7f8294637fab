/*
 * Adds a loop to the list of one owner device or renames one there. SetData has to run before the
 * dialog is shown, because it supplies the owner and the old name that OK works with. OK trims and
 * checks the name, reads the owner's loops afresh and changes them, and a refused name leaves the
 * dialog open.
 */
#include "plan/wiring/CGroupInfoDlg.h"

#include "plan/wiring/CLoopLinkEditor.h"

#include "appcommon/CFasUtil.h"
#include "common/base/CStringUtil.h"
#include "host/platform/TextCase.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

namespace {

constexpr int kLoopNameEdit = 434;
constexpr const wchar_t* kLoopKind = L"Loop";

} // namespace

CGroupInfoDlg::CGroupInfoDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CGroupInfoDlg::~CGroupInfoDlg() = default;

void CGroupInfoDlg::SetData(bool bEditMode, const std::wstring& strName, const std::wstring& strOwnerIdentity)
{
    m_bEditMode = bEditMode;
    m_strName = strName;
    // Kept apart because the edit box overwrites m_strName, while the loop and its links are found
    // by the name they had.
    m_strOldName = strName;
    m_owner = CDeviceIdentity(strOwnerIdentity);
}

void CGroupInfoDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.text(kLoopNameEdit, m_strName);
}

bool CGroupInfoDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    updateData(false);
    if (m_bEditMode)
        setCaption(L"编辑回路");
    return true;
}

void CGroupInfoDlg::onOK()
{
    if (!updateData(true))
        return;
    // Trimmed before the empty check, so a name made of spaces alone is refused.
    m_strName = CStringUtil::TrimRight(m_strName);
    if (m_strName.empty()) {
        cad::MessageBox::show(L"名称不能为空。");
        return;
    }
    std::vector<CDeviceLoop> loops;
    CFasUtil::GetDeviceLoops(m_owner, loops);
    // Stays -1 when no loop has the old name; RenameLoop then changes the links alone.
    int nOldLoopIndex = -1;
    bool bNameTaken = false;
    for (size_t i = 0; i < loops.size(); ++i) {
        if (cad::equalsNoCase(loops[i].name, m_strOldName))
            nOldLoopIndex = static_cast<int>(i);
        bNameTaken = bNameTaken || cad::equalsNoCase(loops[i].name, m_strName);
    }
    if (!m_bEditMode) {
        if (bNameTaken) {
            cad::MessageBox::show(L"该设备已经包含了指定名称的回路!");
            return;
        }
        AddLoop(loops);
    } else if (!cad::equalsNoCase(m_strName, m_strOldName)) {
        // A name that differs from the old one only in case does not get here, so the loop's own
        // entry cannot count as the name taken.
        if (bNameTaken) {
            cad::MessageBox::show(L"指定的组名已经存在.");
            return;
        }
        RenameLoop(loops, nOldLoopIndex);
    }
    endDialog(kOk);
}

void CGroupInfoDlg::AddLoop(std::vector<CDeviceLoop>& loops) const
{
    CDeviceLoop loop;
    loop.deviceIdentity = m_owner;
    loop.name = m_strName;
    loop.type = kLoopKind;
    // Appended to the list just read, so writing it back keeps the existing loops.
    loops.push_back(loop);
    CFasUtil::SetDeviceLoops(m_owner, loops);
}

// The links go first: a loop renamed without them would lose its devices.
void CGroupInfoDlg::RenameLoop(std::vector<CDeviceLoop>& loops, int nOldLoopIndex) const
{
    CLoopLinkEditor::EditLinksOnLoop(m_linkedDevices, m_owner, m_strOldName,
                                     [this](std::vector<CDeviceLink>& links, int nLink) {
                                         links[nLink].parentSubDeviceName = m_strName;
                                     });
    if (nOldLoopIndex >= 0) {
        loops[nOldLoopIndex].name = m_strName;
        CFasUtil::SetDeviceLoops(m_owner, loops);
    }
}
