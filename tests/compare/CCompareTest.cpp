/*
 * Runs whole comparisons of two small databases and checks what they leave behind: the difference
 * lists, the colours on the entities, the stepping position and the files saved meanwhile. Most
 * tests fill first_ and second_, call compare() and then question compare_, which keeps its state
 * for later calls to step, restore or colour again. Two tests go below that and check the position
 * key and the bucket lookup of CEntityIndex directly. Which drawing counts as the larger decides
 * between yellow (2) and red (1), so the number of entities drawn in each matters to the expected
 * colours.
 */
#include "CompareTestSupport.h"

#include "compare/CCompare.h"
#include "compare/CDiffEntity.h"
#include "compare/CEntityIndex.h"

#include "host/database/BlockTable.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Text.h"

namespace {

// Holds the comparison as a member, so that a test can go on to step through, restore or recolour
// the result after compare() returns.
class CCompareTest : public TwoDrawingsTest {
protected:
    // Compares drawing 1 with drawing 2 at the precision, options otherwise
    // on.
    CCompare& compare(double precision = 1e-6)
    {
        CCompareOption option;
        option.m_dPrecision = precision;
        // Init names the two databases that Compare then works on, so it has to come first.
        compare_.Init(first_.get(), second_.get());
        compare_.Compare(option);
        return compare_;
    }
    CCompare compare_;
};

} // namespace

