#include "host/ui/DataExchange.h"

#include "host/ui/Button.h"
#include "host/ui/ColorComboBox.h"
#include "host/ui/ComboBox.h"
#include "host/ui/Dialog.h"
#include "host/ui/ListBox.h"
#include "host/ui/MessageBox.h"
#include "host/ui/NumberText.h"
#include "host/ui/UiText.h"

namespace cad {

namespace {

std::wstring format(const wchar_t* pattern, const std::wstring& a, const std::wstring& b)
{
    std::wstring out = pattern;
    out.replace(out.find(L"%1"), 2, a);
    out.replace(out.find(L"%2"), 2, b);
    return out;
}

template <class T> std::wstring fieldText(T value) { return std::to_wstring(value); }
std::wstring fieldText(double value) { return UiText::formatNumber(value); }

std::wstring noSuchControl(int id) { return L"控件 " + std::to_wstring(id) + L" 不存在。"; }

} // namespace

DataExchange::DataExchange(Dialog& dialog, bool saveAndValidate) : dialog_(dialog), saving_(saveAndValidate) {}

Control* DataExchange::prepare(int id)
{
    if (failed_)
        return nullptr;
    lastId_ = id;
    Control* c = dialog_.control(id);
    if (!c)
        fail(noSuchControl(id));
    return c;
}

void DataExchange::fail(const std::wstring& message)
{
    if (failed_)
        return;
    failed_ = true;
    MessageBox::show(message, dialog_.caption(), MessageBox::ok | MessageBox::iconWarning);
    dialog_.setFocus(lastId_);
}

template <class C, class Save, class Load> void DataExchange::exchange(int id, Save save, Load load)
{
    auto* c = dynamic_cast<C*>(prepare(id));
    if (!c)
        return;
    if (saving_)
        save(*c);
    else
        load(*c);
}

void DataExchange::text(int id, std::wstring& value)
{
    exchange<Control>(id, [&](Control& c) { value = c.text(); }, [&](Control& c) { c.setText(value); });
}

template <class T> void DataExchange::numberOf(int id, T& value, NumberText::Kind kind, double scale)
{
    exchange<Control>(
        id,
        [&](Control& c) {
            c.setNumberKind(kind, scale);
            double parsed = 0;
            if (!c.readNumber(c.text(), parsed))
                fail(NumberText::request(kind));
            else
                value = static_cast<T>(parsed);
        },
        [&](Control& c) {
            c.setNumberKind(kind, scale);
            c.setText(fieldText(value));
        });
}

void DataExchange::number(int id, int& value) { numberOf(id, value, NumberText::Kind::integer); }

void DataExchange::number(int id, unsigned& value) { numberOf(id, value, NumberText::Kind::unsignedInteger); }

void DataExchange::number(int id, double& value) { numberOf(id, value, NumberText::Kind::real); }

void DataExchange::number(int id, double& value, double scale)
{
    numberOf(id, value, NumberText::Kind::real, scale);
}

void DataExchange::check(int id, int& value)
{
    exchange<Button>(id, [&](Button& b) { value = b.check(); }, [&](Button& b) { b.setCheck(value); });
}

void DataExchange::radio(int firstId, int& value)
{
    if (!prepare(firstId))
        return;
    const auto group = dialog_.radioGroup(firstId);
    if (saving_) {
        value = -1;
        for (size_t i = 0; i < group.size(); ++i)
            if (dialog_.isChecked(group[i]) == 1)
                value = static_cast<int>(i);
        return;
    }
    for (size_t i = 0; i < group.size(); ++i)
        dialog_.checkButton(group[i], int(i) == value ? 1 : 0);
}

void DataExchange::comboIndex(int id, int& index)
{
    exchange<ComboBox>(id, [&](ComboBox& c) { index = c.curSel(); }, [&](ComboBox& c) { c.setCurSel(index); });
}

void DataExchange::comboText(int id, std::wstring& value)
{
    exchange<ComboBox>(
        id, [&](ComboBox& c) { value = c.text(); },
        [&](ComboBox& c) {
            if (c.selectString(-1, value) < 0 && !c.isDropList())
                c.setText(value);
        });
}

void DataExchange::comboTextExact(int id, std::wstring& value)
{
    exchange<ComboBox>(
        id, [&](ComboBox& c) { value = c.text(); },
        [&](ComboBox& c) {
            const int index = c.findStringExact(-1, value);
            if (index >= 0)
                c.setCurSel(index);
            else if (!c.isDropList())
                c.setText(value);
        });
}

void DataExchange::listIndex(int id, int& index)
{
    exchange<ListBox>(id, [&](ListBox& l) { index = l.curSel(); }, [&](ListBox& l) { l.setCurSel(index); });
}

void DataExchange::listText(int id, std::wstring& value)
{
    exchange<ListBox>(
        id, [&](ListBox& l) { value = l.itemText(l.curSel()); },
        [&](ListBox& l) { l.setCurSel(l.findString(-1, value)); });
}

void DataExchange::colorIndex(int id, int& index)
{
    exchange<ColorComboBox>(
        id, [&](ColorComboBox& c) { index = c.currentColor(); }, [&](ColorComboBox& c) { c.setCurrentColor(index); });
}

void DataExchange::control(int id, Control& member)
{
    if (failed_)
        return;
    lastId_ = id;
    if (member.dialog() != &dialog_ && !dialog_.bindControl(id, member))
        fail(noSuchControl(id));
}

template <class T> void DataExchange::inRange(T value, T min, T max, const wchar_t* pattern)
{
    if (saving_ && !failed_ && (value < min || value > max))
        fail(format(pattern, fieldText(min), fieldText(max)));
}

void DataExchange::range(int value, int min, int max)
{
    inRange(value, min, max, L"请输入一个介于 %1 和 %2 之间的整数。");
}

void DataExchange::range(unsigned value, unsigned min, unsigned max)
{
    inRange(value, min, max, L"请输入一个介于 %1 和 %2 之间的整数。");
}

void DataExchange::range(double value, double min, double max)
{
    inRange(value, min, max, L"请输入一个介于 %1 和 %2 之间的数字。");
}

void DataExchange::maxChars(const std::wstring& value, int count)
{
    if (saving_ && !failed_ && int(value.size()) > count)
        fail(L"请输入不超过 " + std::to_wstring(count) + L" 个字符。");
}

} // namespace cad
