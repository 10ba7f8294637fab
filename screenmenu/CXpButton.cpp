/*
 * Draws one menu row and turns mouse events into its states and actions. The setters only store
 * values, so the owner has to repaint after changing a row. onMouseMove starts and ends the hover
 * state by means of the mouse capture, onLButtonDown calls the owner's handler and then runs the
 * command, and onPaintSelf picks colours and edges from the state they leave behind.
 */
#include "screenmenu/CXpButton.h"

#include "screenmenu/Draw3dRect.h"
#include "screenmenu/RunMenuCommand.h"

#include "host/database/Database.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/ResultCode.h"
#include "host/editor/SystemVariables.h"
#include "host/ui/CellCanvas.h"
#include "host/ui/Image.h"
#include "host/ui/MouseCapture.h"
#include "host/ui/UiText.h"

namespace {

// The system's colours of button highlights and shadows.
constexpr cad::ColorRef kHighlight = cad::rgb(255, 255, 255);
constexpr cad::ColorRef kShadow = cad::rgb(160, 160, 160);
constexpr int kIconSize = 32;

cad::UiRect HorizontalLine(int left, int right, int y) { return {left, y, right, y + 1}; }

} // namespace

// The button draws its own face (the owner-drawn style), so a window shows
// what onPaintSelf draws rather than a push button of its own.
CXpButton::CXpButton() { setStyle(L"ownerdraw", true); }

CXpButton::~CXpButton()
{
    // Otherwise the capture would go on pointing at a button that no longer exists.
    if (cad::MouseCapture::control() == this)
        cad::MouseCapture::release();
}

// A row has one picture at a time, so setting an icon drops the bitmap, and SetBitmap does the
// reverse. Null clears both and sets the type to 0.
void CXpButton::SetIcon(std::shared_ptr<const cad::Image> icon)
{
    m_hIcon = std::move(icon);
    m_hBitmap.reset();
    m_nImageType = m_hIcon ? 1 : 0;
}

void CXpButton::SetBitmap(std::shared_ptr<const cad::Image> bitmap)
{
    m_hBitmap = std::move(bitmap);
    m_hIcon.reset();
    m_nImageType = m_hBitmap ? 2 : 0;
}

void CXpButton::onLButtonDown(cad::UiPoint point)
{
    if (m_bSeparator)
        return;
    m_nState = pressed;
    invalidate();
    if (m_onPress)
        m_onPress(m_nItemId);
    // The press is the whole click here: the button comes up at once.
    m_nState = hover;
    cad::Button::onLButtonDown(point);
    // Read after the handler has run, so this is the text the row holds by then. A blank command
    // ends the press here.
    const std::wstring command = cad::UiText::trim(m_strCommand);
    if (!command.empty())
        RunButtonCommand(command);
}

void CXpButton::onMouseMove(cad::UiPoint point)
{
    // Also true when another control has taken the capture meanwhile, so the button takes it back
    // and shows its hover state again.
    if (!m_bTracking || cad::MouseCapture::control() != this) {
        m_bTracking = true;
        cad::MouseCapture::set(this);
        m_nState = hover;
        invalidate();
        SetStatusText(m_strHelp);
    } else if (!cad::UiRect{0, 0, rect().width(), rect().height()}.contains(point)) {
        m_bTracking = false;
        cad::MouseCapture::release();
        m_nState = normal;
        invalidate();
        SetStatusText(L"");
    }
    cad::Button::onMouseMove(point);
}

bool CXpButton::SetStatusText(const std::wstring& text)
{
    return cad::setVar(L"MODEMACRO", cad::TypedValue(cad::rtype::text, text)) == cad::rt::normal;
}

void CXpButton::RunButtonCommand(const std::wstring& command)
{
    if (!cad::workingDatabase())
        return;
    auto& documents = cad::DocumentManager::instance();
    cad::Document* document = documents.curDocument();
    // The write lock has to be held while the command is handed over and is given back before the
    // document is made current again.
    documents.lockDocument(document, cad::DocLockMode::write, nullptr, nullptr, true);
    RunMenuCommand(command);
    documents.unlockDocument(document);
    documents.setCurDocument(document, cad::DocLockMode::none, false);
}

void CXpButton::onPaintSelf(cad::CellCanvas& canvas)
{
    const cad::UiRect item = rect();
    // A disabled button looks disabled whatever its stored state; an enabled separator is always
    // drawn as normal, so it never looks raised or sunken.
    const int state = !isEnabled() ? int{disabled} : m_bSeparator || m_nState == disabled ? int{normal} : m_nState;
    if (m_bBlank) {
        canvas.fill(item, m_crState[normal]);
        return;
    }
    canvas.fill(item, m_crState[state]);
    // Centres the text: in a row 20 high with text height 10 it starts 5 below the top.
    const int textTop = item.top + (item.height() - m_nTextHeight) / 2;
    canvas.text({item.left + m_nTextLeft, textTop, item.right, textTop + m_nTextHeight}, m_strLabel, m_crText);
    DrawImage(canvas);
    // The edges come after the text and picture, so they are painted over them.
    if (state == hover)
        Draw3dRect(canvas, item, kHighlight, kShadow);
    else if (state == pressed)
        Draw3dRect(canvas, item, kShadow, kHighlight);
    else if (state == normal && m_bTopLine)
        canvas.fill(HorizontalLine(item.left, item.right, item.top), kHighlight);
    if (state == normal && m_bSeparator)
        canvas.fill(HorizontalLine(item.left, item.right - 2, (item.top + item.bottom) / 2), kShadow);
}

void CXpButton::DrawImage(cad::CellCanvas& canvas) const
{
    const cad::UiRect item = rect();
    const cad::UiPoint at{item.left + m_ptIcon.x, item.top + m_ptIcon.y};
    if (m_nImageType == 1 && m_hIcon)
        canvas.image({at.x, at.y, at.x + kIconSize, at.y + kIconSize}, m_hIcon, item);
    else if (m_nImageType == 2 && m_hBitmap)
        canvas.image({at.x, at.y, at.x + m_hBitmap->width(), at.y + m_hBitmap->height()}, m_hBitmap, item);
}
