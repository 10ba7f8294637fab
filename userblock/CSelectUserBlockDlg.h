#pragma once

#include "userblock/CUserBlock.h"
#include "userblock/CUserBlockChoice.h"
#include "userblock/CUserBlockPreview.h"

#include "appcommon/CPreviewPickerDlg.h"

#include "host/ui/ImageList.h"
#include "host/ui/TreeView.h"

#include <array>
#include <string>
#include <vector>

class CIniKeyTable;

// Dialog 212 "选择图块" of InsertUserBlock: the catalogue tree, and the
// blocks of the selected catalogue and of those below it as previews of
// their files, sixteen to a page. A click chooses a place, a double click
// confirms. The catalogue, the place and the scale are kept in section
// "SelectUserBlockDlg" of the settings file at OK.
//
// A catalogue change goes back to the first page, and a catalogue change or
// a page turn clears the choice, so the label always names the block OK
// inserts.
class CSelectUserBlockDlg : public CPreviewPickerDlg {
public:
    static constexpr int IDD = 212;

    explicit CSelectUserBlockDlg(cad::Dialog* pParent = nullptr);
    ~CSelectUserBlockDlg() override;

    // The chosen block after OK.
    CUserBlockChoice GetSelectedBlock() const;

    // A click on a place: the framed place is chosen when it shows a block.
    void OnPreviewSelected() override;
    // The catalogue, the place and the scale of the settings file's section,
    // as the last OK left them; SaveSettings writes them there.
    void LoadSettings();
    void SaveSettings();

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override { return true; }

    int GetCurSel() const { return m_nCurSel; }
    const std::vector<CUserBlock>& GetBlocks() const { return m_blocks; }

private:
    CIniKeyTable Keys();
    void OnCatalogChanged();
    void OnNextPage();
    void OnPreviousPage();
    void TurnPage(int pages);
    void ClearChoice();
    void LoadPreviews();
    void UpdatePageButtons();
    // The block shown at a place of the page, or null.
    const CUserBlock* BlockAt(int place) const;

    std::vector<CUserBlock> m_blocks;
    int m_nCurSel = -1;
    int m_nCatalogId = 0;
    double m_dScale = 1.0;
    int m_nExplode = 0;
    std::wstring m_strName;
    std::array<CUserBlockPreview, kPageSize> m_previews;
    cad::TreeView m_tree;
    cad::ImageList m_images;
};
