#pragma once

#include <string>
#include <vector>

class CIniKeyTable;

// The order of quantity and material tables as the user sets it on the
// option sheet ([OptionDlg] of OstrelWeakCurrent.ini): whether the
// sub-systems are merged into one group, the sub-system names and the
// material kinds in table order. A list key that is present but empty gives
// an empty list; only a missing key gives the defaults.
class CStatSequenceUtil {
public:
    CStatSequenceUtil() = default;
    virtual ~CStatSequenceUtil();

    static constexpr const wchar_t* kDefaultSubSystemSequence = L"综合布线;监控;通信";
    static constexpr const wchar_t* kDefaultMaterialSequence = L"设备;线缆;防护材料";

    // The merge flag stays as the caller set it when its key is missing.
    static void GetSequence(bool& bMergeSubSystem, std::vector<std::wstring>& subSystems,
                            std::vector<std::wstring>& materials);
    // The section's keys, which the option sheet saves and the tables read;
    // the lists are kept with ";" between the names.
    static CIniKeyTable Keys(bool& bMergeSubSystem, std::vector<std::wstring>& subSystems,
                             std::vector<std::wstring>& materials);
};