// The key is the sum of the extents' minimum and maximum x and y, cut toward zero to a multiple of
// 4. For the first case 1 + 1 + 2.5 + 2.5 = 7 gives 4; for the negative one -7 gives -4, where
// rounding down would give -8. Entities with different keys are not compared with each other.
TEST(CEntityIndexTest, PositionKeysTruncateTowardZeroToMultiplesOfFour)
{
    struct Case {
        double x1, y1, x2, y2;
        int key;
    };
    auto db = std::make_unique<cad::Database>(true, true);
    for (const Case& c : {Case{1, 1, 2.5, 2.5, 4}, Case{1, 1, 1.5, 1.5, 4}, Case{0, 0, 1.9, 1.9, 0},
                          Case{-1, -1, -2.5, -2.5, -4}, Case{2, 2, 2, 2, 8}, Case{1.5, 1.5, 1.5, 1.5, 4}}) {
        cad::Line line(cad::Point3d(c.x1, c.y1, 0), cad::Point3d(c.x2, c.y2, 0));
        EXPECT_EQ(CEntityIndex::GetPositionKey(&line), c.key) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
}

TEST_F(CCompareTest, IdenticalDrawingsHaveNoDifferenceAndAreAllColourSeven)
{
    // 256 would be the colour of an untouched line, so the 7 expected below shows that equal
    // entities are recoloured too.
    const cad::ObjectId a = line(first_.get(), 0, 0, 10, 0), b = line(second_.get(), 0, 0, 10, 0);
    circle(first_.get(), 5, 5, 2);
    circle(second_.get(), 5, 5, 2);
    EXPECT_EQ(compare().GetDiffCount(), 0);
    EXPECT_TRUE(printed(L"共找到0个不同."));
    EXPECT_EQ(colorOf(a), 7);
    EXPECT_EQ(colorOf(b), 7);
    CDiffEntity diff;
    // With no differences there is nothing to step to, and the call reports that by returning
    // false.
    EXPECT_FALSE(compare_.GetNextDiff(diff));
}

TEST_F(CCompareTest, DifferencesAreYellowInTheLargerDrawingAndRedInTheSmaller)
{
    // Ten entities each: drawing 2 counts as the larger.
    for (int i = 0; i < 9; ++i) {
        line(first_.get(), i * 20, 0, i * 20 + 10, 0);
        line(second_.get(), i * 20, 0, i * 20 + 10, 0);
    }
    // One circle without a counterpart on each side gives two differences, as an unmatched entity
    // counts once in its own drawing.
    const cad::ObjectId onlyFirst = circle(first_.get(), 500, 500, 3);
    const cad::ObjectId onlySecond = circle(second_.get(), 700, 700, 3);
    compare();
    EXPECT_TRUE(compare_.IsSecondLarger());
    EXPECT_EQ(compare_.GetDiffCount(), 2);
    EXPECT_EQ(colorOf(onlySecond), 2);
    EXPECT_EQ(colorOf(onlyFirst), 1);
    EXPECT_EQ(compare_.GetDiffIds1(), cad::ObjectIdArray{onlyFirst});
    EXPECT_EQ(compare_.GetDiffIds2(), cad::ObjectIdArray{onlySecond});
}

TEST_F(CCompareTest, OneProbeMarksEveryEqualCopyInTheLargerDrawing)
{
    // Two copies against one make drawing 1 the larger. The single line of drawing 2 is the probe
    // and matches both copies, so a different number of copies is not reported.
    line(first_.get(), 0, 0, 10, 0);
    line(first_.get(), 0, 0, 10, 0);
    line(second_.get(), 0, 0, 10, 0);
    EXPECT_EQ(compare().GetDiffCount(), 0);
}

TEST_F(CCompareTest, AMoveAcrossAPositionKeyIsADifferenceEvenAtPrecisionOne)
{
    struct Case {
        double shift;
        int differences;
    };
    // The sum for a circle is twice the sum of its centre's x and y, so moving the centre by shift
    // / 2 lowers it by the whole shift. 8.2 - 0.5 = 7.7 falls to key 4 and both circles go
    // unmatched; 8.2 - 0.1 = 8.1 stays at key 8 and the precision of 1 accepts the move.
    for (const Case& c : {Case{0.5, 2}, Case{0.1, 0}}) {
        SCOPED_TRACE(c.shift);
        // Fresh databases for each case, or the circles of the first would still be there in the
        // second.
        first_ = std::make_unique<cad::Database>(true, true);
        second_ = std::make_unique<cad::Database>(true, true);
        // Extents sum 8.2 gives key 8; moved by 0.5 in x the sum is 7.2 (key 4).
        circle(first_.get(), 2.05, 2.05, 1.0);
        circle(second_.get(), 2.05 - c.shift / 2, 2.05, 1.0);
        // Local to the pass, so it is destroyed before the next pass replaces the databases it was
        // given.
        CCompare comparison;
        CCompareOption option;
        option.m_dPrecision = 1.0;
        comparison.Init(first_.get(), second_.get());
        comparison.Compare(option);
        EXPECT_EQ(comparison.GetDiffCount(), c.differences);
    }
}

TEST_F(CCompareTest, SteppingWrapsBetweenTheLastDifferenceOfDrawingTwoAndTheFirstOfDrawingOne)
{
    // The five entities share no counterpart, so all of them are differences. They are stepped
    // through by drawing, and within a drawing in the order they were added.
    const cad::ObjectId a1 = circle(first_.get(), 100, 0, 1), a2 = circle(first_.get(), 200, 0, 1);
    const cad::ObjectId b1 = circle(second_.get(), 300, 0, 1), b2 = circle(second_.get(), 400, 0, 1);
    const cad::ObjectId b3 = line(second_.get(), 0, 0, 1, 0);
    compare();
    CDiffEntity diff;
    std::vector<std::pair<cad::ObjectId, int>> forward, backward;
    // One step more than there are differences, so that the sixth lands on a1 again.
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(compare_.GetNextDiff(diff));
        forward.emplace_back(diff.m_id, diff.m_nDrawing);
    }
    EXPECT_EQ(forward, (std::vector<std::pair<cad::ObjectId, int>>{{a1, 0}, {a2, 0}, {b1, 1}, {b2, 1}, {b3, 1}, {a1, 0}}));
    ASSERT_TRUE(compare_.GetPreviousDiff(diff));
    EXPECT_EQ(diff.m_id, b3) << "back from the first difference wraps to the last";
    // The current difference is handed out as a pointer, so it is checked before it is read.
    ASSERT_NE(compare_.GetCurrentDiff(), nullptr);
    EXPECT_EQ(*compare_.GetCurrentDiff(), b3);
}

