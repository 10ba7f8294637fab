/*
 * Keeps a dialog's controls in place while its window changes size. AddControlLayout turns each
 * control's current rectangle into margins from its anchor points, and ArrangeControls turns the
 * margins back into rectangles for the current client size. Arranging on size changes and applying
 * the size limits both wait for the layout-ready flag, which onInitDialog sets last. The grip
 * rectangle is shared: ArrangeControls moves it, onPaint draws it and onNcHitTest makes it a
 * sizing corner. Placement is saved on destruction once EnablePlacementSaving has been called.
 */
#include "appcommon/CResizableDialog.h"

#include "host/editor/ApplicationProfile.h"
#include "host/platform/Format.h"
#include "host/platform/TextCase.h"
#include "host/ui/CellCanvas.h"
#include "host/ui/Control.h"
#include "host/ui/ControlStyle.h"
#include "host/ui/HitTest.h"
#include "host/ui/ListBox.h"
#include "host/ui/SystemMetrics.h"

#include <cwchar>
#include <utility>

namespace {

// Window class names are read up to this many characters.
constexpr std::size_t kResizableClassNameLength = 260;

// A corner's position for a client extent: the anchor's share of it (the
// product first, the division truncating) plus the margin.
int AnchoredPosition(int extent, int percent, int margin) { return extent * percent / 100 + margin; }

} // namespace

CResizableDialog::CResizableDialog(int dialogId, cad::Dialog* parent)
    : cad::Dialog(dialogId, parent),
      m_szGripSize{cad::SystemMetrics::get(cad::SystemMetric::vScrollWidth),
                   cad::SystemMetrics::get(cad::SystemMetric::hScrollHeight)}
{
}

CResizableDialog::~CResizableDialog() = default;

void CResizableDialog::AddControlLayout(cad::Control* control, const cad::UiSize& topLeft,
                                        const cad::UiSize& bottomRight)
{
    // A control the dialog does not have (an id it lacks) has nothing to lay out.
    if (!control)
        return;
    CControlLayout layout;
    layout.m_pControl = control;
    // The class name is upper-cased so that the comparisons below do not depend on how the control
    // spells it.
    const std::wstring className = cad::toUpper(control->className().substr(0, kResizableClassNameLength));
    const std::uint32_t style = control->style();
    if (className == L"BUTTON" && (style & 0x7) != 0)
        control->modifyStyle(0, cad::ws::clipSiblings);
    else if (className == L"LISTBOX")
        layout.m_bAdjustScroll = true;
    else if (className == L"STATIC")
        layout.m_bRepaint = (style & cad::ss::typeMask) <= cad::ss::right || (style & cad::ss::centerImage) != 0;

    const cad::UiRect client = clientRect();
    const cad::UiRect rect = control->rect();
    layout.m_szTopLeftAnchor = topLeft;
    layout.m_szBottomRightAnchor = bottomRight == AnchorNone ? topLeft : bottomRight;
    // In a client 400 wide, a left edge at 230 anchored at 50 percent gets the margin 230 - 200 =
    // 30; at width 500 ArrangeControls puts it at 250 + 30 = 280. The arithmetic must round as
    // AnchoredPosition does, or controls would shift at an unchanged size.
    layout.m_szTopLeftMargin = {rect.left - client.width() * topLeft.width / 100,
                                rect.top - client.height() * topLeft.height / 100};
    layout.m_szBottomRightMargin = {rect.right - client.width() * layout.m_szBottomRightAnchor.width / 100,
                                    rect.bottom - client.height() * layout.m_szBottomRightAnchor.height / 100};
    m_layouts.push_back(layout);
}

void CResizableDialog::AddControlLayout(int controlId, const cad::UiSize& topLeft, const cad::UiSize& bottomRight)
{
    AddControlLayout(control(controlId), topLeft, bottomRight);
}

