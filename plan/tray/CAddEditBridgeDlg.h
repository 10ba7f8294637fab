#pragma once

#include "plan/library/CAddEditMode.h"
#include "plan/library/CItemRelationSection.h"

#include "appcommon/projectdb/CBridge.h"
#include "appcommon/projectdb/CRDItemDingERelation.h"
#include "appcommon/projectdb/CRDItemSBCLRelation.h"

#include "host/ui/Dialog.h"

#include <string>
#include <vector>

// "添加线槽" / "编辑线槽" (320): one tray type of the catalog with its quota
// and material relations. Nothing reaches the database here: the catalog
// dialog stores what GetBridge gives after OK.
class CAddEditBridgeDlg : public cad::Dialog {
public:
    static constexpr int IDD = 320;

    explicit CAddEditBridgeDlg(cad::Dialog* pParent = nullptr);
    ~CAddEditBridgeDlg() override;

    // 1 add, 0 edit; before the dialog is shown.
    void SetAddMode(CAddEditMode mode) { m_mode = mode; }
    void SetBridge(const CBridge& bridge, const std::vector<CRDItemDingERelation>& quotas,
                   const std::vector<CRDItemSBCLRelation>& materials);
    // Name, material, model and formula without their trailing blanks.
    CLibraryItemEdit<CBridge> GetBridge() const;

    // A size "width*height" with both whole numbers above 0 at its ends.
    static bool IsSpecValid(const std::wstring& strSpec);
    static std::wstring MaterialFilterOf(const std::wstring& strName)
    {
        return CItemRelationSection::MaterialFilterOf(strName);
    }

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

    // Buttons 659, 660, 653 and 654, handed over to the relation section.
    void OnAddQuota() { m_relations.OnAddQuota(); }
    void OnDeleteQuota() { m_relations.OnDeleteQuota(); }
    void OnAddMaterial() { m_relations.OnAddMaterial(); }
    void OnDeleteMaterial() { m_relations.OnDeleteMaterial(); }

private:
    bool CheckInput();

    CAddEditMode m_mode = CAddEditMode::add;
    CBridge m_bridge;
    int m_nEnabled = 1;
    CItemRelationSection m_relations;
};
