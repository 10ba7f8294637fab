/*
 * Turns material items into comma-separated lines and back. FormatLine passes each field through
 * QuoteField, while ParseLines cuts a line with SplitLine and fills an item by field position, so
 * both directions must keep the same field order.
 */
#include "main/tables/CQuantityCsvUtil.h"

#include "main/tables/CMaterialItem.h"

#include "common/base/CConvertUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/base/CStringUtil.h"
#include "host/platform/Format.h"

namespace {

constexpr std::size_t kCsvMinFields = 4;

} // namespace

CQuantityCsvUtil::~CQuantityCsvUtil() = default;

std::wstring CQuantityCsvUtil::QuoteField(const std::wstring& strField)
{
    if (strField.find_first_of(L",\"") == std::wstring::npos)
        return strField;
    // The text a"b becomes "a""b", which SplitLine reads back as a"b.
    std::wstring quoted = L"\"";
    for (wchar_t ch : strField) {
        if (ch == L'"')
            quoted += L'"';
        quoted += ch;
    }
    return quoted + L'"';
}

std::wstring CQuantityCsvUtil::FormatLine(const CMaterialItem& item)
{
    std::wstring line;
    // The last field gets a comma too, so SplitLine finds six fields in a written line, the sixth
    // empty; ParseLines ignores it.
    for (const std::wstring& field : {item.m_strName, item.m_strSpec, item.m_strUnit,
                                      CConvertUtil::ToString(item.m_dQuantity, 2, false), item.m_strRemark})
        line += QuoteField(field) + L',';
    return line;
}

std::vector<std::wstring> CQuantityCsvUtil::SplitLine(const std::wstring& strLine)
{
    // Starting with one empty field keeps fields.back() valid and makes an empty line give one
    // field.
    std::vector<std::wstring> fields(1);
    std::size_t i = 0;
    bool bFieldStart = true;
    while (i < strLine.size()) {
        const wchar_t ch = strLine[i++];
        if (ch == L',') {
            fields.emplace_back();
            bFieldStart = true;
            continue;
        }
        if (ch == L'"' && bFieldStart) {
            // A quoted field: up to the quote that is not doubled.
            while (i < strLine.size()) {
                const wchar_t inner = strLine[i++];
                if (inner != L'"') {
                    fields.back() += inner;
                } else if (i < strLine.size() && strLine[i] == L'"') {
                    fields.back() += L'"';
                    ++i;
                } else {
                    break;
                }
            }
            // Text after the closing quote joins the same field as plain text, so "ab"c gives abc.
            bFieldStart = false;
            continue;
        }
        fields.back() += ch;
        bFieldStart = false;
    }
    return fields;
}

std::vector<CMaterialItem> CQuantityCsvUtil::ParseLines(const std::vector<std::wstring>& lines)
{
    std::vector<CMaterialItem> items;
    int nLine = 0;
    for (const std::wstring& line : lines) {
        // Counted before the length check, so skipped lines still advance the number shown to the
        // user.
        ++nLine;
        const std::vector<std::wstring> fields = SplitLine(CStringUtil::TrimRight(line));
        if (fields.size() < kCsvMinFields) {
            CRefusalUtil::Print(cad::format(L"\n文件第%d行元素数量少于4, 无法导入.", nLine),
                                cad::format(L"the line %d was not imported: it holds fewer than four fields", nLine));
            continue;
        }
        CMaterialItem item;
        item.m_strName = fields[0];
        item.m_strSpec = fields[1];
        item.m_strUnit = fields[2];
        item.m_dQuantity = CConvertUtil::ToDouble(fields[3]);
        // The remark is optional: a line of exactly four fields keeps the item's default one.
        if (fields.size() > kCsvMinFields)
            item.m_strRemark = fields[4];
        items.push_back(item);
    }
    return items;
}
