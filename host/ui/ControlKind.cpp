#include "host/ui/ControlKind.h"

#include <array>
#include <utility>

namespace cad {

namespace {

constexpr std::array<std::pair<ControlKind, const wchar_t*>, 19> kNames{{
    {ControlKind::staticText, L"static"},   {ControlKind::picture, L"picture"},
    {ControlKind::groupBox, L"groupbox"},   {ControlKind::edit, L"edit"},
    {ControlKind::button, L"button"},       {ControlKind::checkBox, L"checkbox"},
    {ControlKind::radio, L"radio"},         {ControlKind::comboBox, L"combobox"},
    {ControlKind::listBox, L"listbox"},     {ControlKind::listView, L"listview"},
    {ControlKind::tree, L"tree"},           {ControlKind::tab, L"tab"},
    {ControlKind::spin, L"spin"},           {ControlKind::progress, L"progress"},
    {ControlKind::colorCombo, L"colorcombo"}, {ControlKind::preview, L"preview"},
    {ControlKind::grid, L"grid"},           {ControlKind::scrollBar, L"scrollbar"},
    {ControlKind::custom, L"custom"},
}};

} // namespace

std::wstring controlKindName(ControlKind kind)
{
    for (const auto& [k, name] : kNames)
        if (k == kind)
            return name;
    return L"custom";
}

bool parseControlKind(std::wstring_view name, ControlKind& kind)
{
    for (const auto& [k, n] : kNames)
        if (name == n) {
            kind = k;
            return true;
        }
    return false;
}

} // namespace cad
