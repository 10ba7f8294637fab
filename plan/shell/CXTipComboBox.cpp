/*
 * Overlays a combo box's text area with a tip when the text does not fit. Each mouse move measures
 * the text again and shows or hides the tip, while the member list box handles tips for the open
 * list.
 */
#include "plan/shell/CXTipComboBox.h"

#include "host/ui/Dialog.h"
#include "host/ui/DialogFont.h"
#include "host/ui/SystemColors.h"
#include "host/ui/SystemMetrics.h"
#include "host/ui/Timers.h"

CXTipComboBox::CXTipComboBox()
{
    setDropDownList(&m_listBox);
    m_tip.setColors(cad::SystemColors::get(cad::SystemColor::highlightText),
                    cad::SystemColors::get(cad::SystemColor::highlight));
}

CXTipComboBox::~CXTipComboBox()
{
    // The list box is a member and is destroyed before the base class, which must not keep a
    // pointer to it.
    setDropDownList(nullptr);
    cad::Timers::instance().killAll(this);
}

cad::UiRect CXTipComboBox::TextArea() const
{
    const int button = cad::SystemMetrics::get(cad::SystemMetric::hThumbWidth) + 2;
    return {0, 0, rect().width() - button, rect().height()};
}

void CXTipComboBox::onMouseMove(cad::UiPoint point)
{
    const cad::UiRect area = TextArea();
    const std::wstring content = text();
    // The text may fill all but 6 pixels: in an area 100 wide, a text of 94 shows no tip and one
    // of 95 does.
    if (area.contains(point) && cad::DialogFont::textWidth(content) > area.width() - 6) {
        const bool focused = dialog() && dialog()->focusId() == id();
        using cad::SystemColor;
        m_tip.setColors(cad::SystemColors::get(focused ? SystemColor::highlightText : SystemColor::windowText),
                        cad::SystemColors::get(focused ? SystemColor::highlight : SystemColor::window));
        m_tip.updateTipText(content);
        m_tip.trackPosition(clientToScreen({area.left + 1, area.top + 3}));
        m_tip.trackActivate(true);
        cad::Timers::instance().set(this, CXTipListBox::kTipTimerId, CXTipListBox::kTipTimerMs, [] {});
    } else {
        m_tip.trackActivate(false);
    }
    cad::ComboBox::onMouseMove(point);
}
