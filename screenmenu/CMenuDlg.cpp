/*
 * Shows the screen menu as a column of buttons in a resizable panel. A fixed set of buttons is
 * reused: LayoutButtons fills them with the shown items from m_strFirstKey on and parks the rest
 * below the panel. Scrolling moves that key, and opening or closing a group changes which items
 * are shown. After either, the buttons are laid out again. UpdateScrollBar has to run before
 * LayoutButtons where both are needed, because the button width depends on whether the scroll bar
 * is visible.
 */
#include "screenmenu/CMenuDlg.h"

#include "screenmenu/RunMenuCommand.h"

#include "host/editor/CommandStack.h"
#include "host/editor/InputEvents.h"
#include "host/ui/Keys.h"
#include "host/ui/Notification.h"
#include "host/ui/UiMessage.h"

#include <cstdlib>

namespace {

constexpr cad::ColorRef kCreationColour = cad::rgb(212, 207, 201);
constexpr cad::ColorRef kActiveColour = cad::rgb(239, 240, 235);
constexpr cad::ColorRef kParkedColour = cad::rgb(190, 190, 190);

// Two characters of a key make one level, so "01" is level 1 and "0102" level 2.
int LevelOf(const std::wstring& key) { return static_cast<int>(key.size() / 2); }

} // namespace

CMenuDlg::CMenuDlg(const std::wstring& menuPath) : CResizableDialog(IDD), m_strMenuPath(menuPath) {}

CMenuDlg::~CMenuDlg() = default;

bool CMenuDlg::onInitDialog()
{
    CResizableDialog::onInitDialog();
    if (m_strMenuPath.empty())
        m_items.LoadMenuFile();
    else
        m_items.ReadMenuFile(m_strMenuPath);
    m_nWidth = clientRect().width();
    m_nHeight = clientRect().height();
    m_strFirstKey = m_strLastKey = L"01";
    const auto& items = m_items.GetItems();
    // The buttons get consecutive control ids from the first item's id on; ShowItem later gives
    // each the id of the item it shows, and the press handler passes an id to ToggleGroup.
    const int firstId = items.empty() ? CMenuItemArray::kFirstCommandId : items.begin()->second.m_nId;
    for (int i = 0; i < kButtonCount; ++i) {
        CXpButton& button = m_buttons[i];
        addControl(button, firstId + i, {0, kTopMargin + i * kRowHeight, m_nWidth, kTopMargin + (i + 1) * kRowHeight});
        button.SetPressHandler([this](int id) { ToggleGroup(id); });
        button.SetStateColour(CXpButton::normal, kCreationColour);
        for (int state : {CXpButton::hover, CXpButton::pressed, CXpButton::disabled})
            button.SetStateColour(state, kActiveColour);
        button.SetTextHeight(kTextHeight);
    }
    addControl(m_scrollBar, IDC_SCROLLBAR, {m_nWidth - kScrollBarWidth, kTopMargin, m_nWidth, m_nHeight - 2});
    m_scrollBar.setPage(1);
    UpdateScrollBar();
    LayoutButtons();
    return true;
}

// Walks the items in key order from the top row, skipping those not shown, until the height or the
// buttons run out. With no items the buttons stay where they are.
void CMenuDlg::LayoutButtons()
{
    const auto& items = m_items.GetItems();
    if (items.empty())
        return;
    const int width = m_nWidth - (m_scrollBar.isVisible() ? kScrollBarWidth : 0);
    int y = kTopMargin;
    // The count starts one row ahead to keep room at the bottom. If rows were 20 high in a panel
    // of 100, it would run 20, 40, 60, 80, 100 and stop after four rows.
    int used = kRowHeight;
    int previousLevel = 1;
    int i = 0;
    for (auto it = items.find(m_strFirstKey); it != items.end() && used < m_nHeight && i < kButtonCount; ++it) {
        const auto& [key, item] = *it;
        if (!item.m_bShown)
            continue;
        const int level = LevelOf(key);
        const int height = item.m_nType == CMenuItem::separator ? 1 : kRowHeight;
        // A line is drawn above a row whose level differs from the row before: for 01, 0101, 0102,
        // 02 that is above 0101 and 02.
        ShowItem(m_buttons[i], item, {0, y, width, y + height}, level != previousLevel);
        previousLevel = level;
        y += height;
        used += height;
        // The key of the last row placed is where ScrollDown starts looking for more items.
        m_strLastKey = key;
        ++i;
    }
    for (int k = 0; i + k < kButtonCount; ++k)
        ParkButton(m_buttons[i + k], k);
    if (m_scrollBar.isVisible())
        PlaceScrollBar();
}

