/*
 * Composes the line a label item shows from its fields.
 */
#include "appcommon/CDimensionItem.h"

#include "host/platform/Format.h"
#include "host/platform/TextCase.h"

namespace label_item {

bool IsCountedKind(const std::wstring& kind)
{
    return cad::equalsNoCase(kind, L"线缆") || cad::equalsNoCase(kind, L"防护材料");
}

} // namespace label_item

std::wstring CDimensionItem::GetText() const
{
    if (m_bPlainText || !label_item::IsCountedKind(m_strKind))
        return m_strText;
    const std::wstring& spec = m_strSpec.empty() ? m_strMaterialName : m_strSpec;
    // Count 2, spec "ABC", length 12.6 and unit "m" give "2*ABC-13m".
    return cad::format(L"%d*%s-%.0f%s", m_nCount, spec.c_str(), m_dLength, m_strUnit.c_str());
}
