// Texts broken to the column width by automatic row sizing: the lines are
// those that growing each line one character at a time gives.

#include "common/table/OstrelDwgTable.h"

#include "common/base/CStringUtil.h"
#include "common/drawing/CTextUtil.h"

#include "host/database/Database.h"
#include "host/platform/CodePage.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class DwgTableLineBreakTest : public ::testing::Test {
protected:
    void SetUp() override { cad::setWorkingDatabase(&db_); }
    void TearDown() override { cad::setWorkingDatabase(nullptr); }

    static bool Overflows(const std::wstring& text, double width)
    {
        double measured = 0.0;
        double height = 0.0;
        CTextUtil::GetTextHeightAndWidth(text.c_str(), 5.0, 0.7, cad::ObjectId(), measured, height);
        return measured + 3.0 > width;
    }
    // Each line grows one character at a time from the count at which the
    // line before it overflowed.
    static std::wstring GrownLines(const std::wstring& text, double width)
    {
        std::vector<std::wstring> lines;
        std::size_t count = 1;
        std::wstring rest = text;
        for (;;) {
            while (!Overflows(rest.substr(0, count), width) && count < rest.size())
                ++count;
            if (!Overflows(rest.substr(0, count), width)) {
                lines.push_back(rest);
                break;
            }
            if (count == 1) {
                lines.clear();
                for (wchar_t character : text)
                    lines.emplace_back(1, character);
                break;
            }
            const std::size_t cut = std::min(count - 1, rest.size());
            lines.push_back(rest.substr(0, cut));
            rest.erase(0, cut);
        }
        std::vector<std::wstring> kept;
        for (const std::wstring& line : lines)
            if (line.find_first_not_of(L' ') != std::wstring::npos)
                kept.push_back(line);
        return CStringUtil::Join(kept, L"\n");
    }

    cad::Database db_;
};

} // namespace

TEST_F(DwgTableLineBreakTest, LinesAreThoseOfGrowingOneCharacterAtATime)
{
    const std::wstring latin = L"The quick brown fox jumps over the lazy dog while the cable tray runs north";
    const std::wstring chinese = L"弱电系统的线槽沿走廊敷设至各层弱电间并由弱电间引至各个房间的设备";
    struct Case {
        std::wstring text;
        double width;
    };
    const Case cases[] = {
        {latin, 30.0},
        {latin, 60.0},
        {latin, 400.0},
        {chinese, 27.0},
        {chinese, 44.0},
        {L"iiiiiiiiiiiiiiiiiiiiWWWWWW", 30.0},   // a later line narrower in count
        {L"iiiiiiiiiiiiiiiiiiiiiiWWW", 25.0},    // the rest shorter than the count
        {L"AB{2^3}CDEF{10^20}GHIJKLMN", 20.0},   // stacked groups
        {L"一二\n三四五六七八九十", 20.0},       // old markers go
        {L"长文字", 2.0},                        // too narrow for one character
        {L"    ", 30.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << cad::toUtf8(c.text) << " in " << c.width);
        auto table = std::make_unique<OstrelDwgTable>();
        table->SetRowColumnCount(1, 1);
        table->SetColumnWidth(0, c.width);
        table->SetCellText(0, 0, c.text);
        table->AutoSize(true, false);
        const std::wstring expected = GrownLines(CStringUtil::Replace(c.text, L"\n", L""), c.width);
        EXPECT_EQ(table->GetCellText(0, 0), expected);
    }
}
