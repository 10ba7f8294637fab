/*
 * Pins down the fixed tables of sub-systems and device types. A device type belongs to a
 * sub-system by its code: sub-system n owns the codes from (n - 1) * 500 + 1 to n * 500. The tests
 * cover lookup by code, the order of the lists, and whether a call replaces or extends the
 * caller's vector.
 */
#include "appcommon/CDeviceTypeUtil.h"
#include "appcommon/CSubSystemUtil.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

TEST(CSubSystemUtilTest, CodesOneToSixteenAndTheInvalidRecord)
{
    EXPECT_EQ(CSubSystemUtil::GetSubSystem(1), CSubSystem(1, L"FAS", L"Fas"));
    EXPECT_EQ(CSubSystemUtil::GetSubSystem(3), CSubSystem(3, L"PDS", L"Pds"));
    EXPECT_EQ(CSubSystemUtil::GetSubSystem(14), CSubSystem(14, L"地铁AFC", L"地铁AFC"));
    EXPECT_EQ(CSubSystemUtil::GetSubSystem(16), CSubSystem(16, L"电源", L"电源"));
    // Codes on both sides of the range 1 to 16 give the same record with code 0, not an error.
    for (int code : {0, -1, 17, 500})
        EXPECT_EQ(CSubSystemUtil::GetSubSystem(code), CSubSystem(0, L"无效子系统", L"无效子系统")) << code;

    // The old entry has to disappear, since this call replaces the contents.
    std::vector<CSubSystem> all{CSubSystem(99, L"old", L"old")};
    CSubSystemUtil::GetAllSubSystems(all);
    ASSERT_EQ(all.size(), 16u);
    for (int code = 1; code <= 16; ++code)
        EXPECT_EQ(all[code - 1], CSubSystemUtil::GetSubSystem(code));
}

TEST(CDeviceTypeUtilTest, ASubSystemsGroupInTableOrderAppended)
{
    std::vector<CDeviceType> types;
    CDeviceTypeUtil::AddSubSystemDeviceTypes(6, types);
    std::vector<int> codes;
    for (const CDeviceType& type : types)
        codes.push_back(type.m_nCode);
    // 2509 stands between 2502 and 2503: the table order counts, and sorting by code would break
    // it.
    EXPECT_EQ(codes, (std::vector<int>{2501, 2502, 2509, 2503, 2504, 2505, 2506, 2507, 2508, 2510}));
    // A second call adds the same ten again, without a check for duplicates.
    CDeviceTypeUtil::AddSubSystemDeviceTypes(6, types);
    EXPECT_EQ(types.size(), 20u);
    // An unknown sub-system adds nothing and keeps what is there.
    for (int code : {0, 17, -3}) {
        CDeviceTypeUtil::AddSubSystemDeviceTypes(code, types);
        EXPECT_EQ(types.size(), 20u) << code;
    }
}

TEST(CDeviceTypeUtilTest, TheWholeListInDisplayOrder)
{
    std::vector<CDeviceType> all{CDeviceType(1, L"old")};
    CDeviceTypeUtil::GetAllDeviceTypes(all);
    ASSERT_EQ(all.size(), 92u);
    EXPECT_EQ(all[7], CDeviceType(8, L"FAS联动电源箱"));
    // Sub-systems 1 to 5 take 8 + 3 + 3 + 7 + 6 = 27 entries, so index 27 is the first of
    // sub-system 9.
    EXPECT_EQ(all[27], CDeviceType(4001, L"母钟接口箱")); // sub-system 9 follows sub-system 5
    EXPECT_EQ(all.back(), CDeviceType(7503, L"电源其他"));

    // Group sizes in the list's order, each code in its sub-system's block.
    const std::vector<std::pair<int, size_t>> groups{{1, 8},  {2, 3},  {3, 3},   {4, 7},  {5, 6},  {9, 4},
                                                     {10, 3}, {11, 2}, {12, 14}, {13, 6}, {14, 8}, {6, 10},
                                                     {7, 8},  {8, 4},  {15, 3},  {16, 3}};
    // Runs on across the groups, whose sizes add up to 92, so the whole list is checked.
    size_t index = 0;
    for (const auto& [subSystem, size] : groups)
        for (size_t i = 0; i < size; ++i, ++index) {
            const int code = all[index].m_nCode;
            // For sub-system 6 this allows 2501 to 3000.
            EXPECT_TRUE(code > (subSystem - 1) * 500 && code <= subSystem * 500) << index << " " << code;
        }
    std::set<int> codes;
    for (const CDeviceType& type : all)
        codes.insert(type.m_nCode);
    // As many different codes as entries, so no code occurs twice.
    EXPECT_EQ(codes.size(), 92u);
}

TEST(CDeviceTypeUtilTest, NamesByCode)
{
    struct Case {
        int code;
        const wchar_t* name;
    };
    // 2511 and 9 lie just behind the last codes of their groups, 2510 and 8, and get the name for
    // unknown types.
    for (const Case& c : {Case{2509, L"LED异步控制器"}, Case{5, L"FAS 24V电源"}, Case{2006, L"视屏监控其他"},
                          Case{5502, L"旅服接入交换机"}, Case{6006, L"主控键盘"}, Case{2511, L"未知设备类型"},
                          Case{0, L"未知设备类型"}, Case{9, L"未知设备类型"}})
        EXPECT_EQ(CDeviceTypeUtil::GetDeviceTypeName(c.code), c.name) << c.code;
}
