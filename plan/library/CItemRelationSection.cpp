/*
 * Keeps two lists of relations, pricing norms and materials, in step with two grids inside an
 * owner dialog. The lists are the master copy: each add or delete first takes the typed formulas
 * from the grid, then changes the list and redraws the grid from it. The two kinds share the
 * template helpers above the class code, which get the matching database utility as a parameter.
 * SetRelations only fills the lists, so it has to come before InitGrids for the relations to be
 * shown. CheckFormulas is the last step before the owner takes the lists.
 */
#include "plan/library/CItemRelationSection.h"

#include "plan/library/CSelectDingEDlg.h"
#include "plan/library/CSelectSBCLDlg.h"

#include "appcommon/CEditDialogUtil.h"
#include "appcommon/projectdb/CRDItemDingERelationDbUtil.h"
#include "appcommon/projectdb/CRDItemSBCLRelationDbUtil.h"

#include "common/base/CStringUtil.h"

#include "host/ui/DataExchange.h"
#include "host/ui/Dialog.h"
#include "host/ui/MessageBox.h"

#include <utility>

namespace {

constexpr int kRelationQuotaGrid = 652;
constexpr int kRelationMaterialGrid = 651;
constexpr int kRelationItemNameEdit = 434;
constexpr int kRelationEngineeringNameEdit = 435;
const wchar_t* const kNewRelationFormula = L"[数量]";

std::wstring TrimLeadingOfSet(const std::wstring& text, const std::wstring& set)
{
    // The second argument is a set of characters, not a prefix: with "新设" both "新设管道" and "设新管道"
    // become "管道". A text made up only of such characters gives an empty string.
    const std::size_t first = text.find_first_not_of(set);
    return first == std::wstring::npos ? std::wstring() : text.substr(first);
}

// The typed formulas are kept before the picker opens; its choice becomes a
// relation of the item's kind with the default formula.
template <class DbUtil, class Relation, class Picker, class TakeChoice>
void AddPickedRelation(cad::Grid& grid, std::vector<Relation>& relations, int nItemKind, Picker& picker,
                       TakeChoice takeChoice)
{
    // Called for its effect on the list; the result is ignored because a formula may still be
    // empty during editing. Without this call the FillGrid below would overwrite what the user has
    // typed.
    DbUtil::IsGridComplete(&grid, relations);
    if (picker.doModal() != cad::Dialog::kOk)
        return;
    // The picker fills in only the chosen norm or material; kind and formula are set here.
    Relation relation;
    relation.RDItemType = nItemKind;
    relation.Formula = kNewRelationFormula;
    takeChoice(picker, relation);
    relations.push_back(relation);
    DbUtil::FillGrid(relations, &grid);
}

// The typed formulas are kept before the row goes.
template <class DbUtil, class Relation> void DeleteSelectedRelation(cad::Grid& grid, std::vector<Relation>& relations)
{
    DbUtil::IsGridComplete(&grid, relations);
    const int nIndex = CEditDialogUtil::GetSelectedDataIndex(&grid);
    // An index outside the list erases nothing, and the grid is just redrawn.
    if (nIndex >= 0 && nIndex < static_cast<int>(relations.size()))
        relations.erase(relations.begin() + nIndex);
    DbUtil::FillGrid(relations, &grid);
}

} // namespace

CItemRelationSection::CItemRelationSection(int nItemKind) : m_nItemKind(nItemKind) {}

CItemRelationSection::~CItemRelationSection() = default;

void CItemRelationSection::Bind(cad::Dialog& owner)
{
    // The lambdas capture this, so the section must stay at its address while the owner can still
    // send clicks.
    Bind(owner, [this] { OnAddQuota(); }, [this] { OnDeleteQuota(); }, [this] { OnAddMaterial(); },
         [this] { OnDeleteMaterial(); });
}

