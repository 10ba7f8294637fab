/*
 * Checks how the statistics order and the merge flag are read back from the settings file. A case
 * writes the file, calls GetSequence with preset arguments and compares what comes out; the flag
 * goes in and out, while the two lists are results.
 */
#include "main/shell/CStatSequenceUtil.h"

#include "main/MainSettingsFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::wstring>;

struct SequenceCase {
    const char* name;
    const wchar_t* settings;
    bool mergeBefore;
    bool mergeAfter;
    Names subSystems;
    Names materials;
};

class CStatSequenceUtilTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(CStatSequenceUtilTest, ReadsTheOrderTheOptionSheetKeeps)
{
    const SequenceCase& c = GetParam();
    WriteMainSettings(c.settings);
    bool merge = c.mergeBefore;
    // Filled beforehand so that a list merely appended to, or left alone, would fail the
    // comparison.
    Names subSystems{L"left over"}, materials{L"left over"};
    CStatSequenceUtil::GetSequence(merge, subSystems, materials);
    EXPECT_EQ(merge, c.mergeAfter);
    EXPECT_EQ(subSystems, c.subSystems);
    EXPECT_EQ(materials, c.materials);
}

// Expected when the key is missing; a key with an empty value gives an empty list instead.
const Names kDefaultSubSystems{L"综合布线", L"监控", L"通信"};
const Names kDefaultMaterials{L"设备", L"线缆", L"防护材料"};

// Empty and blank parts drop out, so ";;广播; " gives the one name 广播. A flag value of 2 turns a
// preset true into false.
INSTANTIATE_TEST_SUITE_P(
    Cases, CStatSequenceUtilTest,
    ::testing::Values(
        SequenceCase{"NoKeysLeaveTheFlagAndGiveTheDefaults", L"", true, true, kDefaultSubSystems, kDefaultMaterials},
        SequenceCase{"NoKeysLeaveAnUnsetFlagUnset", L"[OptionDlg]\r\n", false, false, kDefaultSubSystems,
                     kDefaultMaterials},
        SequenceCase{"EmptyPartsAndTrailingBlanksAreDropped",
                     L"[OptionDlg]\r\nSubSystemSequence=;;广播; \r\nMaterialSequence=线缆;设备\r\n", true, true,
                     {L"广播"}, {L"线缆", L"设备"}},
        SequenceCase{"AnEmptyValueIsAnEmptyListNotTheDefault",
                     L"[OptionDlg]\r\nSubSystemSequence=\r\nMaterialSequence=\r\n", true, true, {}, {}},
        SequenceCase{"OneMergesZeroDoesNot", L"[OptionDlg]\r\nbMergeSubSystem=1\r\n", false, true, kDefaultSubSystems,
                     kDefaultMaterials},
        SequenceCase{"OnlyOneCountsAsMerging", L"[OptionDlg]\r\nbMergeSubSystem=2\r\n", true, false,
                     kDefaultSubSystems, kDefaultMaterials}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

} // namespace
