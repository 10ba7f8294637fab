/*
 * Edits one cable in memory, from the caller's SetCable (or the last added item's texts) to
 * GetCable after OK. The members are put into the controls when the dialog opens and read back in
 * onOK, which trims and checks them before it closes.
 */
#include "plan/library/CAddEditCableDlg.h"

#include "plan/library/LibraryItemKeys.h"
#include "plan/library/LibraryItemTexts.h"

#include "host/ui/DataExchange.h"

namespace {

const wchar_t* const kAddEditCableSection = L"AddEditCableDlg";
constexpr int kCableRelationKind = 2;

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
    // Must be called before the dialog opens, since onInitDialog chooses the caption and the
    // starting texts by this flag.
    m_bEdit = true;
    m_cable = cable;
    m_enabled.Load(cable);
    m_relations.SetRelations(quotas, materials);
}

CLibraryItemEdit<CCable> CAddEditCableDlg::GetCable() const
{
    return m_enabled.Edit(m_relations, m_cable);
}

bool CAddEditCableDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    if (m_bEdit) {
        setCaption(L"编辑线缆");
    } else {
        LoadLastAddedItem(kAddEditCableSection, m_cable);
    }
    m_relations.InitGrids();
    updateData(false);
    return true;
}

void CAddEditCableDlg::doDataExchange(cad::DataExchange& dx)
{
    m_relations.Exchange(dx);
    library_item::ExchangeNamedTexts(dx, m_cable);
    m_enabled.Exchange(dx);
}

void CAddEditCableDlg::onOK()
{
    if (!updateData(true))
        return;
    library_item::TrimNamedTexts(m_cable);
    // The relations' formulas are checked only once no required text is missing, so the user gets
    // one complaint at a time.
    if (library_item::ShowMissingText(library_item::FirstMissingText({{&m_cable.Name, L"名称不能为空!"},
                                                                      {&m_cable.MaterialName, L"工程名称不能为空."},
                                                                      {&m_cable.Unit, L"单位不能为空."},
                                                                      {&m_cable.Formula, L"公式不能为空"}})) ||
        !m_relations.CheckFormulas())
        return;
    // Saved after all checks, so a refused entry does not become the next cable's starting point.
    if (!m_bEdit)
        SaveLastAddedItem(kAddEditCableSection, m_cable);
    endDialog(kOk);
}

bool CAddEditCableDlg::onKeepFocus() { return true; }
