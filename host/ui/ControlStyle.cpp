#include "host/ui/ControlStyle.h"

#include <algorithm>
#include <utility>

namespace cad {

namespace {

using StyleBit = std::pair<const wchar_t*, std::uint32_t>;

constexpr StyleBit kWindowBits[] = {
    {L"tabstop", ws::tabStop}, {L"group", ws::group},   {L"vscroll", ws::vScroll},
    {L"hscroll", ws::hScroll}, {L"clipsiblings", ws::clipSiblings}, {L"border", ws::border},
};
constexpr StyleBit kStaticBits[] = {
    {L"center", ss::center}, {L"right", ss::right},   {L"notify", ss::notify},
    {L"centerimage", ss::centerImage}, {L"sunken", ss::sunken},
};
constexpr StyleBit kListBoxBits[] = {
    {L"notify", lbs::notify}, {L"sorted", lbs::sort}, {L"multiple", lbs::multipleSel},
    {L"extended", lbs::extendedSel},
};

bool named(const std::vector<std::wstring>& styles, const wchar_t* name)
{
    return std::find(styles.begin(), styles.end(), name) != styles.end();
}

template <std::size_t N>
std::uint32_t bitsOf(const StyleBit (&table)[N], const std::vector<std::wstring>& styles)
{
    std::uint32_t bits = 0;
    for (const auto& [name, bit] : table)
        if (named(styles, name))
            bits |= bit;
    return bits;
}

std::uint32_t kindBits(ControlKind kind, const std::vector<std::wstring>& styles)
{
    switch (kind) {
    case ControlKind::button: return named(styles, L"default") ? bs::defPushButton : bs::pushButton;
    case ControlKind::checkBox: return named(styles, L"3state") ? bs::autoThreeState : bs::autoCheckBox;
    case ControlKind::radio: return bs::autoRadioButton;
    case ControlKind::groupBox: return bs::groupBox;
    case ControlKind::staticText: return bitsOf(kStaticBits, styles);
    case ControlKind::picture: return ss::bitmap | (bitsOf(kStaticBits, styles) & ~ss::typeMask);
    // A graphics device paints the preview, as an owner would.
    case ControlKind::preview: return ss::ownerDraw | (bitsOf(kStaticBits, styles) & ~ss::typeMask);
    case ControlKind::listBox: return bitsOf(kListBoxBits, styles);
    default: return 0;
    }
}

} // namespace

std::uint32_t ControlStyle::word(ControlKind kind, const std::vector<std::wstring>& styles)
{
    return ws::child | bitsOf(kWindowBits, styles) | kindBits(kind, styles);
}

std::wstring ControlStyle::windowBitName(std::uint32_t bit)
{
    for (const auto& [name, b] : kWindowBits)
        if (b == bit)
            return name;
    return {};
}

std::wstring ControlStyle::className(ControlKind kind)
{
    switch (kind) {
    case ControlKind::button:
    case ControlKind::checkBox:
    case ControlKind::radio:
    case ControlKind::groupBox: return L"Button";
    case ControlKind::staticText:
    case ControlKind::picture:
    case ControlKind::preview: return L"Static";
    case ControlKind::edit: return L"Edit";
    case ControlKind::comboBox:
    case ControlKind::colorCombo: return L"ComboBox";
    case ControlKind::listBox: return L"ListBox";
    case ControlKind::listView: return L"SysListView32";
    case ControlKind::tree: return L"SysTreeView32";
    case ControlKind::tab: return L"SysTabControl32";
    case ControlKind::spin: return L"msctls_updown32";
    case ControlKind::progress: return L"msctls_progress32";
    case ControlKind::scrollBar: return L"ScrollBar";
    case ControlKind::grid:
    case ControlKind::custom: return {};
    }
    return {};
}

} // namespace cad
