/*
 * Shows the entries in a fixed grid of preview controls that are reused from page to page.
 * m_nFirstIndex is the index of the page's first entry, and EntryOfSlot turns a slot into an entry
 * for display, naming and the result. onInitDialog creates the controls and fills the first page;
 * the page buttons move m_nFirstIndex by one page and fill the same controls again. onOK refuses
 * to close while the selected slot holds no entry.
 */
#include "common/base/CSelectDwgDlg.h"

#include "common/base/CAppDirectoryUtil.h"
#include "host/ui/MessageBox.h"

namespace {

constexpr int kSelectedNameLabel = 223;
constexpr int kPrevPageButton = 216;
constexpr int kNextPageButton = 217;

} // namespace

CSelectDwgDlg::CSelectDwgDlg(cad::Dialog* parent) : cad::Dialog(IDD, parent)
{
    bindClicked(kNextPageButton, [this] { OnNextPage(); });
    bindClicked(kPrevPageButton, [this] { OnPrevPage(); });
}

CSelectDwgDlg::~CSelectDwgDlg() = default;

bool CSelectDwgDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    CreatePreviews();
    for (CGsPreviewCtrl& preview : m_previews) {
        preview.Init(ThisModuleInstance(), true);
        preview.SetDwgFile(nullptr);
    }
    ShowPage();
    UpdatePageButtons();
    setItemText(kSelectedNameLabel, m_strSelectedName);
    return true;
}

void CSelectDwgDlg::CreatePreviews()
{
    for (int row = 0; row < m_nRowCount; ++row)
        for (int column = 0; column < m_nColumnCount; ++column) {
            const int slot = row * m_nColumnCount + column;
            // A cell is the gap plus the preview: columns 0 and 1 span 10 to 90 and 94 to 174,
            // rows 0 and 1 span 10 to 70 and 74 to 134.
            const cad::UiRect rect{m_nLeftMargin + (m_nGap + m_nPreviewWidth) * column + m_nGap,
                                   m_nTopMargin + (m_nGap + m_nPreviewHeight) * row + m_nGap,
                                   m_nLeftMargin + (m_nGap + m_nPreviewWidth) * (column + 1),
                                   m_nTopMargin + (m_nGap + m_nPreviewHeight) * (row + 1)};
            CGsPreviewCtrl& preview = m_previews[slot];
            preview.setStyle(L"notify", true);
            preview.setStyle(L"sunken", true);
            preview.SetIsForSelectDwgFileDlg(true);
            preview.show(true);
            addControl(preview, kFirstPreviewId + slot, rect);
        }
}

// The size test covers the empty slots of a short last page: with 20 entries and m_nFirstIndex 16,
// slot 3 is entry 19 and slot 4 gives null. The pointer leads into m_items and is valid only until
// that list is replaced.
const CDwgFileItem* CSelectDwgDlg::EntryOfSlot(int slot) const
{
    const size_t index = static_cast<size_t>(m_nFirstIndex) + static_cast<size_t>(slot);
    return slot >= 0 && index < m_items.size() ? &m_items[index] : nullptr;
}

void CSelectDwgDlg::ShowPage()
{
    for (int slot = 0; slot < kPageSize; ++slot) {
        const CDwgFileItem* entry = EntryOfSlot(slot);
        // An empty slot is given null, so that it does not go on showing the previous page's
        // drawing.
        m_previews[slot].SetDwgFile(entry ? entry->m_strDwgFile.c_str() : nullptr);
    }
}

// OnNextPage and OnPrevPage check no range themselves and rely on these states to keep
// m_nFirstIndex within the list. On the first page, 16 entries leave the next button disabled and
// 17 enable it.
void CSelectDwgDlg::UpdatePageButtons()
{
    enableItem(kPrevPageButton, m_nFirstIndex != 0);
    enableItem(kNextPageButton, static_cast<int>(m_items.size()) - m_nFirstIndex > kPageSize);
}

void CSelectDwgDlg::OnNextPage()
{
    m_nFirstIndex += kPageSize;
    ShowPage();
    UpdatePageButtons();
}

void CSelectDwgDlg::OnPrevPage()
{
    m_nFirstIndex -= kPageSize;
    ShowPage();
    UpdatePageButtons();
}

void CSelectDwgDlg::ClearSelection()
{
    for (CGsPreviewCtrl& preview : m_previews)
        preview.SetSelected(false);
    m_nSelectedIndex = -1;
}

// Reads the selection back from the previews' own flags. A selected slot without an entry leaves
// the name empty and m_nSelectedIndex as it was, which is -1 after ClearSelection, so onOK then
// refuses.
void CSelectDwgDlg::TakeSelection()
{
    m_strSelectedName.clear();
    for (int slot = 0; slot < kPageSize; ++slot) {
        if (!m_previews[slot].IsSelected())
            continue;
        m_previews[slot].SetSelected(true);
        if (const CDwgFileItem* entry = EntryOfSlot(slot)) {
            m_strSelectedName = entry->m_strDwgName;
            m_nSelectedIndex = slot;
        }
    }
    setItemText(kSelectedNameLabel, m_strSelectedName);
}

bool CSelectDwgDlg::preTranslateMessage(cad::UiMessage& message)
{
    if (message.kind == cad::UiMessageKind::lButtonDblClk && message.controlId >= kFirstPreviewId &&
        message.controlId < kFirstPreviewId + kPageSize)
        onOK();
    return false;
}

void CSelectDwgDlg::onOK()
{
    if (m_nSelectedIndex < 0 || !EntryOfSlot(m_nSelectedIndex)) {
        cad::MessageBox::show(L"未选择有效的图形.", L"", cad::MessageBox::ok);
        return;
    }
    cad::Dialog::onOK();
}

bool CSelectDwgDlg::GetSelection(std::int32_t& id, std::wstring& name) const
{
    const CDwgFileItem* entry = m_nSelectedIndex < 0 ? nullptr : EntryOfSlot(m_nSelectedIndex);
    if (!entry)
        return false;
    id = entry->m_nId;
    name = entry->m_strDwgName;
    return true;
}
