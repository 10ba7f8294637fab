/*
 * Checks how linetypes are turned into text lines and back, pictured as characters, read from a
 * library file and listed from a drawing. A line holds fields split by semicolons: name, comment,
 * A or S, pattern length, then one field for each dash. StringToLineType hands back a record that
 * belongs to no drawing yet, so a test either owns it through a smart pointer or adds it to the
 * linetype table. Text elements name a text style, which is looked up in the drawing while the
 * line is read.
 */
#include "DrawingTestFixture.h"

#include "common/base/CTextFileUtil.h"
#include "common/drawing/CLinetypeUtil.h"
#include "common/drawing/CTextStyleUtil.h"

#include "host/database/LinetypeTable.h"
#include "host/database/LinetypeTableRecord.h"
#include "host/platform/Path.h"
#include "host/ui/ComboBox.h"

#include <filesystem>
#include <memory>

namespace {

// The parsed record belongs to the caller as long as it is in no drawing, so it is deleted with
// the pointer. A line that gives no record comes through as null.
std::unique_ptr<cad::LinetypeTableRecord> Read(const std::wstring& line)
{
    return std::unique_ptr<cad::LinetypeTableRecord>(CLinetypeUtil::StringToLineType(line));
}

} // namespace

class CLinetypeUtilTest : public DrawingTest {
protected:
    // A linetype made in the drawing from a definition line.
    cad::ObjectId addToDrawing(const std::wstring& line)
    {
        // The raw pointer is kept here instead of using Read: once added, the record belongs to
        // the table and must be closed, not deleted.
        cad::LinetypeTableRecord* linetype = CLinetypeUtil::StringToLineType(line);
        EXPECT_NE(linetype, nullptr);
        cad::ObjectGuard<cad::LinetypeTable> table(db()->linetypeTableId(), cad::OpenMode::forWrite);
        cad::ObjectId id;
        EXPECT_EQ(table->add(id, linetype), cad::Status::ok);
        linetype->close();
        return id;
    }
};

TEST_F(CLinetypeUtilTest, DashesAndGapsRoundTripThroughTheirLine)
{
    // Positive lengths are dashes, negative ones gaps and zero a dot. The parts add up to 12 + 3 =
    // 15 while the length field says 20, so the pattern length is taken from its field and not
    // summed.
    const std::wstring line = L"FENCE;Fence line;A;20.000;12.000;-3.000;0.000";
    const auto linetype = Read(line);
    ASSERT_NE(linetype, nullptr);
    EXPECT_EQ(linetype->getName(), L"FENCE");
    EXPECT_EQ(linetype->comments(), L"Fence line");
    EXPECT_FALSE(linetype->isScaledToFit());
    EXPECT_DOUBLE_EQ(linetype->patternLength(), 20.0);
    ASSERT_EQ(linetype->numDashes(), 3);
    EXPECT_DOUBLE_EQ(linetype->dashLengthAt(0), 12.0);
    EXPECT_DOUBLE_EQ(linetype->dashLengthAt(1), -3.0);
    EXPECT_DOUBLE_EQ(linetype->dashLengthAt(2), 0.0);
    // Numbers are written with three decimals, so the text comes back unchanged because the line
    // already had that form.
    EXPECT_EQ(CLinetypeUtil::LinetypeToString(linetype.get()), line);
}

