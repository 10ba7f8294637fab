#include "common/base/CIniKeyTable.h"

#include "common/base/CIniFile.h"

#include <utility>

namespace {

template <class... Handlers>
struct IniEntryVisitor : Handlers... {
    using Handlers::operator()...;
};
template <class... Handlers>
IniEntryVisitor(Handlers...) -> IniEntryVisitor<Handlers...>;

} // namespace

CIniKeyTable::CIniKeyTable(std::wstring section) : m_section(std::move(section)) {}

CIniKeyTable::~CIniKeyTable() = default;

CIniKeyTable& CIniKeyTable::Text(const wchar_t* key, std::wstring& value)
{
    m_entries.push_back({key, &value});
    return *this;
}

CIniKeyTable& CIniKeyTable::Integer(const wchar_t* key, int& value)
{
    m_entries.push_back({key, &value});
    return *this;
}

CIniKeyTable& CIniKeyTable::Number(const wchar_t* key, double& value, int nDecimals)
{
    m_entries.push_back({key, NumberValue{&value, nDecimals}});
    return *this;
}

void CIniKeyTable::Load(const CIniFile& ini) const
{
    for (const Entry& entry : m_entries)
        std::visit(IniEntryVisitor{[&](const NumberValue& number) {
                                       ini.GetValueOfKey(m_section, entry.key, *number.value);
                                   },
                                   [&](auto* value) { ini.GetValueOfKey(m_section, entry.key, *value); }},
                   entry.value);
}

void CIniKeyTable::Save(const CIniFile& ini) const
{
    for (const Entry& entry : m_entries)
        std::visit(IniEntryVisitor{[&](const NumberValue& number) {
                                       ini.SetValueOfKey(m_section, entry.key, *number.value, number.nDecimals);
                                   },
                                   [&](auto* value) { ini.SetValueOfKey(m_section, entry.key, *value); }},
                   entry.value);
}
