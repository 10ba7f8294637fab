#include "plan/tray/CAddEditBridgeDlg.h"

#include "plan/library/CSelectDingEDlg.h"
#include "plan/library/CSelectSBCLDlg.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CEditDialogUtil.h"
#include "appcommon/projectdb/CRDItemDingERelationDbUtil.h"
#include "appcommon/projectdb/CRDItemSBCLRelationDbUtil.h"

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
constexpr int kAddEditQuotaGrid = 652;
constexpr int kAddEditMaterialGrid = 651;
constexpr int kTrayItemKind = 3;
const wchar_t* const kAddEditSection = L"AddEditBridgeDlg";
const wchar_t* const kDefaultFormula = L"[数量]";

std::wstring TrimLeftOfSet(const std::wstring& text, const std::wstring& set)
{
    const std::size_t first = text.find_first_not_of(set);
    return first == std::wstring::npos ? std::wstring() : text.substr(first);
}

template <class Relation> void EraseSelectedRelation(const cad::Grid& grid, std::vector<Relation>& relations)
{
    const int nIndex = CEditDialogUtil::GetSelectedDataIndex(&grid);
    if (nIndex >= 0 && nIndex < static_cast<int>(relations.size()))
        relations.erase(relations.begin() + nIndex);
}

} // namespace

CAddEditBridgeDlg::CAddEditBridgeDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent)
{
    m_bridge.Formula = kDefaultFormula;
    bindClicked(659, [this] { OnAddQuota(); });
    bindClicked(660, [this] { OnDeleteQuota(); });
    bindClicked(653, [this] { OnAddMaterial(); });
    bindClicked(654, [this] { OnDeleteMaterial(); });
}

CAddEditBridgeDlg::~CAddEditBridgeDlg() = default;

void CAddEditBridgeDlg::SetBridge(const CBridge& bridge, const std::vector<CRDItemDingERelation>& quotas,
                                  const std::vector<CRDItemSBCLRelation>& materials)
{
    m_bridge = bridge;
    m_nEnabled = bridge.Enabled ? 1 : 0;
    m_quotas = quotas;
    m_materials = materials;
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
    quotas = m_quotas;
    materials = m_materials;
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

std::wstring CAddEditBridgeDlg::MaterialFilterOf(const std::wstring& strName)
{
    std::wstring strFilter = CStringUtil::TrimRight(strName);
    for (const wchar_t* szWord : {L"安装", L"新设", L"敷设", L"布放", L"铺设"})
        strFilter = TrimLeftOfSet(strFilter, szWord);
    return strFilter;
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
    CRDItemDingERelationDbUtil::InitGrid(&m_quotaGrid);
    CRDItemSBCLRelationDbUtil::InitGrid(&m_materialGrid);
    RefillGrids();
    updateData(false);
    return true;
}

void CAddEditBridgeDlg::RefillGrids()
{
    CRDItemDingERelationDbUtil::FillGrid(m_quotas, &m_quotaGrid);
    CRDItemSBCLRelationDbUtil::FillGrid(m_materials, &m_materialGrid);
}

void CAddEditBridgeDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kAddEditQuotaGrid, m_quotaGrid);
    dx.control(kAddEditMaterialGrid, m_materialGrid);
    dx.text(kAddEditNameEdit, m_bridge.Name);
    dx.text(kAddEditMaterialEdit, m_bridge.MaterialName);
    dx.text(kAddEditSpecEdit, m_bridge.Spec);
    dx.text(kAddEditUnitEdit, m_bridge.Unit);
    dx.text(kAddEditFormulaEdit, m_bridge.Formula);
    dx.text(kAddEditRemarkEdit, m_bridge.Remark);
    dx.check(kAddEditEnabledCheck, m_nEnabled);
}

void CAddEditBridgeDlg::OnAddQuota()
{
    CRDItemDingERelationDbUtil::IsGridComplete(&m_quotaGrid, m_quotas);
    CSelectDingEDlg picker;
    if (picker.doModal() != kOk)
        return;
    CRDItemDingERelation relation;
    relation.RDItemType = kTrayItemKind;
    relation.Formula = kDefaultFormula;
    picker.GetSelectedDingE(relation.DingE);
    m_quotas.push_back(relation);
    CRDItemDingERelationDbUtil::FillGrid(m_quotas, &m_quotaGrid);
}

void CAddEditBridgeDlg::OnDeleteQuota()
{
    CRDItemDingERelationDbUtil::IsGridComplete(&m_quotaGrid, m_quotas);
    EraseSelectedRelation(m_quotaGrid, m_quotas);
    CRDItemDingERelationDbUtil::FillGrid(m_quotas, &m_quotaGrid);
}

void CAddEditBridgeDlg::OnAddMaterial()
{
    CRDItemSBCLRelationDbUtil::IsGridComplete(&m_materialGrid, m_materials);
    CSelectSBCLDlg picker;
    const cad::Control* pNameEdit = control(kAddEditNameEdit);
    const std::wstring strFilter = MaterialFilterOf(pNameEdit ? pNameEdit->text() : m_bridge.Name);
    if (!strFilter.empty())
        picker.SetFilterText(strFilter);
    if (picker.doModal() != kOk)
        return;
    CRDItemSBCLRelation relation;
    relation.RDItemType = kTrayItemKind;
    relation.Formula = kDefaultFormula;
    picker.GetSelectedSBCL(relation.SBCL);
    m_materials.push_back(relation);
    CRDItemSBCLRelationDbUtil::FillGrid(m_materials, &m_materialGrid);
}

void CAddEditBridgeDlg::OnDeleteMaterial()
{
    CRDItemSBCLRelationDbUtil::IsGridComplete(&m_materialGrid, m_materials);
    EraseSelectedRelation(m_materialGrid, m_materials);
    CRDItemSBCLRelationDbUtil::FillGrid(m_materials, &m_materialGrid);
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
    if (!CRDItemDingERelationDbUtil::IsGridComplete(&m_quotaGrid, m_quotas)) {
        cad::MessageBox::show(L"定额关系的公式不允许为空");
        return false;
    }
    if (!CRDItemSBCLRelationDbUtil::IsGridComplete(&m_materialGrid, m_materials)) {
        cad::MessageBox::show(L"设备材料关系的公式不允许为空");
        return false;
    }
    return true;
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