// With 30 items shown and 12 fitting, the range is 0 to 18. The bar counts from 0 but
// GetFirstVisiblePosition from 1, hence the subtraction.
void CMenuDlg::UpdateScrollBar()
{
    const int visible = CountVisibleItems();
    const int fitting = CountFittingItems();
    const bool shown = fitting < visible;
    m_scrollBar.setRange(0, shown ? visible - fitting : 0);
    if (shown)
        m_scrollBar.setPos(GetFirstVisiblePosition() - 1);
    m_scrollBar.show(shown);
}

void CMenuDlg::PlaceScrollBar()
{
    m_scrollBar.setRect({m_nWidth - kScrollBarWidth, kTopMargin, m_nWidth, m_nHeight - 2});
    m_scrollBar.invalidate();
}

void CMenuDlg::onNotify(cad::Notification& n)
{
    // For a scroll event the notification carries the scroll code in key and the thumb position in
    // row.
    if (n.controlId == IDC_SCROLLBAR && n.event == cad::UiEvent::scroll)
        OnVScroll(n.key, n.row);
    CResizableDialog::onNotify(n);
}

// Turns a scroll code into a signed number of rows. Page codes move one row, just as line codes
// do, and a thumb position outside the range is ignored.
void CMenuDlg::OnVScroll(int code, int thumb)
{
    const int position = m_scrollBar.pos();
    int steps = 0;
    switch (code) {
    case cad::ScrollBar::lineUp:
    case cad::ScrollBar::pageUp: steps = position > m_scrollBar.minimum() ? -1 : 0; break;
    case cad::ScrollBar::lineDown:
    case cad::ScrollBar::pageDown: steps = position < m_scrollBar.maximum() ? 1 : 0; break;
    case cad::ScrollBar::thumbTrack:
        if (thumb >= m_scrollBar.minimum() && thumb <= m_scrollBar.maximum())
            steps = thumb - position;
        break;
    default: break;
    }
    if (steps == 0)
        return;
    m_scrollBar.setPos(position + steps);
    // Dragging the thumb from 3 to 7 calls ScrollDown four times. These calls move the top key
    // alone; m_strLastKey keeps its value until LayoutButtons runs once at the end.
    for (int i = 0; i < std::abs(steps); ++i)
        steps < 0 ? ScrollUp() : ScrollDown();
    LayoutButtons();
}

// The button may have shown another item or been parked, so everything that differs between items
// is set again, as are the blank, separator and top line marks ParkButton changes.
void CMenuDlg::ShowItem(CXpButton& button, const CMenuItem& item, const cad::UiRect& rect, bool topLine)
{
    button.SetBlank(false);
    button.SetItemId(item.m_nId);
    button.SetLabel(item.m_strLabel);
    button.SetCommand(item.m_strCommand);
    button.SetHelpText(item.m_strHelp);
    for (int state : {CXpButton::normal, CXpButton::hover, CXpButton::pressed})
        button.SetStateColour(state, item.m_crBack);
    button.SetTextColour(item.m_crText);
    button.SetTextPosition(item.m_nTextLeft);
    button.SetIconPosition(item.m_ptIconX, item.m_ptIconY);
    if (item.m_nImageType == CMenuItem::bitmapImage)
        button.SetBitmap(item.m_hBitmap);
    else
        button.SetIcon(item.m_nImageType == CMenuItem::iconImage ? item.m_hIcon : nullptr);
    button.SetSeparator(item.m_nType == CMenuItem::separator);
    button.SetTopLine(topLine);
    button.setRect(rect);
    button.invalidate();
}

void CMenuDlg::ParkButton(CXpButton& button, int index)
{
    // Parked buttons start 10 below the bottom edge, a row apart, and so stay out of view.
    const int top = m_nHeight + 10 + index * kRowHeight;
    button.setRect({0, top, m_nWidth, top + 10});
    button.SetStateColour(CXpButton::normal, kParkedColour);
    button.SetBlank(true);
    button.SetSeparator(false);
    button.SetTopLine(false);
    button.invalidate();
}