void CItemRelationSection::Bind(cad::Dialog& owner, std::function<void()> onAddQuota,
                                std::function<void()> onDeleteQuota, std::function<void()> onAddMaterial,
                                std::function<void()> onDeleteMaterial)
{
    // Kept without ownership; OnAddMaterial reads the name field through it.
    m_pOwner = &owner;
    owner.bindClicked(659, std::move(onAddQuota));
    owner.bindClicked(660, std::move(onDeleteQuota));
    owner.bindClicked(653, std::move(onAddMaterial));
    owner.bindClicked(654, std::move(onDeleteMaterial));
}

void CItemRelationSection::Exchange(cad::DataExchange& dx)
{
    dx.control(kRelationQuotaGrid, m_quotaGrid);
    dx.control(kRelationMaterialGrid, m_materialGrid);
}

void CItemRelationSection::InitGrids()
{
    CRDItemDingERelationDbUtil::InitGrid(&m_quotaGrid);
    CRDItemSBCLRelationDbUtil::InitGrid(&m_materialGrid);
    // The grids are filled only after their setup, from whatever SetRelations stored before.
    CRDItemDingERelationDbUtil::FillGrid(m_quotas, &m_quotaGrid);
    CRDItemSBCLRelationDbUtil::FillGrid(m_materials, &m_materialGrid);
}

void CItemRelationSection::SetRelations(const std::vector<CRDItemDingERelation>& quotas,
                                        const std::vector<CRDItemSBCLRelation>& materials)
{
    m_quotas = quotas;
    m_materials = materials;
}

void CItemRelationSection::OnAddQuota()
{
    CSelectDingEDlg picker;
    AddPickedRelation<CRDItemDingERelationDbUtil>(
        m_quotaGrid, m_quotas, m_nItemKind, picker,
        [](CSelectDingEDlg& chosen, CRDItemDingERelation& relation) { chosen.GetSelectedDingE(relation.DingE); });
}

void CItemRelationSection::OnDeleteQuota()
{
    DeleteSelectedRelation<CRDItemDingERelationDbUtil>(m_quotaGrid, m_quotas);
}

void CItemRelationSection::OnAddMaterial()
{
    CSelectSBCLDlg picker;
    // Without a bound owner or without the field the name counts as empty.
    const cad::Control* pNameEdit =
        m_pOwner ? m_pOwner->control(m_bEngineeringNameFilter ? kRelationEngineeringNameEdit : kRelationItemNameEdit)
                 : nullptr;
    const std::wstring strName = pNameEdit ? pNameEdit->text() : L"";
    if (m_bEngineeringNameFilter) {
        // The engineering name is passed on even when nothing is left of it, while the item name
        // below sets a filter only when some text remains.
        picker.SetFilterText(TrimLeadingOfSet(strName, L"新设"));
    } else if (const std::wstring strFilter = MaterialFilterOf(strName); !strFilter.empty()) {
        picker.SetFilterText(strFilter);
    }
    AddPickedRelation<CRDItemSBCLRelationDbUtil>(
        m_materialGrid, m_materials, m_nItemKind, picker,
        [](CSelectSBCLDlg& chosen, CRDItemSBCLRelation& relation) { chosen.GetSelectedSBCL(relation.SBCL); });
}

void CItemRelationSection::OnDeleteMaterial()
{
    DeleteSelectedRelation<CRDItemSBCLRelationDbUtil>(m_materialGrid, m_materials);
}

bool CItemRelationSection::CheckFormulas()
{
    // The norms are checked first, and a missing formula there returns before the material grid is
    // read, so the user sees one message at a time.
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

std::wstring CItemRelationSection::MaterialFilterOf(const std::wstring& strName)
{
    std::wstring strFilter = CStringUtil::TrimRight(strName);
    // The words are stripped one after the other, each as a character set. For "安装新设光缆 " the blank
    // goes first, "安装" leaves "新设光缆", "新设" leaves "光缆", and the other words change nothing.
    for (const wchar_t* szWord : {L"安装", L"新设", L"敷设", L"布放", L"铺设"})
        strFilter = TrimLeadingOfSet(strFilter, szWord);
    return strFilter;
}