void CResizableDialog::ArrangeControls()
{
    const cad::UiRect client = clientRect();
    const int w = client.width(), h = client.height();
    // Every control moves at the end, together.
    std::vector<std::pair<cad::Control*, cad::UiRect>> batch;
    batch.reserve(m_layouts.size());
    for (const CControlLayout& layout : m_layouts) {
        const cad::UiRect target{AnchoredPosition(w, layout.m_szTopLeftAnchor.width, layout.m_szTopLeftMargin.width),
                                 AnchoredPosition(h, layout.m_szTopLeftAnchor.height, layout.m_szTopLeftMargin.height),
                                 AnchoredPosition(w, layout.m_szBottomRightAnchor.width,
                                                  layout.m_szBottomRightMargin.width),
                                 AnchoredPosition(h, layout.m_szBottomRightAnchor.height,
                                                  layout.m_szBottomRightMargin.height)};
        cad::Control* control = layout.m_pControl;
        const cad::UiRect current = control->rect();
        // A control already in its place is left alone, which also spares it the repaint.
        if (target == current)
            continue;
        bool now = layout.m_bRepaint;
        // A list box scrolled sideways past what the new width leaves needs
        // drawing at its new size at once.
        if (const auto* list = dynamic_cast<const cad::ListBox*>(control); list && layout.m_bAdjustScroll) {
            // The scroll limit shrinks by as much as the list widens. With limit 50 and a list
            // growing by 20, only 30 remains, so a position of 40 forces the immediate resize. A
            // limit of 0 means there is nothing to scroll.
            const int widthChange = target.width() - current.width();
            const int limit = list->horizontalScrollLimit();
            now = now || (limit > 0 && list->horizontalScrollPos() > limit - widthChange);
        }
        if (now) {
            control->setRect(target);
            control->invalidate();
        }
        batch.emplace_back(control, target);
    }
    // The grip is invalidated at its old place and again at its new one, so UpdateGripRect has to
    // stay between the two calls; otherwise the old drawing could remain visible.
    invalidateRect(m_rcGripRect);
    UpdateGripRect();
    invalidateRect(m_rcGripRect);
    for (const auto& [control, target] : batch)
        control->setRect(target);
}

void CResizableDialog::ShowSizeGrip(bool show)
{
    if (show == m_bShowGrip)
        return;
    m_bShowGrip = show;
    invalidateRect(m_rcGripRect);
}

void CResizableDialog::SetMinTrackSize(const cad::UiSize& size)
{
    // Set before onInitDialog runs, this size also becomes the one the dialog opens with.
    m_szMinTrackSize = size;
    m_bUseMinTrack = true;
}

// Only the flag is cleared; the stored size stays but is no longer handed out by onGetMinMaxInfo.
void CResizableDialog::ResetMinTrackSize() { m_bUseMinTrack = false; }

void CResizableDialog::SetMaxTrackSize(const cad::UiSize& size)
{
    m_szMaxTrackSize = size;
    m_bUseMaxTrack = true;
}

void CResizableDialog::ResetMaxTrackSize() { m_bUseMaxTrack = false; }

void CResizableDialog::SetMaximizedRect(const cad::UiRect& rect)
{
    m_ptMaxPos = {rect.left, rect.top};
    m_szMaxSize = rect.size();
    m_bUseMaxRect = true;
}

void CResizableDialog::ResetMaximizedRect() { m_bUseMaxRect = false; }

void CResizableDialog::EnablePlacementSaving(const wchar_t* section, const wchar_t* entry)
{
    // A null section or entry is stored as an empty string, because constructing a wstring from a
    // null pointer is undefined.
    m_strSection = section ? section : L"";
    m_strEntry = entry ? entry : L"";
    m_bEnableSaveRestore = true;
    LoadPlacement();
}

void CResizableDialog::SavePlacement()
{
    const cad::WindowPlacement placement = windowPlacement();
    // The normal position is the restored rectangle, so a window closed while maximized still
    // remembers the size it returns to. The order of the six numbers must match the one
    // LoadPlacement scans.
    const cad::UiRect& normal = placement.normalPosition;
    cad::ApplicationProfile::writeString(m_strSection, m_strEntry,
                                         cad::format(L"%d,%d,%d,%d,%d,%d", normal.left, normal.top, normal.right,
                                                     normal.bottom, placement.showCommand, placement.flags));
}