TEST_F(CCompareTest, ColouringAndRestoringWaitForAComparison)
{
    // The lines differ in length, so a comparison would have something to colour; the 256 at the
    // end shows that none took place.
    const cad::ObjectId a = line(first_.get(), 0, 0, 10, 0), b = line(second_.get(), 0, 0, 5, 0);
    compare_.Init(first_.get(), second_.get());
    compare_.SetDiffColor();
    compare_.RestoreColor();
    const std::wstring& said = cad::CommandLine::instance().transcript();
    std::size_t asked = 0;
    // Counts the occurrences of the message, which asks the user to compare the files first, by
    // searching on from one past the last hit.
    for (std::size_t at = said.find(L"请先比较文件"); at != std::wstring::npos; at = said.find(L"请先比较文件", at + 1))
        ++asked;
    EXPECT_EQ(asked, 2u) << "each of the two says so";
    EXPECT_FALSE(compare_.IsColored());
    EXPECT_EQ(colorOf(a), 256);
    EXPECT_EQ(colorOf(b), 256);
}

TEST_F(CCompareTest, RestoringGivesBackWholeColoursAndSwitchingTwiceColoursAgain)
{
    cad::Entity* rgb = new cad::Line(cad::Point3d(0, 0, 0), cad::Point3d(5, 0, 0));
    // A true colour has no index of its own, so putting back an index alone would lose it.
    rgb->setColor(cad::Color::fromRgb(10, 200, 30));
    const cad::ObjectId trueColour = add(first_.get(), rgb);
    const cad::ObjectId byLayer = circle(second_.get(), 9, 9, 1);
    compare();
    CDiffEntity diff;
    // Takes one step, so that there is a position which restoring and recolouring must leave
    // alone.
    compare_.GetNextDiff(diff);
    const int index = compare_.GetCurrentIndex();
    compare_.RestoreColor();
    EXPECT_FALSE(compare_.IsColored());
    {
        // The scope closes the entity again before SetDiffColor has to change it.
        cad::ObjectGuard<cad::Entity> ent(trueColour, cad::OpenMode::forRead);
        EXPECT_TRUE(ent->color().isByColor());
        EXPECT_EQ(ent->color().rgb24(), cad::Color::fromRgb(10, 200, 30).rgb24());
    }
    EXPECT_EQ(colorOf(byLayer), 256);
    compare_.SetDiffColor();
    EXPECT_TRUE(compare_.IsColored());
    // One entity each makes drawing 2 the larger, hence yellow here and red for the line of
    // drawing 1.
    EXPECT_EQ(colorOf(byLayer), 2);
    EXPECT_EQ(colorOf(trueColour), 1);
    EXPECT_EQ(compare_.GetCurrentIndex(), index);
}