TEST_F(CLinetypeUtilTest, TextElementsCarryTheirStyleByName)
{
    // The style must exist before the line is read, because its name is resolved to an id at that
    // moment.
    const cad::ObjectId style = CTextStyleUtil::Add(L"LTTEXT", L"txt.shx", L"", 1.0, db());
    // The bracket has seven parts. Among them are the length -5, the text, the style name, the
    // scale 2.5 and, at the end, the x and y offsets. The S in the third field makes the linetype
    // scaled to fit.
    const std::wstring line =
        L"CABLE;Cable ---C---;S;20.000;12.000;-3.000;[-5.000,\"C\",LTTEXT,2.500,0.000,-1.000,-1.250]";
    const auto linetype = Read(line);
    ASSERT_NE(linetype, nullptr);
    EXPECT_TRUE(linetype->isScaledToFit());
    ASSERT_EQ(linetype->numDashes(), 3);
    EXPECT_EQ(linetype->textAt(2), L"C");
    EXPECT_EQ(linetype->shapeStyleAt(2), style);
    EXPECT_DOUBLE_EQ(linetype->shapeScaleAt(2), 2.5);
    EXPECT_DOUBLE_EQ(linetype->shapeOffsetAt(2).x, -1.0);
    EXPECT_DOUBLE_EQ(linetype->shapeOffsetAt(2).y, -1.25);
    EXPECT_EQ(CLinetypeUtil::LinetypeToString(linetype.get()), line);

    // Blanks around fields and parts are trimmed (a tab is no blank), every
    // quote at either end of the text goes; a style the drawing lacks
    // becomes Standard.
    const auto loose = Read(L" CABLE ;\tx ; s ; 20 ; [ -5 , \"\"C\" , NOSUCH , 1 , 0 , 0 , 0 ] ");
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->getName(), L"CABLE");
    EXPECT_EQ(loose->comments(), L"\tx");
    EXPECT_EQ(loose->textAt(0), L"C");
    EXPECT_TRUE(loose->isScaledToFit());
    EXPECT_EQ(loose->shapeStyleAt(0), CTextStyleUtil::GetAt(L"Standard", db()));
    // Writing gives the tidy form: s becomes S, 20 becomes 20.000, one quote stands at either end
    // of the text, and the replaced style is named Standard.
    EXPECT_EQ(CLinetypeUtil::LinetypeToString(loose.get()),
              L"CABLE;\tx;S;20.000;[-5.000,\"C\",Standard,1.000,0.000,0.000,0.000]");
}

TEST_F(CLinetypeUtilTest, DamagedLinesStillGiveRecordsButNoDashesGiveNone)
{
    // Four fields leave nothing for a dash, and such a line yields no record at all.
    EXPECT_EQ(Read(L"SOLIDISH;no dashes;A;0.000"), nullptr);
    EXPECT_EQ(Read(L""), nullptr);

    // Text that is no number reads as 0, both for the pattern length and for a dash. The bracket
    // has six parts instead of seven, so it is replaced as a whole by a gap of 0.25 without text;
    // its own length of 1 is not used.
    const auto damaged = Read(L"BAD;x;A;abc;zz;[1,\"T\",Standard,1,0,0]");
    ASSERT_NE(damaged, nullptr);
    EXPECT_DOUBLE_EQ(damaged->patternLength(), 0.0);
    EXPECT_DOUBLE_EQ(damaged->dashLengthAt(0), 0.0);
    EXPECT_DOUBLE_EQ(damaged->dashLengthAt(1), -0.25);
    EXPECT_EQ(damaged->textAt(1), L"");

    // A linetype without dashes is written with four fields.
    cad::LinetypeTableRecord empty;
    // This record lives on the stack and never joins a drawing. Its four-field line would give
    // null if read back, like the one at the top of this test.
    empty.setName(L"EMPTY");
    EXPECT_EQ(CLinetypeUtil::LinetypeToString(&empty), L"EMPTY;;A;0.000");
}

