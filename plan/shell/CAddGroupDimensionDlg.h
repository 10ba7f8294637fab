#pragma once

#include "appcommon/CDimensionItem.h"
#include "plan/shell/CGroupDimensionItems.h"
#include "plan/shell/CTextStyleChoice.h"

#include "host/ui/ComboBox.h"
#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

#include <string>
#include <vector>

class CIniKeyTable;

// The group label dialog (203): the items above and below the label line,
// each list with add, delete, move up and down and move to the other list,
// and the sub-system. In add mode the lead-line option shows and the
// composition is remembered in [AddGroupDimensionDlg] on OK; in edit mode
// (a label being edited) the text style, height and width factor show and
// nothing is remembered.
class CAddGroupDimensionDlg : public cad::Dialog {
public:
    static constexpr int IDD = 203;

    explicit CAddGroupDimensionDlg(cad::Dialog* pParent = nullptr);
    ~CAddGroupDimensionDlg() override;

    void SetEditItems(const std::vector<CDimensionItem>& topItems, const std::vector<CDimensionItem>& bottomItems,
                      int nLeadLine, const std::wstring& strSubSystem);
    void SetTextStyle(const std::wstring& strStyleName, double dTextHeight, double dWidthFactor);
    // After OK: the composition, and in edit mode the text style.
    CGroupDimensionItems GetEditItems() const;
    CTextStyleChoice GetTextStyle() const;

    // Records "name,material,size,unit,length,count,remark,kind,custom;" in
    // list order, the final semicolons trimmed.
    static std::wstring FormatItems(const std::vector<CDimensionItem>& items);
    // The records of a stored list; a record without its nine fields (a
    // text that held "," or ";") is left out.
    static std::vector<CDimensionItem> ParseItems(const std::wstring& strValue);

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;

    // The lead-line flag, both item lists and the sub-system of section
    // [AddGroupDimensionDlg] of the settings file (add mode remembers them
    // there at OK); a key that is missing keeps its value.
    void LoadSettings();
    void SaveSettings();

private:
    // One of the two lists with its grid.
    struct ItemList {
        std::vector<CDimensionItem> items;
        cad::Grid grid;
    };

    CIniKeyTable Keys();
    bool SyncItemsFromGrids();
    void FillGrids();
    void OnAdd(ItemList& list);
    void OnDelete(ItemList& list);
    void OnMoveUp(ItemList& list);
    void OnMoveDown(ItemList& list);
    void MoveItemToOtherList(ItemList& from, ItemList& to);
    void BindListButtons(ItemList& list, ItemList& other, const int (&ids)[5]);
    // The separator is red while a lead line is asked for, white otherwise.
    void PaintSeparator();

    ItemList m_top;
    ItemList m_bottom;
    cad::ComboBox m_styleCombo;
    cad::ComboBox m_subSystemCombo;
    int m_nLeadLine = 1;
    std::wstring m_strStyleName;
    double m_dTextHeight = 1.0;
    double m_dWidthFactor = 0.7;
    std::wstring m_strSubSystem = L"FAS";
    bool m_bEditMode = false;
};