void CResizableDialog::LoadPlacement()
{
    const std::wstring text = cad::ApplicationProfile::getString(m_strSection, m_strEntry);
    if (text.empty())
        return;
    // Starting from the current placement keeps valid values in whatever fields the stored text
    // does not carry.
    cad::WindowPlacement placement = windowPlacement();
    cad::UiRect normal;
    int showCommand = 0, flags = 0;
    // Text with fewer than six readable numbers is dropped as a whole, so a partly read placement
    // is never applied.
    if (std::swscanf(text.c_str(), L"%d,%d,%d,%d,%d,%d", &normal.left, &normal.top, &normal.right, &normal.bottom,
                     &showCommand, &flags) != 6)
        return;
    // A window of no size could not be seen or grabbed again.
    if (normal.isEmpty())
        return;
    placement.normalPosition = normal;
    placement.showCommand = showCommand;
    placement.flags = flags;
    setWindowPlacement(placement);
}

void CResizableDialog::UpdateGripRect()
{
    const cad::UiRect client = clientRect();
    m_rcGripRect = {client.right - m_szGripSize.width, client.bottom - m_szGripSize.height, client.right,
                    client.bottom};
}

bool CResizableDialog::onInitDialog()
{
    cad::Dialog::onInitDialog();
    const cad::UiRect window = windowRect();
    // Without a usable minimum, the size the dialog opens with becomes the minimum. Otherwise the
    // window is set to the given minimum, its top-left corner staying where it is.
    if (m_szMinTrackSize.width < 1 || m_szMinTrackSize.height < 1)
        m_szMinTrackSize = window.size();
    else
        setWindowPos({window.left, window.top, window.left + m_szMinTrackSize.width,
                      window.top + m_szMinTrackSize.height});
    ArrangeControls();
    // Set last, so that a size change caused by the setWindowPos above does not arrange the
    // controls early through onSize.
    m_bLayoutReady = true;
    return true;
}

void CResizableDialog::onSize(cad::SizeKind kind, int width, int height)
{
    cad::Dialog::onSize(kind, width, height);
    // Another window was maximized or restored: this one keeps its size.
    if (kind == cad::SizeKind::maxShow || kind == cad::SizeKind::maxHide)
        return;
    if (m_bLayoutReady)
        ArrangeControls();
    invalidate();
}

void CResizableDialog::onGetMinMaxInfo(cad::MinMaxInfo& info)
{
    // Size queries can arrive before onInitDialog has settled the minimum size, so until then the
    // limits in info are left as they came.
    if (!m_bLayoutReady)
        return;
    if (m_bUseMinTrack)
        info.minTrackSize = m_szMinTrackSize;
    if (m_bUseMaxTrack)
        info.maxTrackSize = m_szMaxTrackSize;
    if (m_bUseMaxRect) {
        info.maxPosition = m_ptMaxPos;
        info.maxSize = m_szMaxSize;
    }
}

int CResizableDialog::onNcHitTest(cad::UiPoint screenPoint)
{
    // The grip rectangle is in client coordinates while the hit test comes in screen coordinates.
    const cad::UiPoint point = screenToClient(screenPoint);
    // In a client narrower than the grip, the rectangle starts left of zero: width 10 and grip 17
    // give -7. The checks on x and y keep such a part outside the client from counting as grip.
    if (m_bShowGrip && m_rcGripRect.contains(point) && point.x >= 0 && point.y >= 0)
        return cad::ht::bottomRight;
    return cad::Dialog::onNcHitTest(screenPoint);
}

void CResizableDialog::onPaint(cad::CellCanvas& canvas)
{
    if (m_bShowGrip && !isZoomed())
        canvas.sizeGrip(m_rcGripRect);
}

void CResizableDialog::onDestroy()
{
    cad::Dialog::onDestroy();
    if (m_bEnableSaveRestore)
        SavePlacement();
}
