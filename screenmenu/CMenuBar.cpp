/*
 * Runs the screen menu as a toolbar whose buttons open popups. Create makes the toolbar and must
 * come before CreateButtons, which reads the menu file, builds the popups and adds one button for
 * each. A press goes through OnLButtonDown to TrackPopup, which holds a menu hook while the popup
 * is open. When the pointer reaches another button, the hook closes the popup and posts work that
 * opens the next one. m_nCurrent carries the chosen button between these steps.
 */
#include "screenmenu/CMenuBar.h"

#include "screenmenu/Draw3dRect.h"
#include "screenmenu/RunMenuCommand.h"

#include "host/ui/CellCanvas.h"
#include "host/ui/MenuHook.h"
#include "host/ui/SystemColors.h"
#include "host/ui/Toolbar.h"
#include "host/ui/UiWork.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::size_t kMaxButtonTitle = 1024;
constexpr int kButtonMargin = 10;

// Hit-test answers that are not a button index, negative ones included.
bool IsButtonIndex(int index, int count) { return static_cast<unsigned>(index) < static_cast<unsigned>(count); }

} // namespace

// m_self is a shared cell holding the bar's address. Posted work keeps a weak pointer to it and so
// can tell whether the bar still exists.
CMenuBar::CMenuBar(std::wstring menuPath)
    : m_strMenuPath(std::move(menuPath)), m_self(std::make_shared<CMenuBar*>(this))
{
}

// The cell is cleared first, so posted work finds no bar. The hook and the toolbar's handlers
// capture this, so both are removed with the bar.
CMenuBar::~CMenuBar()
{
    *m_self = nullptr;
    if (m_hHook != 0)
        cad::MenuHook::remove(m_hHook);
    if (m_pToolBar)
        cad::Toolbar::remove(kTitle);
}

bool CMenuBar::Create()
{
    cad::Toolbar& bar = cad::Toolbar::create(kTitle);
    m_pToolBar = &bar;
    bar.onLButtonDown = [this](cad::UiPoint point) { OnLButtonDown(point); };
    bar.onPaintNonClient = [this](cad::CellCanvas& canvas, const cad::UiRect& window) { OnNcPaint(canvas, window); };
    return true;
}

// Entries are appended to m_menu without emptying it, so this is to run once for a bar.
bool CMenuBar::BuildMenu()
{
    if (!(m_strMenuPath.empty() ? m_items.LoadMenuFile() : m_items.ReadMenuFile(m_strMenuPath)))
        return false;
    // Two characters of a key make one level: "01" is a top-level entry and gets a popup here,
    // while "0102" is longer and is left to FillPopup.
    for (const auto& [key, item] : m_items.GetItems())
        if (key.size() == 2)
            FillPopup(m_menu.appendPopup(item.m_strLabel), key);
    return true;
}

// Adds the children of the key in the order GetChildKeys gives them, calling itself for each
// nested submenu.
void CMenuBar::FillPopup(cad::Menu& menu, const std::wstring& key)
{
    for (const std::wstring& childKey : m_items.GetChildKeys(key)) {
        const CMenuItem& child = m_items.GetItems().at(childKey);
        if (child.m_nType == CMenuItem::submenuHead) {
            FillPopup(menu.appendPopup(child.m_strLabel), childKey);
        } else if (child.m_nType == CMenuItem::separator) {
            menu.appendSeparator();
        } else {
            cad::Menu::Item& entry = menu.appendItem(child.m_nId, child.m_strLabel);
            // Only bitmaps mark menu entries; icons stay in the side panel.
            if (child.m_nImageType == CMenuItem::bitmapImage)
                entry.picture = child.m_hBitmap;
            // The entry marked as the last of its submenu ends this popup; children after it are
            // not added.
            if (child.m_nType == CMenuItem::submenuLast)
                return;
        }
    }
}

bool CMenuBar::CreateButtons()
{
    if (!m_pToolBar || !BuildMenu())
        return false;
    m_nButtonCount = m_menu.itemCount();
    int greatestWidth = 0;
    int lastHeight = 0;
    // Button i stands for popup i of m_menu; TrackPopup relies on the two indexes being equal.
    for (int i = 0; i < m_nButtonCount; ++i) {
        m_pToolBar->addButton(i, m_menu.item(i).text.substr(0, kMaxButtonTitle), L"", L"");
        const cad::UiRect rect = m_pToolBar->buttonRect(i);
        greatestWidth = std::max(greatestWidth, rect.width());
        lastHeight = rect.height();
    }
    // All buttons get the width of the widest one and the height of the last one measured, plus
    // the margin: widths of 40, 60 and 50 give 70.
    m_pToolBar->setButtonSize(greatestWidth + kButtonMargin, lastHeight + kButtonMargin);
    return true;
}

void CMenuBar::ShowDocked()
{
    if (!m_pToolBar)
        return;
    m_pToolBar->show(true);
    m_pToolBar->dock(cad::Toolbar::dockTop);
    // The gripper's room depends on the docked side, so it is worked out after docking.
    OnNcCalcSize();
}