TEST(CLinetypePreviewTest, PatternsArePicturedTwice)
{
    struct Case {
        std::wstring line;
        std::wstring picture;
    };
    // The pictures fit eight characters to one pattern length, rounded down: a dash of 12 in 20
    // gives 4.8, so four underscores, and a gap of 3 gives 1.2, so one blank. In SIX the short
    // bracket falls back to a gap too small for a blank, so the dashes run together. The name
    // continuous gets its solid line despite having no dashes, and a pattern length of 0 gives an
    // empty picture.
    const std::vector<Case> cases = {
        {L"continuous;Solid;A;0.000", std::wstring(12, L'_')},
        {L"DASH;;A;20.000;12.000;-3.000", L"____ ____ "},
        {L"DOT;;A;10.000;0.000;-5.000", L".    .    "},
        {L"TXT;;A;20.000;10.000;[-5.000,\"C\",Standard,1.000,0.000,-1.000,0.000]", L"____ C____ C"},
        {L"SIX;;A;20.000;10.000;[-5.000,\"C\",Standard,1.000,0.000,-1.000]", L"________"},
        // A damaged line cannot ask for a picture of any size.
        {L"HUGE;;A;1.000;1e12", std::wstring(512, L'_')},
        {L"NOLENGTH;;A;0.000;10.000", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CLinetypeUtil::GetPreviewString(c.line), c.picture) << cad::toUtf8(c.line);
}

// The library file lies in the application folder, the test's own
// (tests/own-app-folder.sh).
TEST_F(CLinetypeUtilTest, LibraryEntriesNeedANameBeforeTheirFirstSeparator)
{
    // Five lines go in and three come out: the one with an empty name and the one without a
    // separator are dropped, while the repeated DASH is kept.
    ASSERT_TRUE(CTextFileUtil::Save(CLinetypeUtil::GetLibFilePath(),
                                    {L"电缆线 ;电缆;A;20.000;12.000;-3.000", L";orphan;A;1.000;1.000", L"no separator",
                                     L"DASH;;A;10.000;5.000;-5.000", L"DASH;again;A;10.000;5.000;-5.000"},
                                    false));
    std::vector<CLinetypeItem> items{CLinetypeItem(L"stale", L"stale")};
    CLinetypeUtil::GetLinetypesInLib(items);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].m_strName, L"电缆线");
    // The name is trimmed, but the definition keeps the line as it stood in the file, blank
    // included.
    EXPECT_EQ(items[0].m_strDefinition, L"电缆线 ;电缆;A;20.000;12.000;-3.000");
    EXPECT_EQ(items[1].m_strName, L"DASH");
    EXPECT_EQ(items[2].m_strName, L"DASH");

    // Without the file the list is still emptied, so entries from an earlier call do not linger.
    std::filesystem::remove(cad::fsPath(CLinetypeUtil::GetLibFilePath()));
    CLinetypeUtil::GetLinetypesInLib(items);
    EXPECT_TRUE(items.empty());
}

TEST_F(CLinetypeUtilTest, DrawingListsLeaveOutByLayerAndByBlock)
{
    addToDrawing(L"FENCE;Fence;A;20.000;12.000;-3.000");
    std::vector<std::wstring> names{L"stale"};
    // A null database means the working drawing here, so FENCE, added to the fixture's drawing, is
    // found.
    CLinetypeUtil::GetLinetypesInDwg(names, nullptr);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Continuous", L"FENCE"}));

    std::vector<CLinetypeItem> items;
    CLinetypeUtil::GetLinetypesInDwg(items, nullptr);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].m_strDefinition, L"FENCE;Fence;A;20.000;12.000;-3.000");

    cad::ComboBox combo;
    combo.addString(L"old");
    // An item is selected beforehand so that the final -1 shows that filling leaves nothing
    // selected.
    combo.setCurSel(0);
    CLinetypeUtil::FillLinetypes(combo, db());
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(1), L"FENCE");
    EXPECT_EQ(combo.curSel(), -1);
}

TEST_F(CLinetypeUtilTest, SystemLinetypesLoadOnceAndAreFoundByName)
{
    EXPECT_TRUE(CLinetypeUtil::GetLinetype(L"HIDDEN", db()).isNull());
    EXPECT_TRUE(CLinetypeUtil::LoadSystemLinetype(L"HIDDEN", db()));
    // False covers both a linetype that is already there and a name that is unknown, so it does
    // not tell whether the drawing has the linetype.
    EXPECT_FALSE(CLinetypeUtil::LoadSystemLinetype(L"HIDDEN", db()));
    EXPECT_FALSE(CLinetypeUtil::LoadSystemLinetype(L"NO_SUCH_LINETYPE", db()));
    const cad::ObjectId hidden = CLinetypeUtil::GetLinetype(L"hidden", db());
    ASSERT_FALSE(hidden.isNull());
    EXPECT_EQ(CLinetypeUtil::GetLineTypeName(hidden), L"HIDDEN");
    // The id of another kind of object gives an empty name instead of an error.
    EXPECT_EQ(CLinetypeUtil::GetLineTypeName(db()->layerTableId()), L"");

    // A library line of a loaded linetype makes the same linetype again.
    cad::ObjectGuard<cad::LinetypeTableRecord> loaded(hidden, cad::OpenMode::forRead);
    const std::wstring line = CLinetypeUtil::LinetypeToString(loaded.object());
    const auto copy = Read(line);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->numDashes(), loaded->numDashes());
    EXPECT_EQ(CLinetypeUtil::LinetypeToString(copy.get()), line);
}