// A file written of a compared drawing while it is coloured holds each
// entity's own colour, and that of an entity given another colour since the
// comparison; after the write the drawing shows the comparison's again.
TEST_F(CCompareTest, AFileWrittenWhileColouredHoldsTheDrawingsOwnColours)
{
    line(first_.get(), 0, 0, 10, 0);
    circle(first_.get(), 50, 50, 3);
    const cad::ObjectId recoloured = line(first_.get(), 0, 20, 10, 20);
    line(second_.get(), 0, 0, 10, 0);
    line(second_.get(), 0, 20, 10, 20);
    // These two lines have no counterpart and make drawing 2 the larger, so the lone circle of
    // drawing 1 turns red.
    line(second_.get(), 0, 40, 10, 40);
    line(second_.get(), 0, 60, 10, 60);
    compare();
    {
        cad::ObjectGuard<cad::Entity> ent(recoloured, cad::OpenMode::forWrite);
        ent->setColorIndex(5);
    }
    // In drawing order: the matched line, the circle found in drawing 1 alone, and the line
    // recoloured after the comparison.
    const std::vector<int> shown{7, 1, 5};
    const auto colours = [](cad::Database* db) {
        std::vector<int> found;
        for (const cad::ObjectId& id : CEntityIndex::GetModelSpaceEntityIds(db))
            found.push_back(colorOf(id));
        return found;
    };
    ASSERT_EQ(colours(first_.get()), shown);

    const ScratchFolder folder("compare-own-colours");
    ASSERT_EQ(first_->saveAs(folder.file("first.dxf")), cad::Status::ok);
    cad::Database written(false, true);
    ASSERT_EQ(written.readDwgFile(folder.file("first.dxf")), cad::Status::ok);
    // The line and the circle are back at ByLayer (256) in the file, while the 5 is kept because
    // it was given by hand.
    EXPECT_EQ(colours(&written), (std::vector<int>{256, 256, 5}));
    EXPECT_EQ(colours(first_.get()), shown);
}

// A colour given while the comparison's colours show is an edit: putting
// the colours back keeps it. One given while they are off is the entity's
// own when they go on again, and what a file written then holds.
TEST_F(CCompareTest, ColoursGivenDuringTheComparisonAreKept)
{
    const cad::ObjectId whileShown = line(first_.get(), 0, 0, 10, 0);
    const cad::ObjectId whileOff = line(first_.get(), 0, 20, 10, 20);
    // One line against two keeps drawing 1 the larger, so its differences show yellow (2).
    line(second_.get(), 0, 40, 10, 40);
    compare();
    const auto recolour = [](cad::ObjectId id, int index) {
        cad::ObjectGuard<cad::Entity> ent(id, cad::OpenMode::forWrite);
        ent->setColorIndex(index);
    };
    // Replaces the comparison's colour while it shows, so RestoreColor must leave this 5 in place
    // and not return to 256.
    recolour(whileShown, 5);
    compare_.RestoreColor();
    EXPECT_EQ(colorOf(whileShown), 5);
    EXPECT_EQ(colorOf(whileOff), 256);
    // Given while the entity shows its own colour, so 4 becomes what SetDiffColor has to remember.
    recolour(whileOff, 4);
    compare_.SetDiffColor();
    EXPECT_EQ(colorOf(whileOff), 2) << "a difference of the larger drawing";
    const ScratchFolder folder("compare-recoloured");
    ASSERT_EQ(first_->saveAs(folder.file("first.dxf")), cad::Status::ok);
    cad::Database written(false, true);
    ASSERT_EQ(written.readDwgFile(folder.file("first.dxf")), cad::Status::ok);
    std::vector<int> found;
    for (const cad::ObjectId& id : CEntityIndex::GetModelSpaceEntityIds(&written))
        found.push_back(colorOf(id));
    // whileOff shows 2 in the open drawing at this point, but the file holds its own 4.
    EXPECT_EQ(found, (std::vector<int>{5, 4}));
    compare_.RestoreColor();
    EXPECT_EQ(colorOf(whileShown), 5);
    EXPECT_EQ(colorOf(whileOff), 4);
}

