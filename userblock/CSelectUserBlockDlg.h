#pragma once

#include "userblock/CUserBlock.h"
#include "userblock/CUserBlockChoice.h"
#include "userblock/CUserBlockPreview.h"

#include "appcommon/CPreviewPickerPage.h"

#include "host/ui/Dialog.h"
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
class CSelectUserBlockDlg : public cad::Dialog {
public:
    static constexpr int IDD = 212;
    static constexpr int kPageSize = CPreviewPickerPage::kSize;

    explicit CSelectUserBlockDlg(cad::Dialog* pParent = nullptr);
    ~CSelectUserBlockDlg() override;

    // The chosen block after OK.
    CUserBlockChoice GetSelectedBlock() const;

    // A click on a place: every place loses its frame, then the clicked one
    // is chosen when it shows a block.
    void ClearPreviewSelection();
    void OnPreviewSelected();

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override { return true; }
    // A double click on the page area confirms as OK does.
    bool preTranslateMessage(cad::UiMessage& message) override;

    int GetPageStart() const { return m_page.Start(); }
    int GetCurSel() const { return m_nCurSel; }
    const std::vector<CUserBlock>& GetBlocks() const { return m_blocks; }

private:
    void CreatePreviews();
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
    CPreviewPickerPage m_page;
    int m_nCurSel = -1;
    int m_nCatalogId = 0;
    double m_dScale = 1.0;
    int m_nExplode = 0;
    std::wstring m_strName;
    std::array<CUserBlockPreview, kPageSize> m_previews;
    cad::TreeView m_tree;
    cad::ImageList m_images;
};
