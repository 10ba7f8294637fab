#pragma once

#include "plan/library/CEnabledItemCheck.h"
#include "plan/library/CItemRelationSection.h"

#include "appcommon/projectdb/CCable.h"

#include "host/ui/Dialog.h"

#include <vector>

// "添加线缆" / "编辑线缆" (254): one cable type with its relations (kind 2).
// A new one starts from the unit, formula, spec and remark of the last one
// added ([AddEditCableDlg] of the settings file). Nothing reaches the
// database here.
class CAddEditCableDlg : public cad::Dialog {
public:
    static constexpr int IDD = 254;

    explicit CAddEditCableDlg(cad::Dialog* pParent = nullptr);
    ~CAddEditCableDlg() override;

    // Switches to edit mode.
    void SetCable(const CCable& cable, const std::vector<CRDItemDingERelation>& quotas,
                  const std::vector<CRDItemSBCLRelation>& materials);
    CLibraryItemEdit<CCable> GetCable() const;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

private:
    bool m_bEdit = false;
    CCable m_cable;
    CEnabledItemCheck m_enabled;
    CItemRelationSection m_relations;
};
