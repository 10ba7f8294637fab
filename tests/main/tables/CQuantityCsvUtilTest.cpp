/*
 * Checks the conversion of material items to comma-separated lines and back. Written lines are
 * compared literally in a parameterized suite, splitting is tried both on lines just written and
 * on handmade ones, and the import of whole line lists runs on the drawing fixture, because
 * refused lines are reported as printed messages.
 */
#include "main/tables/CQuantityCsvUtil.h"

#include "main/tables/CMaterialItem.h"
#include "main/tables/TablesTestSupport.h"

#include <gtest/gtest.h>

namespace {

CMaterialItem CsvItem(const std::wstring& name, const std::wstring& spec, const std::wstring& unit, double quantity,
                   const std::wstring& remark)
{
    CMaterialItem item;
    item.m_strName = name;
    item.m_strSpec = spec;
    item.m_strUnit = unit;
    item.m_dQuantity = quantity;
    item.m_strRemark = remark;
    return item;
}

// The name serves twice: PrintTo shows it when a case fails, and the suite turns it into the test
// name. Names therefore have to differ from each other.
struct FormatCase {
    const char* name;
    CMaterialItem item;
    const wchar_t* line;
};

// GoogleTest finds this function by the namespace of its argument, so it must stay beside
// FormatCase. Without it a failure would dump the raw bytes of the struct.
void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.name;
}

class CsvFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CsvFormatTest, WritesTheFiveFieldsEachFollowedByAComma)
{
    EXPECT_EQ(CQuantityCsvUtil::FormatLine(GetParam().item), GetParam().line);
}

// The lines pin down the format: two decimals for the quantity (12.345 becomes 12.35), a comma
// after the last field as well, and quotes around a field just where it holds a comma or a quote.
// A quote inside is doubled, so 3"管 is written as "3""管".
INSTANTIATE_TEST_SUITE_P(
    Lines, CsvFormatTest,
    ::testing::Values(
        FormatCase{"a whole quantity keeps two decimals", CsvItem(L"感烟探测器", L"JTY-GD", L"只", 3, L"吊顶"),
                   L"感烟探测器,JTY-GD,只,3.00,吊顶,"},
        FormatCase{"an empty remark ends in two commas", CsvItem(L"线槽", L"100x50", L"m", 12.345, L""),
                   L"线槽,100x50,m,12.35,,"},
        FormatCase{"a remark with a comma is quoted", CsvItem(L"电缆", L"4x1.5", L"m", 1, L"穿管,埋地"),
                   L"电缆,4x1.5,m,1.00,\"穿管,埋地\","},
        FormatCase{"quotes inside a field are doubled", CsvItem(L"3\"管", L"SC20", L"m", 2.5, L""),
                   L"\"3\"\"管\",SC20,m,2.50,,"}),
    [](const auto& info) {
        // Test names may hold letters, digits and underscores, so blanks are replaced; other
        // punctuation in a case name would be rejected when the suite is registered.
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

TEST(CQuantityCsvUtilTest, EveryFieldComesBackWholeThroughAWrittenLine)
{
    for (const wchar_t* text : {L"穿管,埋地", L"\"引号\"", L"a,\"b\",c", L"\"", L",", L"普通文字", L""}) {
        SCOPED_TRACE(cad::toUtf8(text));
        // The text is put into the first, a middle and the last field, so quoting is tried at each
        // position. Splitting gives six fields for five values, because the comma after the remark
        // opens one more, empty field.
        const std::vector<std::wstring> fields =
            CQuantityCsvUtil::SplitLine(CQuantityCsvUtil::FormatLine(CsvItem(text, L"规格", text, 3, text)));
        ASSERT_EQ(fields.size(), 6u);
        EXPECT_EQ(fields[0], text);
        EXPECT_EQ(fields[2], text);
        EXPECT_EQ(fields[3], L"3.00");
        EXPECT_EQ(fields[4], text);
        EXPECT_EQ(fields[5], L"");
    }
}

TEST(CQuantityCsvUtilTest, LinesWithoutALeadingQuoteSplitAtEveryComma)
{
    using Fields = std::vector<std::wstring>;
    // A quote has a meaning just at the start of a field: a"b stays as it is. After the closing
    // quote the text goes on in the same field, so "x"y gives xy, and an unclosed quote takes the
    // rest of the line, commas included.
    const std::pair<const wchar_t*, Fields> cases[] = {
        {L"a,b,c,d,", {L"a", L"b", L"c", L"d", L""}},
        {L"a,b,c,d", {L"a", L"b", L"c", L"d"}},
        {L"无逗号", {L"无逗号"}},
        {L",,", {L"", L"", L""}},
        {L"a\"b,c", {L"a\"b", L"c"}},
        {L"\"未闭合,引号", {L"未闭合,引号"}},
        {L"\"x\"y,z", {L"xy", L"z"}},
    };
    for (const auto& [line, fields] : cases) {
        SCOPED_TRACE(cad::toUtf8(line));
        EXPECT_EQ(CQuantityCsvUtil::SplitLine(line), fields);
    }
}

class CsvParseTest : public TablesDrawingTest {};

TEST_F(CsvParseTest, ShortLinesAreNamedByTheirNumberAndTheOthersImported)
{
    const std::vector<CMaterialItem> items = CQuantityCsvUtil::ParseLines(
        {L"感烟探测器,JTY-GD,只,3.00,吊顶,", L"只有,三个,字段", L"线槽,100x50,m,不是数字", L"电缆,4x1.5,m,2.5,\"穿管,埋地\",",
         L"  ", L"末行,规格,个,7,备注,多余,字段   "});
    EXPECT_TRUE(printed(L"文件第2行元素数量少于4, 无法导入."));
    EXPECT_TRUE(printed(L"文件第5行元素数量少于4, 无法导入."));
    EXPECT_FALSE(printed(L"第1行"));
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].m_strName, L"感烟探测器");
    EXPECT_EQ(items[0].m_strRemark, L"吊顶");
    EXPECT_DOUBLE_EQ(items[0].m_dQuantity, 3.0);
    EXPECT_DOUBLE_EQ(items[1].m_dQuantity, 0.0);
    EXPECT_EQ(items[1].m_strRemark, L"");
    EXPECT_EQ(items[2].m_strRemark, L"穿管,埋地");
    EXPECT_DOUBLE_EQ(items[2].m_dQuantity, 2.5);
    EXPECT_EQ(items[3].m_strRemark, L"备注");
    // The lines carry no legend, subsystem or id, so these must come out empty or 0.
    for (const CMaterialItem& item : items) {
        EXPECT_EQ(item.m_strLegend, L"");
        EXPECT_EQ(item.m_strSubSystem, L"");
        EXPECT_EQ(item.m_nItemId, 0);
    }
}

} // namespace
