/*
 * Edits one tray type together with its quota and material relations. The texts live in m_bridge,
 * the check box in m_nEnabled and the relations in m_relations; doDataExchange moves all three
 * between the controls and the members. The caller sets the mode and the item before showing the
 * dialog and collects the result with GetBridge. In add mode the texts of the last accepted item
 * are kept in the ini file and loaded for the next one.
 */
#include "plan/tray/CAddEditBridgeDlg.h"

#include "plan/library/LibraryItemKeys.h"
#include "plan/library/LibraryItemTexts.h"

#include "appcommon/CAppDirectoryUtility.h"

#include "common/base/CConvertUtil.h"
#include "common/base/CIniFile.h"
#include "common/base/CStringUtil.h"

#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

namespace {

constexpr int kAddEditEnabledCheck = 664;
constexpr int kTrayItemKind = 3;
const wchar_t* const kAddEditSection = L"AddEditBridgeDlg";
const wchar_t* const kDefaultFormula = L"[数量]";

} // namespace

CAddEditBridgeDlg::CAddEditBridgeDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent), m_relations(kTrayItemKind)
{
    // A starting value: SetBridge replaces the whole item, and in add mode the ini keys are loaded
    // after that.
    m_bridge.Formula = kDefaultFormula;
    m_relations.Bind(*this, [this] { OnAddQuota(); }, [this] { OnDeleteQuota(); }, [this] { OnAddMaterial(); },
                     [this] { OnDeleteMaterial(); });
}

CAddEditBridgeDlg::~CAddEditBridgeDlg() = default;

void CAddEditBridgeDlg::SetBridge(const CBridge& bridge, const std::vector<CRDItemDingERelation>& quotas,
                                  const std::vector<CRDItemSBCLRelation>& materials)
{
    m_bridge = bridge;
    m_nEnabled = bridge.Enabled ? 1 : 0;
    m_relations.SetRelations(quotas, materials);
}

CLibraryItemEdit<CBridge> CAddEditBridgeDlg::GetBridge() const
{
    // Starts from the stored item, so fields that the lines below do not set come through
    // unchanged.
    CLibraryItemEdit<CBridge> edit = m_relations.Edit(m_bridge);
    CBridge& bridge = edit.Item;
    bridge.Name = CStringUtil::TrimRight(m_bridge.Name);
    bridge.MaterialName = CStringUtil::TrimRight(m_bridge.MaterialName);
    bridge.Spec = CStringUtil::TrimRight(m_bridge.Spec);
    bridge.Formula = CStringUtil::TrimRight(m_bridge.Formula);
    bridge.Enabled = m_nEnabled == 1;
    return edit;
}

bool CAddEditBridgeDlg::IsSpecValid(const std::wstring& strSpec)
{
    const std::wstring strTrimmed = CStringUtil::TrimRight(strSpec);
    std::vector<std::wstring> parts;
    // "100*200" gives two parts and goes on to the number check; "100*200*50" gives three and is
    // refused.
    CStringUtil::Split(strTrimmed, L"*", parts, true);
    if (parts.size() != 2)
        return false;
    std::wstring strStart, strEnd;
    CStringUtil::GetNumberFromStart(strTrimmed, strStart);
    CStringUtil::GetNumberFromEnd(strTrimmed, strEnd);
    return CConvertUtil::ToLong(strStart) > 0 && CConvertUtil::ToLong(strEnd) > 0;
}

bool CAddEditBridgeDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    if (m_mode == CAddEditMode::add) {
        CIniKeyTable keys(kAddEditSection);
        AddLibraryItemKeys(keys, m_bridge).Load(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
    } else {
        setCaption(L"编辑线槽");
    }
    m_relations.InitGrids();
    // Shows the members in the controls, so it has to follow the loading of the ini keys.
    updateData(false);
    return true;
}

void CAddEditBridgeDlg::doDataExchange(cad::DataExchange& dx)
{
    m_relations.Exchange(dx);
    library_item::ExchangeNamedTexts(dx, m_bridge);
    dx.check(kAddEditEnabledCheck, m_nEnabled);
}

bool CAddEditBridgeDlg::CheckInput()
{
    // The checks stop at the first failure, so the user gets one message at a time.
    if (library_item::ShowMissingText(library_item::MissingTypeText(m_bridge)))
        return false;
    if (!IsSpecValid(m_bridge.Spec)) {
        cad::MessageBox::show(L"规格必须为类似100*200的形式");
        return false;
    }
    return m_relations.CheckFormulas();
}

void CAddEditBridgeDlg::onOK()
{
    if (!updateData(true))
        return;
    // Trimmed before the checks, so that they judge the same texts that are saved.
    library_item::TrimNamedTexts(m_bridge);
    if (!CheckInput())
        return;
    // Saved after the checks, so refused input does not turn up as the next item's defaults; an
    // edit leaves the defaults alone.
    if (m_mode == CAddEditMode::add) {
        CIniKeyTable keys(kAddEditSection);
        AddLibraryItemKeys(keys, m_bridge).Save(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
    }
    endDialog(kOk);
}

bool CAddEditBridgeDlg::onKeepFocus() { return true; }
