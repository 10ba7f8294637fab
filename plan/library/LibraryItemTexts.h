#pragma once

#include "common/base/CStringUtil.h"

#include "host/ui/DataExchange.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

// The texts of a library item as its add/edit dialog shows them: the edits
// every catalog's item dialog has in common, the trailing blanks OK
// removes, and the texts OK requires.
namespace library_item {

constexpr int kNameEdit = 434;
constexpr int kMaterialNameEdit = 435;
constexpr int kSpecEdit = 394;
constexpr int kUnitEdit = 440;
constexpr int kFormulaEdit = 444;
constexpr int kRemarkEdit = 441;

// Engineering (material) name, model (规格型号), unit, formula and remark.
template <class Item>
void ExchangeTexts(cad::DataExchange& dx, Item& item)
{
    dx.text(kMaterialNameEdit, item.MaterialName);
    dx.text(kSpecEdit, item.Spec);
    dx.text(kUnitEdit, item.Unit);
    dx.text(kFormulaEdit, item.Formula);
    dx.text(kRemarkEdit, item.Remark);
}

// The name first, then the texts above.
template <class Item>
void ExchangeNamedTexts(cad::DataExchange& dx, Item& item)
{
    dx.text(kNameEdit, item.Name);
    ExchangeTexts(dx, item);
}

// Engineering name, model, unit and formula without their trailing blanks.
template <class Item>
void TrimTexts(Item& item)
{
    for (std::wstring* pText : {&item.MaterialName, &item.Spec, &item.Unit, &item.Formula})
        *pText = CStringUtil::TrimRight(*pText);
}

// The name too.
template <class Item>
void TrimNamedTexts(Item& item)
{
    item.Name = CStringUtil::TrimRight(item.Name);
    TrimTexts(item);
}

// A required text with the message that refuses it empty.
using RequiredText = std::pair<const std::wstring*, const wchar_t*>;

// The message of the first empty text; none when all are filled.
std::optional<std::wstring> FirstMissingText(std::initializer_list<RequiredText> required);

// Shows the message of a missing text; false when none is missing.
bool ShowMissingText(const std::optional<std::wstring>& missing);

// The tray and conduit types require all five texts.
template <class Item>
std::optional<std::wstring> MissingTypeText(const Item& item)
{
    return FirstMissingText({{&item.Name, L"名称不能为空!"},
                             {&item.MaterialName, L"工程名称不能为空."},
                             {&item.Spec, L"规格型号不能为空."},
                             {&item.Unit, L"单位不能为空."},
                             {&item.Formula, L"公式不能为空"}});
}

} // namespace library_item
