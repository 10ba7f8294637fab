// The numbering parameters in [NumberDeviceParam]: the counters' text with
// its escaped commas, the keys' round trip, a load that fails on a missing
// key, and the printout.
#include "plan/device/CNumberDeviceParam.h"

#include "NumberingTestSupport.h"

#include "common/base/CIniFile.h"
#include "common/drawing/CTextStyleUtil.h"

namespace {

using Options = std::vector<CDeviceNumberOption>;

TEST(NumberDeviceParamOptions, TextsWithoutCommasAreWrittenAsBeforeAndReadBack)
{
    const Options options{{L"A", L"Y", L"", 12}, {L"手报", L"SB-", L"a", 3}};
    // A counter takes four pieces: name, prefix, postfix and next number. Each piece is followed
    // by a comma, the last one too, so an empty postfix shows as two commas in a row.
    EXPECT_EQ(CNumberDeviceParam::FormatOptions(options), L"A,Y,,12,手报,SB-,a,3,");
    EXPECT_EQ(CNumberDeviceParam::ParseOptions(L"A,Y,,12,手报,SB-,a,3,"), options);
    EXPECT_EQ(CNumberDeviceParam::FormatOptions({}), L"");
    // Trailing blanks are cut; an incomplete group and a text without a
    // comma give nothing more.
    EXPECT_EQ(CNumberDeviceParam::ParseOptions(L"A,Y,,12,B,X  "), (Options{{L"A", L"Y", L"", 12}}));
    EXPECT_TRUE(CNumberDeviceParam::ParseOptions(L"A").empty());
    EXPECT_TRUE(CNumberDeviceParam::ParseOptions(L"").empty());
}

TEST(NumberDeviceParamOptions, CommasAndBackslashesInsideValuesKeepLaterCountersInPlace)
{
    // The values put a comma or a backslash at the start, middle and end of a piece, where a wrong
    // split would shift the pieces behind it.
    const Options options{{L"探测器,感烟", L"Y,", L"a\\b", 7}, {L"\\", L"", L",", 9}};
    const std::wstring text = CNumberDeviceParam::FormatOptions(options);
    // In the written text a comma inside a value becomes backslash comma and a backslash is
    // doubled, while separators stay bare. The prefix "Y," is thus written as Y, backslash, comma,
    // followed by its separator.
    EXPECT_EQ(text, L"探测器\\,感烟,Y\\,,a\\\\b,7,\\\\,,\\,,9,");
    EXPECT_EQ(CNumberDeviceParam::ParseOptions(text), options);
    // A backslash before another character is an ordinary one, so texts of
    // older files read as they always did.
    EXPECT_EQ(CNumberDeviceParam::ParseOptions(L"C:\\x,P,,4,"), (Options{{L"C:\\x", L"P", L"", 4}}));
}

TEST(NumberDeviceParamOptions, PointTextHasTwoDecimalsAndNeedsThreePieces)
{
    // The third value is the rounding case: 0.005 is written as 0.01.
    EXPECT_EQ(CNumberDeviceParam::FormatPoint({1.234, -5, 0.005}), L"1.23,-5.00,0.01,");
    EXPECT_EQ(CNumberDeviceParam::ParsePoint(L"1.23,-5.00,0.01,"), cad::Point3d(1.23, -5, 0.01));
    // Two pieces are too few for a point, so the result is the origin and not a partly filled
    // point.
    EXPECT_EQ(CNumberDeviceParam::ParsePoint(L"1,2"), cad::Point3d::kOrigin);
}

class NumberDeviceParamTest : public NumberingTest {
protected:
    // A record with values chosen to show losses: commas inside a counter name and the loop name,
    // an x offset with three decimals, and a numeric identity, mode and flag set that differ from
    // one another where it matters.
    static CNumberDeviceParam Sample()
    {
        CNumberDeviceParam param;
        param.prefix = L"YG";
        param.parentDeviceIdentity = CDeviceIdentity(L"2AF", 3);
        param.loopName = L"C1,回路1";
        param.options = {{L"感烟,探测器", L"Y", L"", 12}, {L"手报", L"SB", L"b", 2}};
        param.selectDeviceMode = CNumberSelectMode::sameDeviceType;
        param.jointString = L"a";
        param.digitLength = 4;
        param.startNumber = 21;
        param.sortMode = CNumberSortMode::alongCurve;
        param.bHorPrior = false;
        param.bRevHor = true;
        param.bRevVer = true;
        param.layer = L"编号";
        param.textStyle = L"弱电文字";
        param.height = 350.0;
        param.widthFactor = 0.8;
        param.xOffset = 12.346;
        param.yOffset = -100.0;
        param.filterString = L"5";
        param.lastPoint = cad::Point3d(1000.5, 2000.25, 0);
        return param;
    }
};

TEST_F(NumberDeviceParamTest, SavedRecordLoadsBackWithTheStyleLookedUpByName)
{
    // The style must be in the drawing before Load, which finds its id by the stored name.
    const cad::ObjectId style = CTextStyleUtil::Add(L"弱电文字", L"txt.shx", L"gbcbig.shx", 1.0, db());
    Sample().Save();
    CNumberDeviceParam loaded;
    ASSERT_TRUE(loaded.Load());
    // Sample does not set textStyleId, so the loaded id is compared with the style added above and
    // not with this record.
    const CNumberDeviceParam expected = Sample();
    EXPECT_EQ(loaded.prefix, expected.prefix);
    EXPECT_EQ(loaded.parentDeviceIdentity, expected.parentDeviceIdentity);
    EXPECT_EQ(loaded.loopName, expected.loopName);
    EXPECT_EQ(loaded.options, expected.options);
    EXPECT_EQ(loaded.selectDeviceMode, CNumberSelectMode::sameDeviceType);
    EXPECT_EQ(loaded.jointString, L"a");
    EXPECT_EQ(loaded.digitLength, 4);
    EXPECT_EQ(loaded.startNumber, 21);
    EXPECT_EQ(loaded.sortMode, CNumberSortMode::alongCurve);
    EXPECT_FALSE(loaded.bHorPrior);
    EXPECT_TRUE(loaded.bRevHor);
    EXPECT_TRUE(loaded.bRevVer);
    EXPECT_EQ(loaded.layer, L"编号");
    EXPECT_EQ(loaded.textStyle, L"弱电文字");
    EXPECT_EQ(loaded.textStyleId, style);
    EXPECT_DOUBLE_EQ(loaded.height, 350.0);
    EXPECT_DOUBLE_EQ(loaded.widthFactor, 0.8);
    // Saving rounds 12.346 to 12.35, so the expected value differs from Sample here.
    EXPECT_DOUBLE_EQ(loaded.xOffset, 12.35) << "two decimals";
    EXPECT_DOUBLE_EQ(loaded.yOffset, -100.0);
    EXPECT_EQ(loaded.filterString, L"5");
    EXPECT_EQ(loaded.lastPoint, cad::Point3d(1000.5, 2000.25, 0));
    // Checks the raw file as well: the comma within the first counter's name is escaped, while the
    // other commas separate pieces.
    EXPECT_NE(IniText().find(L"deviceNumberOptions=感烟\\,探测器,Y,,12,手报,SB,b,2,"), std::wstring::npos);
}

TEST_F(NumberDeviceParamTest, LoadFailsWhenAKeyIsMissingAndReadsFlagsAsOneOnly)
{
    Sample().Save();
    const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
    // A flag is set only by the text 1; any other number, such as this 2, reads as false and does
    // not make the load fail.
    ini.SetValueOfKey(CNumberDeviceParam::kSection, L"bHorPrior", L"2");
    CNumberDeviceParam loaded;
    ASSERT_TRUE(loaded.Load());
    EXPECT_FALSE(loaded.bHorPrior);

    // A section written before "lastPoint" existed does not load; the keys
    // it has are read, the others keep their defaults.
    std::filesystem::remove(cad::fsPath(CAppDirectoryUtility::GetIniFilePath()));
    const CIniFile older(CAppDirectoryUtility::GetIniFilePath());
    older.SetValueOfKey(CNumberDeviceParam::kSection, L"prefix", L"Q");
    // The text form of an identity is the handle, a hyphen and the index, so this one reads as
    // handle 1C with index 2.
    older.SetValueOfKey(CNumberDeviceParam::kSection, L"parentDeviceIdentity", L"1C-2");
    CNumberDeviceParam partial;
    // A false result does not mean an untouched record: the keys that were found have already been
    // taken over, so a caller must not assume the old values.
    EXPECT_FALSE(partial.Load());
    EXPECT_EQ(partial.prefix, L"Q");
    EXPECT_EQ(partial.parentDeviceIdentity, CDeviceIdentity(L"1C", 2));
    EXPECT_EQ(partial.startNumber, 1);
}

TEST_F(NumberDeviceParamTest, ManyCountersLoadBackEveryOne)
{
    // A hundred counters make a text of well over a thousand characters;
    // none of them may be lost or cut.
    CNumberDeviceParam saved = Sample();
    saved.options.clear();
    // The names and numbers differ in every counter, 100 to 199, so a lost, repeated or swapped
    // one breaks the comparison.
    for (int i = 0; i < 100; ++i)
        saved.options.emplace_back(L"探测器" + std::to_wstring(i), L"P", L"S", 100 + i);
    // Guards the test itself. The text has 10 counters of 13 characters and 90 of 14, which makes
    // 1390; a shorter sample would not prove that long values survive.
    ASSERT_GT(CNumberDeviceParam::FormatOptions(saved.options).size(), 1000u);
    saved.Save();
    CNumberDeviceParam loaded;
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(loaded.options, saved.options);
    // Another key is compared too, to show that the long value did not disturb the rest of the
    // section.
    EXPECT_EQ(loaded.lastPoint, saved.lastPoint);
}

TEST_F(NumberDeviceParamTest, PrintShowsEveryField)
{
    CNumberDeviceParam param = Sample();
    // One counter is left, so the expected printout ends with a single counter line and the
    // removed name can serve as the lookup that fails.
    param.options.pop_back();
    param.Print();
    // Numbers are printed with two decimals, flags as words and the comma in the counter's name
    // without its escape.
    EXPECT_EQ(transcript(), L"父设备Handle:2AF,索引:3\n回路名称:C1,回路1\n选择过滤类型:相同实体类型\n排序类型:沿曲线排序"
                            L"\n前缀:YG\n后缀:a\n编号数字长度:4\n起始编号:21\n优先编号方向:Y轴"
                            L"\n水平(X轴)反向排序:是\n垂直(Y轴)反向排序:是\n图层:编号\n字体样式:弱电文字"
                            L"\n字高:350.00,宽高比:0.80,x偏移:12.35,y偏移:-100.00"
                            L"\n实体类型:感烟,探测器,前缀:Y,后缀:,当前编号:12");
    // The lookup returns the position in the list, or -1 for a name without a counter.
    EXPECT_EQ(param.FindOption(L"感烟,探测器"), 0);
    EXPECT_EQ(param.FindOption(L"手报"), -1);
}

} // namespace
