#include "plan/tray/CAddEditBridgeDlg.h"

#include "appcommon/CAppDirectoryUtility.h"

#include "common/base/CConvertUtil.h"
#include "common/base/CIniFile.h"
#include "common/base/CStringUtil.h"

#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

namespace {

constexpr int kAddEditNameEdit = 434;
constexpr int kAddEditMaterialEdit = 435;
constexpr int kAddEditSpecEdit = 394;
constexpr int kAddEditUnitEdit = 440;
constexpr int kAddEditFormulaEdit = 444;
constexpr int kAddEditRemarkEdit = 441;
constexpr int kAddEditEnabledCheck = 664;
constexpr int kTrayItemKind = 3;
const wchar_t* const kAddEditSection = L"AddEditBridgeDlg";
const wchar_t* const kDefaultFormula = L"[数量]";

} // namespace

CAddEditBridgeDlg::CAddEditBridgeDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent), m_relations(kTrayItemKind)
{
    m_bridge.Formula = kDefaultFormula;
    m_relations.Bind(*this);
}

CAddEditBridgeDlg::~CAddEditBridgeDlg() = default;

void CAddEditBridgeDlg::SetBridge(const CBridge& bridge, const std::vector<CRDItemDingERelation>& quotas,
                                  const std::vector<CRDItemSBCLRelation>& materials)
{
    m_bridge = bridge;
    m_nEnabled = bridge.Enabled ? 1 : 0;
    m_relations.SetRelations(quotas, materials);
}

void CAddEditBridgeDlg::GetBridge(CBridge& bridge, std::vector<CRDItemDingERelation>& quotas,
                                  std::vector<CRDItemSBCLRelation>& materials) const
{
    bridge = m_bridge;
    bridge.Name = CStringUtil::TrimRight(m_bridge.Name);
    bridge.MaterialName = CStringUtil::TrimRight(m_bridge.MaterialName);
    bridge.Spec = CStringUtil::TrimRight(m_bridge.Spec);
    bridge.Formula = CStringUtil::TrimRight(m_bridge.Formula);
    bridge.Enabled = m_nEnabled == 1;
    m_relations.GetRelations(quotas, materials);
}

bool CAddEditBridgeDlg::IsSpecValid(const std::wstring& strSpec)
{
    const std::wstring strTrimmed = CStringUtil::TrimRight(strSpec);
    std::vector<std::wstring> parts;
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
    if (m_nAddMode == 1) {
        const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
        ini.GetValueOfKey(kAddEditSection, L"unit", m_bridge.Unit);
        ini.GetValueOfKey(kAddEditSection, L"formula", m_bridge.Formula);
        ini.GetValueOfKey(kAddEditSection, L"spec", m_bridge.Spec);
        ini.GetValueOfKey(kAddEditSection, L"remark", m_bridge.Remark);
    } else {
        setCaption(L"编辑线槽");
    }
    m_relations.InitGrids();
    updateData(false);
    return true;
}

void CAddEditBridgeDlg::doDataExchange(cad::DataExchange& dx)
{
    m_relations.Exchange(dx);
    dx.text(kAddEditNameEdit, m_bridge.Name);
    dx.text(kAddEditMaterialEdit, m_bridge.MaterialName);
    dx.text(kAddEditSpecEdit, m_bridge.Spec);
    dx.text(kAddEditUnitEdit, m_bridge.Unit);
    dx.text(kAddEditFormulaEdit, m_bridge.Formula);
    dx.text(kAddEditRemarkEdit, m_bridge.Remark);
    dx.check(kAddEditEnabledCheck, m_nEnabled);
}

bool CAddEditBridgeDlg::CheckInput()
{
    struct Required {
        const std::wstring& text;
        const wchar_t* message;
    };
    const Required required[] = {{m_bridge.Name, L"名称不能为空!"},
                                 {m_bridge.MaterialName, L"工程名称不能为空."},
                                 {m_bridge.Spec, L"规格型号不能为空."},
                                 {m_bridge.Unit, L"单位不能为空."},
                                 {m_bridge.Formula, L"公式不能为空"}};
    for (const Required& r : required)
        if (r.text.empty()) {
            cad::MessageBox::show(r.message);
            return false;
        }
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
    for (std::wstring* pText : {&m_bridge.Name, &m_bridge.MaterialName, &m_bridge.Spec, &m_bridge.Unit,
                                &m_bridge.Formula})
        *pText = CStringUtil::TrimRight(*pText);
    if (!CheckInput())
        return;
    if (m_nAddMode == 1) {
        const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
        ini.SetValueOfKey(kAddEditSection, L"unit", m_bridge.Unit.c_str());
        ini.SetValueOfKey(kAddEditSection, L"formula", m_bridge.Formula.c_str());
        ini.SetValueOfKey(kAddEditSection, L"spec", m_bridge.Spec.c_str());
        ini.SetValueOfKey(kAddEditSection, L"remark", m_bridge.Remark.c_str());
    }
    endDialog(kOk);
}

bool CAddEditBridgeDlg::onKeepFocus() { return true; }
