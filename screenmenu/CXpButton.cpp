#include "screenmenu/CXpButton.h"

#include "screenmenu/RunMenuCommand.h"

#include "host/database/Database.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/ResultCode.h"
#include "host/editor/SystemVariables.h"
#include "host/ui/CellCanvas.h"
#include "host/ui/UiText.h"

namespace {

// The system's colours of button highlights and shadows.
constexpr cad::ColorRef kHighlight = cad::rgb(255, 255, 255);
constexpr cad::ColorRef kShadow = cad::rgb(160, 160, 160);

cad::UiRect HorizontalLine(int left, int right, int y) { return {left, y, right, y + 1}; }
cad::UiRect VerticalLine(int x, int top, int bottom) { return {x, top, x + 1, bottom}; }

} // namespace

CXpButton::CXpButton() = default;

CXpButton::~CXpButton() = default;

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
    const std::wstring command = cad::UiText::trim(m_strCommand);
    if (!command.empty())
        RunButtonCommand(command);
}

void CXpButton::onMouseMove(cad::UiPoint point)
{
    if (m_nState == normal) {
        m_nState = hover;
        invalidate();
        SetStatusText(m_strHelp);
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
    documents.lockDocument(document, cad::DocLockMode::write, nullptr, nullptr, true);
    RunMenuCommand(command);
    documents.unlockDocument(document);
    documents.setCurDocument(document, cad::DocLockMode::none, false);
}

void CXpButton::onPaintSelf(cad::CellCanvas& canvas)
{
    const cad::UiRect item = rect();
    const int state = !isEnabled() ? int{disabled} : m_bSeparator || m_nState == disabled ? int{normal} : m_nState;
    if (m_bBlank) {
        canvas.fill(item, m_crState[normal]);
        return;
    }
    canvas.fill(item, m_crState[state]);
    const int textTop = item.top + (item.height() - m_nTextHeight) / 2;
    canvas.text({item.left + m_nTextLeft, textTop, item.right, textTop + m_nTextHeight}, m_strLabel, m_crText);
    if (state == hover)
        DrawFrame(canvas, kHighlight, kShadow);
    else if (state == pressed)
        DrawFrame(canvas, kShadow, kHighlight);
    else if (state == normal && m_bTopLine)
        canvas.fill(HorizontalLine(item.left, item.right, item.top), kHighlight);
    if (state == normal && m_bSeparator)
        canvas.fill(HorizontalLine(item.left, item.right - 2, (item.top + item.bottom) / 2), kShadow);
}

void CXpButton::DrawFrame(cad::CellCanvas& canvas, cad::ColorRef topLeft, cad::ColorRef bottomRight) const
{
    const cad::UiRect item = rect();
    canvas.fill(VerticalLine(item.left, item.top, item.bottom), topLeft);
    canvas.fill(HorizontalLine(item.left, item.right, item.top), topLeft);
    canvas.fill(HorizontalLine(item.left, item.right, item.bottom - 1), bottomRight);
    canvas.fill(VerticalLine(item.right - 1, item.top, item.bottom), bottomRight);
}