void CMenuDlg::ToggleGroup(int id)
{
    m_items.ToggleExpand(id);
    UpdateScrollBar();
    LayoutButtons();
}

// Moves the top row on by one shown item, provided a shown item still follows the last row;
// otherwise the end is in view and nothing moves.
bool CMenuDlg::ScrollDown()
{
    const auto& items = m_items.GetItems();
    if (!items.contains(m_strFirstKey))
        return false;
    auto it = items.find(m_strLastKey);
    if (it == items.end())
        return false;
    for (++it; it != items.end(); ++it) {
        if (it->second.m_bShown) {
            // The top row moves on by one shown item.
            auto first = items.find(m_strFirstKey);
            for (++first; first != items.end() && !first->second.m_bShown; ++first) {
            }
            if (first == items.end())
                return false;
            m_strFirstKey = first->first;
            return true;
        }
    }
    return false;
}

// Steps back to the nearest shown item before the top row; false when the top row is already "01"
// or its key is not in the menu.
bool CMenuDlg::ScrollUp()
{
    const auto& items = m_items.GetItems();
    auto it = items.find(m_strFirstKey);
    if (items.empty() || m_strFirstKey == L"01" || it == items.end())
        return false;
    while (it != items.begin()) {
        --it;
        if (it->second.m_bShown)
            break;
    }
    m_strFirstKey = it->first;
    return true;
}

int CMenuDlg::CountVisibleItems() const
{
    int count = 0;
    for (const auto& [key, item] : m_items.GetItems())
        count += item.m_bShown ? 1 : 0;
    return count;
}

// Measures rows as LayoutButtons does, with the same starting row and separator height. The two
// must change together, or the scroll range will not match the rows on the panel.
int CMenuDlg::CountFittingItems() const
{
    const auto& items = m_items.GetItems();
    int used = kRowHeight;
    int count = 0;
    for (auto it = items.find(m_strFirstKey); it != items.end() && used < m_nHeight; ++it) {
        if (!it->second.m_bShown)
            continue;
        used += it->second.m_nType == CMenuItem::separator ? 1 : kRowHeight;
        ++count;
    }
    return count;
}

// Counts from 1. When the top key is not among the shown items, the result is the number of shown
// items, which is 0 for an empty menu.
int CMenuDlg::GetFirstVisiblePosition() const
{
    int position = 0;
    for (const auto& [key, item] : m_items.GetItems()) {
        if (!item.m_bShown)
            continue;
        ++position;
        if (key == m_strFirstKey)
            return position;
    }
    return position;
}

void CMenuDlg::onPaint(cad::CellCanvas&) { LayoutButtons(); }

void CMenuDlg::onSize(cad::SizeKind kind, int width, int height)
{
    CResizableDialog::onSize(kind, width, height);
    // The new size is stored before the scroll bar is worked out from it. The buttons follow in
    // onPaint, which the invalidation brings about.
    m_nWidth = width;
    m_nHeight = height;
    UpdateScrollBar();
    invalidate();
}

bool CMenuDlg::preTranslateMessage(cad::UiMessage& message)
{
    if (message.kind == cad::UiMessageKind::keyDown &&
        (message.key == cad::Keys::kEscape || message.key == cad::Keys::kReturn)) {
        // Escape and Enter belong to the command line even while the panel has the focus, so they
        // are passed there and go no further.
        cad::InputEvents::keyToCommandLine(message.key);
        return true;
    }
    if (message.kind == cad::UiMessageKind::mouseWheel) {
        // One wheel message moves one row, however large its delta. The message is taken even when
        // the list cannot move.
        if (message.wheelDelta <= 0 ? ScrollDown() : ScrollUp()) {
            UpdateScrollBar();
            LayoutButtons();
        }
        return true;
    }
    // Other keys run AdjustBlockScale if that command is registered, and the key then still goes
    // on to the base class.
    if (message.kind == cad::UiMessageKind::keyDown &&
        cad::CommandStack::instance().lookupGlobalCmd(L"AdjustBlockScale"))
        RunMenuCommand(L"AdjustBlockScale");
    return CResizableDialog::preTranslateMessage(message);
}
