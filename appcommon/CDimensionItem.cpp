#include "appcommon/CDimensionItem.h"

#include "common/base/CConvertUtil.h"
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
    return cad::format(L"%d*%s-%s%s", m_nCount, spec.c_str(), CConvertUtil::ToString(m_dLength, 0, false).c_str(),
                       m_strUnit.c_str());
}
