#include "plan/library/CAddEditCableDlg.h"

#include "plan/library/LibraryItemKeys.h"

#include "appcommon/CAppDirectoryUtility.h"

#include "common/base/CIniFile.h"
#include "common/base/CStringUtil.h"

#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

#include <utility>

namespace {

const wchar_t* const kAddEditCableSection = L"AddEditCableDlg";
constexpr int kCableRelationKind = 2;
constexpr int kCableEnabledCheck = 664;

} // namespace

CAddEditCableDlg::CAddEditCableDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent), m_relations(kCableRelationKind)
{
    m_cable.Formula = L"[数量]*[根数]";
    m_relations.Bind(*this);
}

CAddEditCableDlg::~CAddEditCableDlg() = default;

void CAddEditCableDlg::SetCable(const CCable& cable, const std::vector<CRDItemDingERelation>& quotas,
                                const std::vector<CRDItemSBCLRelation>& materials)
{
    m_bEdit = true;
    m_cable = cable;
    m_nEnabled = cable.Enabled ? 1 : 0;
    m_relations.SetRelations(quotas, materials);
}

void CAddEditCableDlg::GetCable(CCable& cable, std::vector<CRDItemDingERelation>& quotas,
                                std::vector<CRDItemSBCLRelation>& materials) const
{
    cable = m_cable;
    cable.Enabled = m_nEnabled == 1;
    m_relations.GetRelations(quotas, materials);
}

bool CAddEditCableDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    if (m_bEdit) {
        setCaption(L"编辑线缆");
    } else {
        CIniKeyTable keys(kAddEditCableSection);
        AddLibraryItemKeys(keys, m_cable).Load(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
    }
    m_relations.InitGrids();
    updateData(false);
    return true;
}

void CAddEditCableDlg::doDataExchange(cad::DataExchange& dx)
{
    m_relations.Exchange(dx);
    dx.text(434, m_cable.Name);
    dx.text(435, m_cable.MaterialName);
    dx.text(394, m_cable.Spec);
    dx.text(440, m_cable.Unit);
    dx.text(444, m_cable.Formula);
    dx.text(441, m_cable.Remark);
    dx.check(kCableEnabledCheck, m_nEnabled);
}

bool CAddEditCableDlg::CheckRequiredFields() const
{
    const std::pair<const std::wstring*, const wchar_t*> required[] = {{&m_cable.Name, L"名称不能为空!"},
                                                                       {&m_cable.MaterialName, L"工程名称不能为空."},
                                                                       {&m_cable.Unit, L"单位不能为空."},
                                                                       {&m_cable.Formula, L"公式不能为空"}};
    for (const auto& [pText, message] : required)
        if (pText->empty()) {
            cad::MessageBox::show(message);
            return false;
        }
    return true;
}

void CAddEditCableDlg::onOK()
{
    if (!updateData(true))
        return;
    for (std::wstring* pText : {&m_cable.Name, &m_cable.MaterialName, &m_cable.Spec, &m_cable.Unit, &m_cable.Formula})
        *pText = CStringUtil::TrimRight(*pText);
    if (!CheckRequiredFields() || !m_relations.CheckFormulas())
        return;
    if (!m_bEdit) {
        CIniKeyTable keys(kAddEditCableSection);
        AddLibraryItemKeys(keys, m_cable).Save(CIniFile(CAppDirectoryUtility::GetIniFilePath()));
    }
    endDialog(kOk);
}

bool CAddEditCableDlg::onKeepFocus() { return true; }
