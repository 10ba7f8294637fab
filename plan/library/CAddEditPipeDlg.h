#pragma once

#include "plan/library/CAddEditMode.h"
#include "plan/library/CEnabledItemCheck.h"
#include "plan/library/CItemRelationSection.h"

#include "appcommon/projectdb/CPipe.h"
#include "appcommon/projectdb/CRDItemDingERelation.h"
#include "appcommon/projectdb/CRDItemSBCLRelation.h"

#include "host/ui/ColorComboBox.h"
#include "host/ui/Dialog.h"

#include <vector>

class CIniKeyTable;

// "添加导线类型" / "编辑导线类型" (272): one conduit type of the catalog with
// its drawing style and its pricing-norm and material relations. Nothing
// reaches the database here: the maintenance dialog stores what GetPipe
// gives after OK.
class CAddEditPipeDlg : public cad::Dialog {
public:
    static constexpr int IDD = 272;

    explicit CAddEditPipeDlg(cad::Dialog* pParent = nullptr);
    ~CAddEditPipeDlg() override;

    // 1 add, 0 edit; before the dialog is shown.
    void SetAddMode(CAddEditMode mode) { m_mode = mode; }
    void SetPipe(const CPipe& pipe, const std::vector<CRDItemDingERelation>& quotas,
                 const std::vector<CRDItemSBCLRelation>& materials);
    CLibraryItemEdit<CPipe> GetPipe() const;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

private:
    // The entries a new pipe starts from.
    CIniKeyTable AddDefaultKeys();
    void LoadAddDefaults();
    void SaveAddDefaults();
    bool CheckInput();

    CAddEditMode m_mode = CAddEditMode::add;
    CPipe m_pipe;
    CEnabledItemCheck m_enabled;
    CItemRelationSection m_relations;
    cad::ColorComboBox m_colorList;
};
