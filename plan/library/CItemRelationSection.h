#pragma once

#include "plan/library/CLibraryItemEdit.h"

#include "appcommon/projectdb/CRDItemDingERelation.h"
#include "appcommon/projectdb/CRDItemSBCLRelation.h"

#include "host/ui/Grid.h"

#include <functional>
#include <string>
#include <vector>

namespace cad {
class DataExchange;
class Dialog;
} // namespace cad

// The lower section that the item dialogs of the catalogs share: the
// pricing-norm relations (grid 652, 添加 659, 删除 660) and the material
// relations (grid 651, 添加 653, 删除 654) of one item of the given kind.
// The lists change only in the dialog; the caller stores them after OK.
class CItemRelationSection {
public:
    explicit CItemRelationSection(int nItemKind);
    ~CItemRelationSection();

    // Binds the four buttons of the owner, which lives as long as the
    // section; the material picker's filter comes from the owner's name
    // field (434).
    void Bind(cad::Dialog& owner);
    // The same with the buttons bound to the owner's own handlers, which
    // hand over to the section's: add and delete of the pricing norms, then
    // of the materials.
    void Bind(cad::Dialog& owner, std::function<void()> onAddQuota, std::function<void()> onDeleteQuota,
              std::function<void()> onAddMaterial, std::function<void()> onDeleteMaterial);
    // The other-item dialog has no name field: the filter is its
    // engineering name as typed (435) without the leading characters of
    // "新设", given to the picker also when empty.
    void FilterByEngineeringName() { m_bEngineeringNameFilter = true; }
    void Exchange(cad::DataExchange& dx);
    // Sets up both grids and shows the lists; from the owner's
    // onInitDialog.
    void InitGrids();

    void SetRelations(const std::vector<CRDItemDingERelation>& quotas,
                      const std::vector<CRDItemSBCLRelation>& materials);
    // The owner's record with the lists as they stand.
    template <class Record>
    CLibraryItemEdit<Record> Edit(const Record& item) const
    {
        return {item, m_quotas, m_materials};
    }

    void OnAddQuota();
    void OnDeleteQuota();
    void OnAddMaterial();
    void OnDeleteMaterial();
    // Takes the typed formulas into the lists; false, with its message,
    // when a row has none (the pricing norms first).
    bool CheckFormulas();

    // The material filter an item name gives: trailing blanks and the
    // leading characters of the install words removed.
    static std::wstring MaterialFilterOf(const std::wstring& strName);

private:
    int m_nItemKind;
    cad::Dialog* m_pOwner = nullptr;
    bool m_bEngineeringNameFilter = false;
    std::vector<CRDItemDingERelation> m_quotas;
    std::vector<CRDItemSBCLRelation> m_materials;
    cad::Grid m_quotaGrid;
    cad::Grid m_materialGrid;
};