TEST_F(CCompareTest, BlockContentsShowTheReferenceColourAndGetTheirOwnBack)
{
    auto* record = new cad::BlockTableRecord();
    record->setName(L"BOX");
    auto* inside = new cad::Line(cad::Point3d(0, 0, 0), cad::Point3d(1, 0, 0));
    // A colour of its own would hide that of the reference, so the comparison has to switch it to
    // ByBlock (0) for the red to show.
    inside->setColorIndex(3);
    cad::ObjectId blockId, insideId;
    {
        cad::ObjectGuard<cad::BlockTable> table(first_->blockTableId(), cad::OpenMode::forWrite);
        table->add(blockId, record);
        record->appendEntity(insideId, inside);
        inside->close();
        record->close();
    }
    const cad::ObjectId reference = add(first_.get(), new cad::BlockReference(cad::Point3d(40, 40, 0), blockId));
    // Two lines against one reference make drawing 2 the larger, so the reference turns red (1).
    line(second_.get(), 0, 0, 1, 0);
    line(second_.get(), 0, 0, 2, 0);
    compare();
    EXPECT_EQ(colorOf(reference), 1);
    EXPECT_EQ(colorOf(insideId), 0) << "ByBlock: the contents show the reference's colour";
    compare_.RestoreColor();
    EXPECT_EQ(colorOf(insideId), 3);
}

TEST_F(CCompareTest, AnEmptySmallerDrawingMakesEveryEntityOfTheOtherADifference)
{
    // Nothing in drawing 1 can serve as a probe, so both entities stay unmatched.
    line(second_.get(), 0, 0, 1, 0);
    circle(second_.get(), 3, 3, 1);
    EXPECT_EQ(compare().GetDiffCount(), 2);
}

TEST_F(CCompareTest, TheIndexFindsWhatOpeningTheWholeBucketWouldFind)
{
    // Texts, lines and circles packed into few buckets, some within the
    // tolerances of each other (1e-7 for texts, the precision for the rest).
    const double precision = 0.01;
    auto fill = [](cad::Database* db, int seed) {
        for (int i = 0; i < 60; ++i) {
            // Steps of 0.4e-7 from 0 to 1.6e-7 fall on both sides of the text tolerance. For i = 1
            // the seeds 0 and 3 give 0.8e-7 and 0, close enough; for i = 0 they give 0 and 1.2e-7,
            // too far.
            const double jitter = ((i * 7 + seed) % 5) * 0.4e-7;
            // Six columns 0.004 apart: lines and circles two columns apart (0.008) are within the
            // precision of 0.01, those three apart (0.012) are not.
            const double x = (i % 6) * 0.004 + jitter;
            add(db, new cad::Text(cad::Point3d(x, 0, 0), L"T", db->textstyle(), 2.5));
            line(db, x, 0, x + 1, 1);
            circle(db, x, 1, 0.5);
        }
    };
    fill(first_.get(), 0);
    fill(second_.get(), 3);
    const cad::ObjectIdArray indexed = CEntityIndex::GetModelSpaceEntityIds(first_.get());
    CEntityIndex index;
    index.BuildEntityIndex(indexed);
    CCompareOption option;
    option.m_dPrecision = precision;
    int found = 0;
    for (const cad::ObjectId& probeId : CEntityIndex::GetModelSpaceEntityIds(second_.get())) {
        cad::ObjectGuard<cad::Entity> probe(probeId, cad::OpenMode::forRead);
        cad::ObjectIdArray viaIndex, viaScan;
        index.FindEqualEntities(probe.object(), viaIndex, option);
        for (const cad::ObjectId& id : indexed) {
            cad::ObjectGuard<cad::Entity> candidate(id, cad::OpenMode::forRead);
            // The class and the key are checked first, because IsEqual by itself accepts entities
            // of different types and ignores the buckets.
            if (candidate->isA() == probe->isA() &&
                CEntityIndex::GetPositionKey(candidate.object()) == CEntityIndex::GetPositionKey(probe.object()) &&
                option.IsEqual(probe.object(), candidate.object()))
                viaScan.push_back(id);
        }
        // Compares the order as well, so the index has to return its matches in the order in which
        // the ids were given to it.
        EXPECT_EQ(viaIndex, viaScan);
        found += static_cast<int>(viaIndex.size());
    }
    // There are 60 times 3 = 180 probes, so the probes must average more than one match.
    EXPECT_GT(found, 180) << "the case has matches to find";
}
