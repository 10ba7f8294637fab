#include "plan/library/CAddEditOtherRDItemDlg.h"

#include "plan/library/LibraryItemKeys.h"

#include "appcommon/CAppDirectoryUtility.h"

#include "common/base/CIniFile.h"
#include "common/base/CStringUtil.h"

#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

namespace {

const wchar_t* const kAddEditOtherItemSection = L"AddEditOtherRdItemDlg";
constexpr int kOtherItemRelationKind = 5;

} // namespace

CAddEditOtherRDItemDlg::CAddEditOtherRDItemDlg(cad::Dialog* pParent)
    : cad::Dialog(IDD, pParent), m_relations(kOtherItemRelationKind)
{
    m_item.Formula = L"[数量]";
    m_relations.Bind(*this);
    m_relations.FilterByEngineeringName();
}

CAddEditOtherRDItemDlg::~CAddEditOtherRDItemDlg() = default;

void CAddEditOtherRDItemDlg::SetItem(const COtherRDItem& item, const std::vector<CRDItemDingERelation>& quotas,
                                     const std::vector<CRDItemSBCLRelation>& materials)
{
    m_bEdit = true;
    m_item = item;
    m_relations.SetRelations(quotas, materials);
}

void CAddEditOtherRDItemDlg::GetItem(COtherRDItem& item, std::vector<CRDItemDingERelation>& quotas,
                                     std::vector<CRDItemSBCLRelation>& materials) const
{
    item = m_item;
    m_relations.GetRelations(quotas, materials);
}

bool CAddEditOtherRDItemDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    if (m_bEdit) {
        setCaption(L"编辑其他弱电项");
    } else {
        CIniKeyTable keys(kAddEditOtherItemSection);
        AddLibraryItemKeys(keys, m_item).Load(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
    }
    m_relations.InitGrids();
    updateData(false);
    return true;
}

void CAddEditOtherRDItemDlg::doDataExchange(cad::DataExchange& dx)
{
    m_relations.Exchange(dx);
    dx.text(435, m_item.MaterialName);
    dx.text(394, m_item.Spec);
    dx.text(440, m_item.Unit);
    dx.text(444, m_item.Formula);
    dx.text(441, m_item.Remark);
}

bool CAddEditOtherRDItemDlg::CheckRequiredFields() const
{
    const std::pair<const std::wstring*, const wchar_t*> required[] = {
        {&m_item.MaterialName, L"名称不能为空"}, {&m_item.Unit, L"单位不能为空"}, {&m_item.Formula, L"公式不能为空"}};
    for (const auto& [pText, message] : required)
        if (pText->empty()) {
            cad::MessageBox::show(message);
            return false;
        }
    return true;
}

void CAddEditOtherRDItemDlg::onOK()
{
    if (!updateData(true))
        return;
    for (std::wstring* pText : {&m_item.MaterialName, &m_item.Spec, &m_item.Unit, &m_item.Formula})
        *pText = CStringUtil::TrimRight(*pText);
    if (!CheckRequiredFields())
        return;
    if (!m_bEdit) {
        CIniKeyTable keys(kAddEditOtherItemSection);
        AddLibraryItemKeys(keys, m_item).Save(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
    }
    if (m_relations.CheckFormulas())
        endDialog(kOk);
}

bool CAddEditOtherRDItemDlg::onKeepFocus() { return true; }
