#include "host/ui/DataExchange.h"

#include "host/ui/Button.h"
#include "host/ui/ColorComboBox.h"
#include "host/ui/ComboBox.h"
#include "host/ui/Dialog.h"
#include "host/ui/ListBox.h"
#include "host/ui/MessageBox.h"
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

} // namespace

DataExchange::DataExchange(Dialog& dialog, bool saveAndValidate) : dialog_(dialog), saving_(saveAndValidate) {}

Control* DataExchange::prepare(int id)
{
    if (failed_)
        return nullptr;
    lastId_ = id;
    Control* c = dialog_.control(id);
    if (!c)
        fail(L"控件 " + std::to_wstring(id) + L" 不存在。");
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

void DataExchange::text(int id, std::wstring& value)
{
    if (Control* c = prepare(id)) {
        if (saving_)
            value = c->text();
        else
            c->setText(value);
    }
}

void DataExchange::number(int id, int& value)
{
    Control* c = prepare(id);
    if (!c)
        return;
    if (!saving_) {
        c->setText(std::to_wstring(value));
        return;
    }
    double parsed = 0;
    if (!UiText::toDouble(c->text(), parsed) || parsed != static_cast<int>(parsed))
        fail(L"请输入一个整数。");
    else
        value = static_cast<int>(parsed);
}

void DataExchange::number(int id, unsigned& value)
{
    Control* c = prepare(id);
    if (!c)
        return;
    if (!saving_) {
        c->setText(std::to_wstring(value));
        return;
    }
    double parsed = 0;
    if (!UiText::toDouble(c->text(), parsed) || parsed < 0 || parsed != static_cast<unsigned>(parsed))
        fail(L"请输入一个正整数。");
    else
        value = static_cast<unsigned>(parsed);
}

void DataExchange::number(int id, double& value)
{
    Control* c = prepare(id);
    if (!c)
        return;
    if (!saving_)
        c->setText(UiText::formatNumber(value));
    else if (!UiText::toDouble(c->text(), value))
        fail(L"请输入一个数字。");
}

void DataExchange::check(int id, int& value)
{
    auto* b = dynamic_cast<Button*>(prepare(id));
    if (!b)
        return;
    if (saving_)
        value = b->check();
    else
        b->setCheck(value);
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
    auto* combo = dynamic_cast<ComboBox*>(prepare(id));
    if (!combo)
        return;
    if (saving_)
        index = combo->curSel();
    else
        combo->setCurSel(index);
}

void DataExchange::comboText(int id, std::wstring& value)
{
    auto* combo = dynamic_cast<ComboBox*>(prepare(id));
    if (!combo)
        return;
    if (saving_)
        value = combo->text();
    else if (combo->selectString(-1, value) < 0 && !combo->isDropList())
        combo->setText(value);
}

void DataExchange::comboTextExact(int id, std::wstring& value)
{
    auto* combo = dynamic_cast<ComboBox*>(prepare(id));
    if (!combo)
        return;
    if (saving_) {
        value = combo->text();
        return;
    }
    const int index = combo->findStringExact(-1, value);
    if (index >= 0)
        combo->setCurSel(index);
    else if (!combo->isDropList())
        combo->setText(value);
}

void DataExchange::listIndex(int id, int& index)
{
    auto* list = dynamic_cast<ListBox*>(prepare(id));
    if (!list)
        return;
    if (saving_)
        index = list->curSel();
    else
        list->setCurSel(index);
}

void DataExchange::listText(int id, std::wstring& value)
{
    auto* list = dynamic_cast<ListBox*>(prepare(id));
    if (!list)
        return;
    if (saving_)
        value = list->itemText(list->curSel());
    else
        list->setCurSel(list->findString(-1, value));
}

void DataExchange::colorIndex(int id, int& index)
{
    auto* combo = dynamic_cast<ColorComboBox*>(prepare(id));
    if (!combo)
        return;
    if (saving_)
        index = combo->currentColor();
    else
        combo->setCurrentColor(index);
}

void DataExchange::control(int id, Control& member)
{
    if (failed_)
        return;
    lastId_ = id;
    if (member.dialog() != &dialog_ && !dialog_.bindControl(id, member))
        fail(L"控件 " + std::to_wstring(id) + L" 不存在。");
}

void DataExchange::range(int value, int min, int max)
{
    if (saving_ && !failed_ && (value < min || value > max))
        fail(format(L"请输入一个介于 %1 和 %2 之间的整数。", std::to_wstring(min), std::to_wstring(max)));
}

void DataExchange::range(unsigned value, unsigned min, unsigned max)
{
    if (saving_ && !failed_ && (value < min || value > max))
        fail(format(L"请输入一个介于 %1 和 %2 之间的整数。", std::to_wstring(min), std::to_wstring(max)));
}

void DataExchange::range(double value, double min, double max)
{
    if (saving_ && !failed_ && (value < min || value > max))
        fail(format(L"请输入一个介于 %1 和 %2 之间的数字。", UiText::formatNumber(min), UiText::formatNumber(max)));
}

void DataExchange::maxChars(const std::wstring& value, int count)
{
    if (saving_ && !failed_ && int(value.size()) > count)
        fail(L"请输入不超过 " + std::to_wstring(count) + L" 个字符。");
}

} // namespace cad
