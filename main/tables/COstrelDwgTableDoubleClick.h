#pragma once

#include "host/editor/DoubleClickEdit.h"

class OstrelDwgTable;
class CEditDwgTableData;

// A double click on a drawing table opens the table editor on it; after OK
// the table is rebuilt from the editor and its titles follow the change of
// its width, so a centred title stays centred. One handler serves the table
// class and, through the class tree, its region subclass.
class COstrelDwgTableDoubleClick : public cad::DoubleClickEdit {
public:
    void startEdit(cad::Entity* pEnt, cad::Point3d ptPick) override;
    void finishEdit() override;

    // The handler exists between the module's start-up and its unload.
    static void Attach();
    static void Detach();

private:
    static void EditTable(OstrelDwgTable* pTable);
    // Text heights go to the editor in plotted units and come back in drawing units.
    static CEditDwgTableData ReadTable(const OstrelDwgTable* pTable, double dScale);
    static void WriteTable(OstrelDwgTable* pTable, const CEditDwgTableData& data, double dScale);
    static void MoveTitles(const OstrelDwgTable* pTable, double dDistance);
};
