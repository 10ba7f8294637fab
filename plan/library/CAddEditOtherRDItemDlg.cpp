/*
 * Edits one item together with its quota and material relations, which a shared relation section
 * shows, exchanges and checks. SetItem has to come before the dialog is shown, since onInitDialog
 * picks the caption and the starting values from the mode it sets. GetItem then joins the item's
 * fields and the section's relations into one result.
 */
#include "plan/library/CAddEditOtherRDItemDlg.h"

#include "plan/library/LibraryItemKeys.h"
#include "plan/library/LibraryItemTexts.h"

#include "host/ui/DataExchange.h"

namespace {

const wchar_t* const kAddEditOtherItemSection = L"AddEditOtherRdItemDlg";
constexpr int kOtherItemRelationKind = 5;

} // namespace

CAddEditOtherRDItemDlg::CAddEditOtherRDItemDlg(cad::Dialog* pParent)
    : cad::Dialog(IDD, pParent), m_relations(kOtherItemRelationKind)
{
    // Only a starting value: SetItem replaces the whole item, and in add mode the last added item
    // is loaded over it later.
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

CLibraryItemEdit<COtherRDItem> CAddEditOtherRDItemDlg::GetItem() const { return m_relations.Edit(m_item); }

bool CAddEditOtherRDItemDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    if (m_bEdit) {
        setCaption(L"编辑其他弱电项");
    } else {
        LoadLastAddedItem(kAddEditOtherItemSection, m_item);
    }
    m_relations.InitGrids();
    updateData(false);
    return true;
}

void CAddEditOtherRDItemDlg::doDataExchange(cad::DataExchange& dx)
{
    m_relations.Exchange(dx);
    library_item::ExchangeTexts(dx, m_item);
}

void CAddEditOtherRDItemDlg::onOK()
{
    if (!updateData(true))
        return;
    // Trimming comes before the check so that the texts are tested in the form in which they are
    // handed out.
    library_item::TrimTexts(m_item);
    if (library_item::ShowMissingText(library_item::FirstMissingText(
            {{&m_item.MaterialName, L"名称不能为空"}, {&m_item.Unit, L"单位不能为空"}, {&m_item.Formula, L"公式不能为空"}})))
        return;
    if (!m_bEdit)
        SaveLastAddedItem(kAddEditOtherItemSection, m_item);
    if (m_relations.CheckFormulas())
        endDialog(kOk);
}

bool CAddEditOtherRDItemDlg::onKeepFocus() { return true; }
