/*
 * Keeps the current colour index and the recently used ones, and tests a new index against the
 * box's styles before it becomes current. A choice by the user also enters the recent list and is
 * notified; setCurrentColor does neither.
 */
#include "host/ui/ColorComboBox.h"

#include "host/ui/ColorPalette.h"

#include <algorithm>

namespace cad {

ColorComboBox::ColorComboBox() : Control(ControlKind::colorCombo) {}

bool ColorComboBox::offers(int index) const
{
    if (index == ColorPalette::kByBlock)
        return !hasStyle(L"noblock");
    if (index == ColorPalette::kByLayer)
        return !hasStyle(L"nolayer");
    return index >= 1 && index <= 255;
}

bool ColorComboBox::setCurrentColor(int index)
{
    if (!offers(index))
        return false;
    current_ = index;
    return true;
}

void ColorComboBox::addRecentColor(int index)
{
    // By block and by layer are dropped here, so userSelect can pass on whatever index it
    // accepted.
    if (index < 1 || index > 255)
        return;
    // Taking out an earlier entry first prevents duplicates: adding 3 to {1, 3, 5} gives {3, 1,
    // 5}. A ninth colour pushes out the one used longest ago.
    std::erase(recent_, index);
    recent_.insert(recent_.begin(), index);
    if (recent_.size() > 8)
        recent_.pop_back();
}

ColorRef ColorComboBox::colorFromIndex(int index) { return ColorPalette::colorOf(index); }

std::wstring ColorComboBox::colorName(int index)
{
    static const wchar_t* const names[] = {L"红", L"黄", L"绿", L"青", L"蓝", L"洋红", L"白"};
    if (index == ColorPalette::kByBlock)
        return L"ByBlock";
    if (index == ColorPalette::kByLayer)
        return L"ByLayer";
    if (index >= 1 && index <= 7)
        return names[index - 1];
    return L"颜色 " + std::to_wstring(index);
}

bool ColorComboBox::userSelect(int index, std::wstring& reason)
{
    if (!isEnabled() || !offers(index)) {
        reason = isEnabled() ? L"the box does not offer that colour" : L"the colour box is disabled";
        return false;
    }
    current_ = index;
    addRecentColor(index);
    notify(UiEvent::selChange);
    return true;
}

std::wstring ColorComboBox::describe() const { return std::to_wstring(current_) + L" " + colorName(current_); }

} // namespace cad
