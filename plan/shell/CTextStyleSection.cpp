/*
 * Keeps a text style name, height and width factor in m_choice and ties them to the controls of
 * the owning dialog. Exchange attaches the combo box and moves the two numbers, but the style name
 * travels separately: FillStyles and then ShowStyle on the way in, TakeChosenStyle on the way out.
 */
#include "plan/shell/CTextStyleSection.h"

#include "common/base/CComboBoxUtil.h"
#include "common/base/CIniKeyTable.h"
#include "common/drawing/CTextStyleUtil.h"

#include "host/ui/DataExchange.h"

namespace {

constexpr int kSectionStyleCombo = 465;
constexpr int kSectionHeightEdit = 386;
constexpr int kSectionWidthFactorEdit = 615;
constexpr double kSectionMinHeight = 0.0001;
constexpr int kSectionDecimals = 2;

} // namespace

CTextStyleSection::CTextStyleSection(const CTextStyleChoice& defaults, const Limits& limits)
    : m_choice(defaults), m_limits(limits)
{
}

CTextStyleSection::~CTextStyleSection() = default;

void CTextStyleSection::FillStyles() { CTextStyleUtil::FillList(m_styleCombo); }

void CTextStyleSection::ShowStyle(bool bFirstWhenUnnamed)
{
    if (bFirstWhenUnnamed || !m_choice.StyleName.empty())
        CComboBoxUtil::SetComboBoxSel(m_styleCombo, m_choice.StyleName);
}

void CTextStyleSection::Exchange(cad::DataExchange& dx)
{
    dx.control(kSectionStyleCombo, m_styleCombo);
    dx.number(kSectionHeightEdit, m_choice.TextHeight);
    // Each range check follows its own number, so it tests the value just read. The small minimum
    // keeps zero and negative heights out.
    dx.range(m_choice.TextHeight, kSectionMinHeight, m_limits.dMaxHeight);
    dx.number(kSectionWidthFactorEdit, m_choice.WidthFactor);
    dx.range(m_choice.WidthFactor, m_limits.dMinWidthFactor, m_limits.dMaxWidthFactor);
}

void CTextStyleSection::TakeChosenStyle() { m_choice.StyleName = CComboBoxUtil::GetSelectedItem(m_styleCombo); }

CIniKeyTable& CTextStyleSection::AddKeys(CIniKeyTable& keys, const wchar_t* szStyleKey)
{
    // Returning the table lets the owner chain further keys of its own.
    return keys.Text(szStyleKey, m_choice.StyleName)
        .Number(L"textHeight", m_choice.TextHeight, kSectionDecimals)
        .Number(L"widthFactor", m_choice.WidthFactor, kSectionDecimals);
}
