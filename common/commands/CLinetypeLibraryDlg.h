#pragma once

#include "common/drawing/CLinetypeItem.h"
#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

#include <string>
#include <vector>

// Dialog 203: the working drawing's linetypes (grid 225) beside those of
// LinetypeLib.ltb (grid 219). Transfers go between the two lists in
// memory; "保存" adds the new linetypes to the drawing and rewrites the
// library file, "关闭" drops them.
class CLinetypeLibraryDlg : public cad::Dialog {
public:
    static constexpr int IDD = 203;

    CLinetypeLibraryDlg();

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;

    // Whether an item has the name, ignoring case.
    static bool HasLinetype(const std::vector<CLinetypeItem>& items, const std::wstring& strName);

private:
    void OnLoadToDrawing();
    void OnAddToLibrary();
    // The first selected row of the source grid moves into the target list
    // unless it holds the name already.
    static void Transfer(const cad::Grid& from, const std::vector<CLinetypeItem>& source,
                         std::vector<CLinetypeItem>& target);
    static void InitGrid(cad::Grid& grid);
    static void FillGrid(cad::Grid& grid, const std::vector<CLinetypeItem>& items);

    cad::Grid m_dwgGrid;
    cad::Grid m_libGrid;
    std::vector<CLinetypeItem> m_dwgItems;
    std::vector<CLinetypeItem> m_libItems;
};
