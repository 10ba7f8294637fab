#pragma once

#include "host/editor/DoubleClickEdit.h"

class OstrelWcDimension;

// A double click on a group label opens the group label dialog in edit
// mode; OK gives the label the items, text style, height (the dialog's
// paper height times the label scale), width factor and sub-system.
class CDoubleClickDimension : public cad::DoubleClickEdit {
public:
    void startEdit(cad::Entity* pEnt, cad::Point3d ptPick) override;
    void finishEdit() override;

private:
    // The dialog on the label, open for write.
    static void EditLabel(OstrelWcDimension* pLabel);
};
