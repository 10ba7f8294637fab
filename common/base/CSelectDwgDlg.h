#pragma once

#include "common/base/CDwgFileItem.h"
#include "common/base/CGsPreviewCtrl.h"
#include "host/ui/Dialog.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The DWG picker (dialog 200): the drawings as pages of 4 x 4 live
// previews with page buttons; the user clicks (or double-clicks) one and
// confirms. The previews are made when the dialog starts, with the ids
// 1024 + slot, slots row by row.
class CSelectDwgDlg : public cad::Dialog {
public:
    static constexpr int IDD = 200;

    explicit CSelectDwgDlg(cad::Dialog* parent = nullptr);
    ~CSelectDwgDlg() override;

    void SetDwgFileItems(const std::vector<CDwgFileItem>& items) { m_items = items; }
    // The selected entry after the dialog closed with OK; false when no
    // entry is selected.
    bool GetSelection(std::int32_t& id, std::wstring& name) const;

    // A preview asks for these when it is clicked: every preview loses its
    // selection, then the selected one is framed and named.
    void ClearSelection();
    void TakeSelection();

    bool onInitDialog() override;
    void onOK() override;
    bool onKeepFocus() override { return true; }
    // A double click on a preview confirms, before the preview hears it.
    bool preTranslateMessage(cad::UiMessage& message) override;

private:
    static constexpr int m_nRowCount = 4;
    static constexpr int m_nColumnCount = 4;
    static constexpr int m_nGap = 4;
    static constexpr int m_nPreviewWidth = 80;
    static constexpr int m_nPreviewHeight = 60;
    static constexpr int m_nLeftMargin = 6;
    static constexpr int m_nTopMargin = 6;
    static constexpr int kPageSize = m_nRowCount * m_nColumnCount;
    static constexpr int kFirstPreviewId = 1024;

    void OnNextPage();
    void OnPrevPage();
    void ShowPage();
    void UpdatePageButtons();
    void CreatePreviews();
    // The entry of a slot on the current page, or null.
    const CDwgFileItem* EntryOfSlot(int slot) const;

    std::wstring m_strSelectedName;
    std::array<CGsPreviewCtrl, kPageSize> m_previews;
    int m_nSelectedIndex = -1;
    std::vector<CDwgFileItem> m_items;
    int m_nFirstIndex = 0;
};
