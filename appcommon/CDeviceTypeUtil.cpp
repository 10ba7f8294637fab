/*
 * Keeps the device types as a constant table and copies rows out of it on request.
 * AddSubSystemDeviceTypes filters the table by one group, GetAllDeviceTypes calls it group after
 * group in the list order, and GetDeviceTypeName searches that full list. No state is kept between
 * calls, so each call builds its result anew.
 */
#include "appcommon/CDeviceTypeUtil.h"

#include <algorithm>
#include <array>

namespace
{

// One type with the group it belongs to. The group is stored and not worked out from the code.
// Names repeat between groups (2504 and 3001 share one), so only the code identifies a type.
struct DeviceTypeRow {
    int subSystem;
    int code;
    const wchar_t* name;
};

// Group by group, each group in the table's order.
constexpr DeviceTypeRow kDeviceTypeRows[] = {
    {1, 1, L"FAS主机"},
    {1, 2, L"FAS探测器"},
    {1, 3, L"FAS模块箱"},
    {1, 4, L"FAS受控设备"},
    {1, 5, L"FAS 24V电源"},
    {1, 6, L"FAS电话主机"},
    {1, 7, L"FAS电话地址模块"},
    {1, 8, L"FAS联动电源箱"},
    {2, 501, L"PLC"},
    {2, 502, L"远程模块箱"},
    {2, 503, L"BAS监控设备"},
    {3, 1001, L"PDS配线架"},
    {3, 1002, L"PDS信息插座"},
    {3, 1003, L"PDS其他"},
    {4, 1501, L"输出控制器"},
    {4, 1502, L"吸顶式扬声器"},
    {4, 1503, L"壁挂式扬声器"},
    {4, 1504, L"噪声探测器"},
    {4, 1505, L"无线呼叫站"},
    {4, 1506, L"筒式扬声器"},
    {4, 1507, L"广播其他"},
    {5, 2001, L"综合视频设备"},
    {5, 2002, L"摄像机"},
    {5, 2003, L"拾音器"},
    {5, 2004, L"综合视频电源"},
    {5, 2005, L"视频光端机"},
    {5, 2006, L"视屏监控其他"},
    {6, 2501, L"旅服接入交换机"},
    {6, 2502, L"LED同步控制器"},
    {6, 2509, L"LED异步控制器"},
    {6, 2503, L"显示屏"},
    {6, 2504, L"光口交换机"},
    {6, 2505, L"HDMI发射器"},
    {6, 2506, L"综合显示电源"},
    {6, 2507, L"查询终端"},
    {6, 2508, L"综合显示其他"},
    {6, 2510, L"播放控制器"},
    {7, 3001, L"光口交换机"},
    {7, 3002, L"闸机"},
    {7, 3003, L"自动售票机"},
    {7, 3004, L"人工售票机"},
    {7, 3005, L"票务电源"},
    {7, 3006, L"信息插座"},
    {7, 3007, L"制证信息点"},
    {7, 3008, L"其他"},
    {8, 3501, L"公务电话配线架"},
    {8, 3502, L"电缆分线盒"},
    {8, 3503, L"电话插座"},
    {8, 3504, L"电话终端"},
    {9, 4001, L"母钟接口箱"},
    {9, 4002, L"电源模块"},
    {9, 4003, L"时间子钟"},
    {9, 4004, L"时钟其他"},
    {10, 4501, L"交换机"},
    {10, 4502, L"配线架"},
    {10, 4503, L"自动查询机"},
    {11, 5001, L"配线架"},
    {11, 5002, L"求助按钮"},
    {12, 5501, L"旅服核心交换机"},
    {12, 5502, L"旅服接入交换机"},
    {12, 5503, L"多门控制器"},
    {12, 5513, L"单门控制器"},
    {12, 5505, L"开门按钮"},
    {12, 5506, L"紧急按钮"},
    {12, 5507, L"电锁"},
    {12, 5508, L"门磁"},
    {12, 5504, L"读卡器"},
    {12, 5512, L"写卡器"},
    {12, 5509, L"ACS控制器"},
    {12, 5510, L"ACS电源模块"},
    {12, 5511, L"ACS接口模块"},
    {12, 5514, L"国铁门禁受控设备"},
    {13, 6001, L"报警控制主机"},
    {13, 6006, L"主控键盘"},
    {13, 6002, L"分控键盘"},
    {13, 6003, L"探测器"},
    {13, 6004, L"报警按钮"},
    {13, 6005, L"防区模块"},
    {14, 6501, L"交换机"},
    {14, 6502, L"紧急按钮控制模块"},
    {14, 6503, L"自动查询机"},
    {14, 6504, L"自动售票机"},
    {14, 6505, L"检票机"},
    {14, 6506, L"半自动售票机"},
    {14, 6507, L"配电箱"},
    {14, 6508, L"接地端子"},
    {15, 7001, L"旅服服务器"},
    {15, 7002, L"旅服交换机"},
    {15, 7003, L"旅服其他"},
    {16, 7501, L"电源UPS"},
    {16, 7502, L"电源插座"},
    {16, 7503, L"电源其他"},
};

// The order of the groups in the whole list.
constexpr std::array<int, 16> kDeviceTypeListOrder{1, 2, 3, 4, 5, 9, 10, 11, 12, 13, 14, 6, 7, 8, 15, 16};

// Returned as an ordinary name, so a caller can tell an unknown code only by comparing the text.
constexpr const wchar_t* kUnknownDeviceType = L"未知设备类型";

} // namespace

CDeviceTypeUtil::~CDeviceTypeUtil() = default;

void CDeviceTypeUtil::AddSubSystemDeviceTypes(int subSystemCode, std::vector<CDeviceType>& types)
{
    // Scans the whole table and keeps its order, so group 6 yields 2501, 2502, 2509, 2503 and so
    // on. Sorting by code here would change what the lists show.
    for (const DeviceTypeRow& row : kDeviceTypeRows)
        if (row.subSystem == subSystemCode)
            types.emplace_back(row.code, row.name);
}

void CDeviceTypeUtil::GetAllDeviceTypes(std::vector<CDeviceType>& types)
{
    // Needed because the helper only appends. A group missing from the order array would drop out
    // of this list and out of the name lookup too.
    types.clear();
    for (int subSystemCode : kDeviceTypeListOrder)
        AddSubSystemDeviceTypes(subSystemCode, types);
}

std::wstring CDeviceTypeUtil::GetDeviceTypeName(int typeCode)
{
    std::vector<CDeviceType> types;
    GetAllDeviceTypes(types);
    // Compares codes exactly: 2509 is found although it stands third in its group, while 2511 is
    // not in the table and gets the unknown name.
    const auto found = std::find_if(types.begin(), types.end(),
                                    [typeCode](const CDeviceType& type) { return type.m_nCode == typeCode; });
    return found == types.end() ? kUnknownDeviceType : found->m_strName;
}