void CMenuBar::OnLButtonDown(cad::UiPoint point)
{
    const int index = m_pToolBar->hitTest(point);
    if (!IsButtonIndex(index, m_nButtonCount)) {
        // The gripper or an empty stretch: the bar would be dragged.
        m_nCurrent = -1;
        return;
    }
    // Another button than the current one: the old button is released and its popup closed before
    // the new index is stored.
    if (index != m_nCurrent) {
        m_pToolBar->setPressedButton(-1);
        cad::Menu::cancelTracking();
        m_nCurrent = index;
    }
    TrackPopup();
}

void CMenuBar::TrackPopup()
{
    if (m_nCurrent == -1)
        return;
    const cad::Menu* popup = m_menu.subMenu(m_nCurrent);
    if (!popup)
        return;
    m_pToolBar->setPressedButton(m_nCurrent);
    const cad::UiRect button = m_pToolBar->buttonRect(m_nCurrent);
    const cad::UiPoint below = m_pToolBar->clientToScreen({button.left, button.bottom});
    // The hook goes in before the popup opens, because trackPopup does not return until the popup
    // has closed and pointer moves must be seen meanwhile.
    m_hHook = cad::MenuHook::install(
        [this](int code, const cad::HookMessage& message) { return code == cad::MenuHook::menuCode && OnMenuMessage(message); });
    const int chosen = popup->trackPopup(below, nullptr, true);
    m_pToolBar->setPressedButton(-1);
    // The hook is removed before the chosen command runs, so it sees none of the command's own
    // messages. A choice of zero means that nothing was picked.
    cad::MenuHook::remove(m_hHook);
    m_hHook = 0;
    if (chosen != 0)
        OnMenuCommand(chosen);
}

// Each half of lParam is read as a signed 16-bit number, so 0xFFF6 is -10 and not 65526. Messages
// other than pointer moves go on to the menu.
bool CMenuBar::OnMenuMessage(const cad::HookMessage& message)
{
    if (message.message != cad::HookMessage::mouseMove)
        return false;
    // Screen coordinates left of or above the primary screen are negative.
    const cad::UiPoint screen{static_cast<std::int16_t>(message.lParam & 0xFFFF),
                              static_cast<std::int16_t>((message.lParam >> 16) & 0xFFFF)};
    const cad::UiPoint point = m_pToolBar->screenToClient(screen);
    // A repeated message for the same point is taken without another hit test.
    if (point == m_ptLast)
        return true;
    m_ptLast = point;
    const int index = m_pToolBar->hitTest(point);
    if (!IsButtonIndex(index, m_nButtonCount) || index == m_nCurrent)
        return false;
    m_pToolBar->setPressedButton(-1);
    cad::Menu::cancelTracking();
    m_nCurrent = index;
    // TrackPopup is still waiting inside trackPopup at this moment, so the next popup is not
    // opened from within the hook but by work posted for later, which reads the new m_nCurrent.
    cad::postUiWork([self = std::weak_ptr<CMenuBar*>(m_self)] {
        if (const auto bar = self.lock(); bar && *bar)
            (*bar)->OnTrackPopupMessage();
    });
    return true;
}

void CMenuBar::OnTrackPopupMessage() { TrackPopup(); }

void CMenuBar::OnMenuCommand(int id)
{
    const auto found = m_items.FindById(id);
    if (found == m_items.End())
        return;
    // Submenu heads and separators have nothing to run; the last entry of a submenu is a command
    // like the others.
    const CMenuItem& item = found->second;
    if (item.m_nType == CMenuItem::command || item.m_nType == CMenuItem::submenuLast)
        RunMenuCommand(item.m_strCommand);
}

// Needs the toolbar made by Create. A floating bar has no gripper and so no offset.
void CMenuBar::OnNcCalcSize()
{
    const int side = m_pToolBar->dockSide();
    if (m_pToolBar->isFloating())
        m_pToolBar->setClientOffset({0, 0});
    else if (side == cad::Toolbar::dockTop || side == cad::Toolbar::dockBottom)
        m_pToolBar->setClientOffset({kGripperAcross, 0});
    else
        m_pToolBar->setClientOffset({0, kGripperDown});
}

void CMenuBar::OnNcPaint(cad::CellCanvas& canvas, const cad::UiRect& window) const
{
    if (m_pToolBar->isFloating())
        return;
    const cad::UiRect inner{window.left + 1, window.top + 1, window.right - 1, window.bottom - 1};
    const cad::ColorRef light = cad::SystemColors::get(cad::SystemColor::buttonHighlight);
    const cad::ColorRef dark = cad::SystemColors::get(cad::SystemColor::buttonShadow);
    const int side = m_pToolBar->dockSide();
    // Two raised strips, 3 wide and 4 apart: x from 5 to 8 and from 9 to 12 on a bar docked at the
    // top or bottom. On a side they lie across the bar, one below the other.
    for (int second : {0, 4}) {
        if (side == cad::Toolbar::dockTop || side == cad::Toolbar::dockBottom)
            Draw3dRect(canvas, {5 + second, inner.top, 8 + second, inner.bottom}, light, dark);
        else
            Draw3dRect(canvas, {inner.left, inner.top + second, inner.right, inner.top + 3 + second}, light, dark);
    }
}
