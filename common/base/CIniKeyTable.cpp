#include "common/base/CIniKeyTable.h"

#include "common/base/CIniFile.h"

#include <limits>
#include <utility>

namespace {

// Converted values are lists and the like: a text cut short would lose
// their last items.
constexpr int kWholeText = std::numeric_limits<int>::max();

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

CIniKeyTable& CIniKeyTable::Flag(const wchar_t* key, bool& value)
{
    m_entries.push_back({key, &value});
    return *this;
}

CIniKeyTable& CIniKeyTable::Number(const wchar_t* key, double& value, int nDecimals)
{
    m_entries.push_back({key, NumberValue{&value, nDecimals, nullptr}});
    return *this;
}

CIniKeyTable& CIniKeyTable::Number(const wchar_t* key, double& value, DecimalsOf decimals)
{
    m_entries.push_back({key, NumberValue{&value, 0, decimals}});
    return *this;
}

CIniKeyTable& CIniKeyTable::Converted(const wchar_t* key, std::function<std::wstring()> toText,
                                      std::function<void(const std::wstring&)> fromText)
{
    m_entries.push_back({key, TextAccess{std::move(toText), std::move(fromText)}});
    return *this;
}

CIniKeyTable& CIniKeyTable::IntegerThrough(const wchar_t* key, std::function<int()> get, std::function<void(int)> set)
{
    m_entries.push_back({key, IntegerAccess{std::move(get), std::move(set)}});
    return *this;
}

bool CIniKeyTable::Load(const CIniFile& ini) const
{
    bool bAllRead = true;
    for (const Entry& entry : m_entries) {
        const auto readThrough = [&](const auto& access, auto stored, auto... size) {
            if (!ini.GetValueOfKey(m_section, entry.key, stored, size...))
                return false;
            access.set(stored);
            return true;
        };
        bAllRead &= std::visit(
            IniEntryVisitor{[&](const NumberValue& number) {
                                return ini.GetValueOfKey(m_section, entry.key, *number.value);
                            },
                            [&](const IntegerAccess& access) { return readThrough(access, int{}); },
                            [&](const TextAccess& access) { return readThrough(access, std::wstring{}, kWholeText); },
                            [&](auto* value) { return ini.GetValueOfKey(m_section, entry.key, *value); }},
            entry.value);
    }
    return bAllRead;
}

bool CIniKeyTable::Save(const CIniFile& ini) const
{
    bool bAllWritten = true;
    for (const Entry& entry : m_entries)
        bAllWritten &= std::visit(
            IniEntryVisitor{[&](const NumberValue& number) {
                                const int nDecimals =
                                    number.decimals ? number.decimals(*number.value) : number.nDecimals;
                                return ini.SetValueOfKey(m_section, entry.key, *number.value, nDecimals);
                            },
                            [&](const IntegerAccess& access) {
                                return ini.SetValueOfKey(m_section, entry.key, access.get());
                            },
                            [&](const TextAccess& access) {
                                return ini.SetValueOfKey(m_section, entry.key, access.get());
                            },
                            [&](auto* value) { return ini.SetValueOfKey(m_section, entry.key, *value); }},
            entry.value);
    return bAllWritten;
}
