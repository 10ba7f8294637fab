// Window classes and style words of controls as resources make them, the
// window bits code may change, and a list box's sideways scrolling.

#include "host/ui/Button.h"
#include "host/ui/ControlStyle.h"
#include "host/ui/DialogTemplate.h"
#include "host/ui/Grid.h"
#include "host/ui/ListBox.h"
#include "host/ui/StaticText.h"

#include <gtest/gtest.h>

#include <memory>

using namespace cad;

namespace {

// Makes a control the way a dialog resource does: constructed from args, then given its kind,
// style names and window class through applyTemplate, in a box of 100 by 20. An empty windowClass
// leaves the class name to the control.
template <class T, class... Args>
std::unique_ptr<T> fromResource(ControlKind kind, std::vector<std::wstring> styles, std::wstring windowClass = {},
                                Args... args)
{
    auto control = std::make_unique<T>(args...);
    ControlTemplate t;
    t.kind = kind;
    t.styles = std::move(styles);
    t.windowClass = std::move(windowClass);
    control->applyTemplate(t, {0, 0, 100, 20});
    return control;
}

} // namespace

TEST(ControlStyleTest, ClassNamesAndTypeBitsOfEachKind)
{
    // typeMask picks out the bits that a case compares. With a mask of 0, as for edit and tree,
    // the comparison is 0 with 0 and the class name alone is tested.
    const struct {
        ControlKind kind;
        std::vector<std::wstring> styles;
        const wchar_t* className;
        std::uint32_t typeMask, type;
    } cases[] = {
        {ControlKind::button, {}, L"Button", bs::typeMask, bs::pushButton},
        {ControlKind::button, {L"default"}, L"Button", bs::typeMask, bs::defPushButton},
        {ControlKind::checkBox, {}, L"Button", bs::typeMask, bs::autoCheckBox},
        {ControlKind::checkBox, {L"3state"}, L"Button", bs::typeMask, bs::autoThreeState},
        {ControlKind::radio, {}, L"Button", bs::typeMask, bs::autoRadioButton},
        {ControlKind::groupBox, {}, L"Button", bs::typeMask, bs::groupBox},
        {ControlKind::staticText, {}, L"Static", ss::typeMask, ss::left},
        {ControlKind::staticText, {L"center"}, L"Static", ss::typeMask, ss::center},
        {ControlKind::staticText, {L"right"}, L"Static", ss::typeMask, ss::right},
        {ControlKind::staticText, {L"centerimage"}, L"Static", ss::centerImage, ss::centerImage},
        {ControlKind::picture, {}, L"Static", ss::typeMask, ss::bitmap},
        {ControlKind::preview, {L"notify"}, L"Static", ss::typeMask | ss::notify, ss::ownerDraw | ss::notify},
        {ControlKind::listBox, {L"sorted", L"notify"}, L"ListBox", 0xFFFF, lbs::sort | lbs::notify},
        {ControlKind::edit, {}, L"Edit", 0, 0},
        {ControlKind::tree, {}, L"SysTreeView32", 0, 0},
    };
    for (const auto& c : cases) {
        // StaticText takes the kind as a constructor argument, so one C++ type can stand in for
        // every row. The kind is passed twice, once for the template and once for that
        // constructor.
        const auto control = fromResource<StaticText>(c.kind, c.styles, {}, c.kind);
        EXPECT_EQ(control->className(), c.className) << controlKindName(c.kind);
        EXPECT_EQ(control->style() & c.typeMask, c.type) << controlKindName(c.kind);
    }
    // A class name from the resource is kept letter for letter; the default differs from it in
    // case.
    EXPECT_EQ(fromResource<Grid>(ControlKind::grid, {}, L"MfcGridCtrl")->className(), L"MfcGridCtrl");
    EXPECT_EQ(Grid().className(), L"MFCGridCtrl");
}

TEST(ControlStyleTest, WindowBitsFollowStylesAndStates)
{
    const auto button = fromResource<Button>(ControlKind::button, {L"default", L"tabstop"});
    // The whole word is compared, so a bit too many fails as well as one missing.
    EXPECT_EQ(button->style(), ws::child | ws::visible | ws::tabStop | bs::defPushButton);
    // The first argument names the bits to clear and the second those to set; the result tells
    // whether anything changed.
    EXPECT_TRUE(button->modifyStyle(0, ws::clipSiblings));
    // Bits and style names are two views of one state: a bit set through modifyStyle shows up
    // under its resource name.
    EXPECT_TRUE(button->hasStyle(L"clipsiblings"));
    EXPECT_FALSE(button->modifyStyle(0, ws::clipSiblings));  // already set
    // Clears two bits and sets one in a single call; visibility, enabling and the tab stop must
    // all follow.
    EXPECT_TRUE(button->modifyStyle(ws::visible | ws::tabStop, ws::disabled));
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(button->hasStyle(L"tabstop"));
    // The kind's own bits are not the window's to change.
    EXPECT_FALSE(button->modifyStyle(bs::typeMask, bs::groupBox));
    // The refused call left the button a default push button, so nothing was changed halfway.
    EXPECT_EQ(button->style() & bs::typeMask, bs::defPushButton);
}

TEST(ControlStyleTest, ListBoxScrollsSidewaysWithinItsLimit)
{
    ListBox list;
    list.setRect({0, 0, 100, 80});
    // With no extent set there is nothing to scroll: the limit is 0, not minus the width.
    EXPECT_EQ(list.horizontalScrollLimit(), 0);
    list.setHorizontalExtent(250);
    // The limit is the extent less the width of the box: 250 - 100 = 150.
    EXPECT_EQ(list.horizontalScrollLimit(), 150);
    list.setHorizontalScrollPos(400);
    // A position past the limit is cut back to it: 400 becomes 150.
    EXPECT_EQ(list.horizontalScrollPos(), 150);
    // A wider box scrolls less; the position follows the limit.
    list.setRect({0, 0, 200, 80});
    // Now 250 - 200 = 50, and the position of 150 is pulled down with it without being set again.
    EXPECT_EQ(list.horizontalScrollLimit(), 50);
    EXPECT_EQ(list.horizontalScrollPos(), 50);
    list.setHorizontalExtent(0);
    // Taking the extent away brings the list back to its left edge.
    EXPECT_EQ(list.horizontalScrollPos(), 0);
}
