/*
 * Looks up sub-systems in a constant table; the full list is built through the same lookup, so
 * both give identical rows.
 */
#include "appcommon/CSubSystemUtil.h"

#include <array>

namespace
{

// A table with fewer rows than this would still compile, with null names at its end.
constexpr int kSubSystemCount = 16;

struct SubSystemRow {
    const wchar_t* name;
    const wchar_t* secondName;
};

// Indexed by code - 1.
constexpr std::array<SubSystemRow, kSubSystemCount> kSubSystems{{
    {L"FAS", L"Fas"},
    {L"BAS", L"Bas"},
    {L"PDS", L"Pds"},
    {L"广播", L"广播"},
    {L"视频监控", L"视频监控"},
    {L"综合显示", L"综合显示"},
    {L"票务", L"票务"},
    {L"公务专用电话", L"公务专用电话"},
    {L"时钟", L"时钟"},
    {L"查询", L"查询"},
    {L"求助", L"求助"},
    {L"门禁", L"门禁"},
    {L"入侵报警", L"入侵报警"},
    {L"地铁AFC", L"地铁AFC"},
    {L"旅服", L"旅服"},
    {L"电源", L"电源"},
}};

constexpr const wchar_t* kInvalidSubSystem = L"无效子系统";

} // namespace

CSubSystemUtil::~CSubSystemUtil() = default;

CSubSystem CSubSystemUtil::GetSubSystem(int code)
{
    // Checked before the subtraction: code 0 would index row -1, and code 17 row 16, one past the
    // last.
    if (code < 1 || code > kSubSystemCount)
        return CSubSystem(0, kInvalidSubSystem, kInvalidSubSystem);
    const SubSystemRow& row = kSubSystems[code - 1];
    return CSubSystem(code, row.name, row.secondName);
}

void CSubSystemUtil::GetAllSubSystems(std::vector<CSubSystem>& subSystems)
{
    subSystems.clear();
    for (int code = 1; code <= kSubSystemCount; ++code)
        subSystems.push_back(GetSubSystem(code));
}
