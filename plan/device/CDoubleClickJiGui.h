#pragma once

#include "host/editor/DoubleClickEdit.h"

class OstrelRdJiGui;

// A double click on a cabinet opens its property dialog; an empty size
// is offered as length*width*height and an empty unit as "架", so OK
// stores them.
class CDoubleClickJiGui : public cad::DoubleClickEdit {
public:
    void startEdit(cad::Entity* pEnt, cad::Point3d ptPick) override;
    void finishEdit() override;

private:
    // The dialog on the cabinet, open for write.
    static void EditCabinet(OstrelRdJiGui* pCabinet);
};
