/*
 * Checks how attribute values, positions and visibility pass between a block definition and its
 * references. Most tests start from one reference that is scaled and turned, so a position is
 * right only if the whole transformation was applied. They change it through CBlockUtil and read
 * it back with attributes() or value(). References opened for writing are kept in inner scopes,
 * which close them before the next call opens the same reference by its id.
 */
#include "BlockTestSupport.h"

#include "common/geometry/CMathUtil.h"

using Attributes = std::vector<std::pair<std::wstring, std::wstring>>;

class CBlockAttributeTest : public BlockTest {
protected:
    // A reference at (100, 50), scale 2, turned a quarter, of a symbol with
    // attribute definitions NO (at (5, 0)) and Name (mixed case, at (0, 5)).
    void SetUp() override
    {
        BlockTest::SetUp();
        block_ = define(L"DEV", {line(0, 0, 10, 0), attdef(L"NO", L"1", 5, 0), attdef(L"Name", L"pump", 0, 5)});
        reference_ = CBlockUtil::InsertBlockRefWithAttribute(block_, cad::Point3d(100, 50, 0), 2.0,
                                                             CMathUtil::PI() / 2);
    }

    // The text starts with a marker, so a failed lookup that still wrote to its output would be
    // noticed. The optional flag hands out the result for tests that need it.
    std::wstring value(const std::wstring& tag, bool* found = nullptr) const
    {
        std::wstring text = L"untouched";
        const bool ok = CBlockUtil::GetAttributeValue(reference_, tag, text);
        if (found)
            *found = ok;
        return text;
    }

    cad::ObjectId block_, reference_;
};

TEST_F(CBlockAttributeTest, TagsMatchWhateverTheirCase)
{
    for (const std::wstring tag : {L"NO", L"no", L"No"})
        EXPECT_EQ(value(tag), L"1") << cad::toUtf8(tag);
    for (const std::wstring tag : {L"Name", L"NAME", L"name"})
        EXPECT_EQ(value(tag), L"pump") << cad::toUtf8(tag);
    bool found = true;
    EXPECT_EQ(value(L"NONE", &found), L"untouched");
    EXPECT_FALSE(found);

    // The point starts away from any expected place. For Name, (0, 5) doubled is (0, 10), a
    // quarter turn makes it (-10, 0), and the insertion at (100, 50) gives (90, 50).
    cad::Point3d position(-1, -1, -1);
    cad::ObjectGuard<cad::BlockReference> reference(reference_, cad::OpenMode::forRead);
    ASSERT_TRUE(CBlockUtil::GetBlockRefAttributePoint(reference.object(), L"nAmE", position));
    EXPECT_TRUE(position.isEqualTo(cad::Point3d(90, 50, 0))); // (0, 5) doubled and turned a quarter
    EXPECT_FALSE(CBlockUtil::GetBlockRefAttributePoint(reference.object(), L"NONE", position));
    // A tag that is not found leaves the caller's point as it was, here the one from the
    // successful call.
    EXPECT_TRUE(position.isEqualTo(cad::Point3d(90, 50, 0)));
}

TEST_F(CBlockAttributeTest, SettingAValueNeedsATagOfTheDefinition)
{
    // The lookup ignores case, but the attribute keeps the spelling of its definition: the tag is
    // still Name afterwards.
    EXPECT_TRUE(CBlockUtil::SetBlockRefAttribute(reference_, L"name", L"valve"));
    EXPECT_EQ(attributes(reference_), (Attributes{{L"NO", L"1"}, {L"Name", L"valve"}}));

    // No attribute definition has the tag: nothing changes and the caller
    // hears of it.
    EXPECT_FALSE(CBlockUtil::SetBlockRefAttribute(reference_, L"MISSING", L"x"));
    EXPECT_EQ(attributes(reference_), (Attributes{{L"NO", L"1"}, {L"Name", L"valve"}}));
    // The id of the definition is not a reference, which is reported as a failure just like an
    // unknown tag.
    EXPECT_FALSE(CBlockUtil::SetBlockRefAttribute(block_, L"NO", L"x"));
}

TEST_F(CBlockAttributeTest, MissingAttributesAreCreatedFromTheirDefinition)
{
    // InsertBlockRef adds no attributes, so the reference starts without any although its
    // definition has two.
    const cad::ObjectId bare = CBlockUtil::InsertBlockRef(block_, cad::Point3d(10, 20, 0), 3.0, 0.0);
    EXPECT_TRUE(attributes(bare).empty());
    ASSERT_TRUE(CBlockUtil::SetBlockRefAttribute(bare, L"no", L"7"));
    // Only the attribute asked for is created, with the definition's spelling NO and the new value
    // in place of the default 1. Name stays absent.
    EXPECT_EQ(attributes(bare), (Attributes{{L"NO", L"7"}}));
    cad::ObjectGuard<cad::BlockReference> reference(bare, cad::OpenMode::forRead);
    cad::ObjectGuard<cad::Attribute> attribute(reference->attributeIds()[0], cad::OpenMode::forRead);
    // The definition's (5, 0) times 3 is (15, 0), moved by (10, 20) to (25, 20). The height is
    // scaled as well: 2.5 times 3 is 7.5.
    EXPECT_TRUE(attribute->position().isEqualTo(cad::Point3d(25, 20, 0)));
    EXPECT_DOUBLE_EQ(attribute->height(), 7.5);
}

TEST_F(CBlockAttributeTest, DefinitionWithoutAttributeDefinitionsSetsNothing)
{
    const cad::ObjectId plain = define(L"PLAIN", {line(0, 0, 1, 0)});
    const cad::ObjectId id = CBlockUtil::InsertBlockRef(plain, cad::Point3d(), 0.0);
    {
        cad::ObjectGuard<cad::BlockReference> reference(id, cad::OpenMode::forWrite);
        // The reference gets an attribute NO of its own that its definition does not know. Setting
        // it must fail, which shows that the definition decides which tags can be set.
        auto* own = new cad::Attribute(cad::Point3d(), L"old", L"NO");
        ASSERT_EQ(reference->appendAttribute(own), cad::Status::ok);
        // The append made the attribute part of the drawing but left it open, so it is closed here
        // and not deleted.
        own->close();
    }
    EXPECT_FALSE(CBlockUtil::SetBlockRefAttribute(id, L"NO", L"new"));
    EXPECT_EQ(attributes(id), (Attributes{{L"NO", L"old"}}));
}

TEST_F(CBlockAttributeTest, LaterAttributesOfOneTagWin)
{
    {
        cad::ObjectGuard<cad::BlockReference> reference(reference_, cad::OpenMode::forWrite);
        // A second NO is added behind the two attributes from the definition, giving the order NO,
        // Name, NO.
        auto* twin = new cad::Attribute(cad::Point3d(), L"second", L"NO");
        ASSERT_EQ(reference->appendAttribute(twin), cad::Status::ok);
        twin->close();
    }
    // Reading returns the last match, while setting writes to all matches: both NO attributes
    // become "both" and Name in between is not touched.
    EXPECT_EQ(value(L"NO"), L"second");
    ASSERT_TRUE(CBlockUtil::SetBlockRefAttribute(reference_, L"NO", L"both"));
    EXPECT_EQ(attributes(reference_), (Attributes{{L"NO", L"both"}, {L"Name", L"pump"}, {L"NO", L"both"}}));
}

TEST_F(CBlockAttributeTest, FirstValueSkipsInvisibleAndEmptyAttributes)
{
    // Each of the first two attributes is passed over for a different reason, A for being
    // invisible and B for its empty text. C is the first that qualifies, so "third" is found and D
    // is not reached.
    auto* hidden = attdef(L"A", L"secret", 0, 0);
    hidden->setInvisible(true);
    const cad::ObjectId block =
        define(L"THREE", {hidden, attdef(L"B", L"", 0, 3), attdef(L"C", L"third", 0, 6), attdef(L"D", L"fourth", 0, 9)});
    const cad::ObjectId id = CBlockUtil::InsertBlockRefWithAttribute(block, cad::Point3d(), 1.0, 0.0);
    cad::ObjectGuard<cad::BlockReference> reference(id, cad::OpenMode::forRead);
    std::wstring first;
    EXPECT_TRUE(CBlockUtil::GetFirstAttributeValue(reference.object(), first));
    EXPECT_EQ(first, L"third");

    // When no attribute has a visible text the search reports false. The result of the first
    // search is cleared beforehand.
    const cad::ObjectId empty = CBlockUtil::InsertBlockRefWithAttribute(define(L"EMPTY", {attdef(L"B", L"", 0, 0)}),
                                                                        cad::Point3d(), 1.0, 0.0);
    cad::ObjectGuard<cad::BlockReference> none(empty, cad::OpenMode::forRead);
    first.clear();
    EXPECT_FALSE(CBlockUtil::GetFirstAttributeValue(none.object(), first));
}

TEST_F(CBlockAttributeTest, EveryDefinitionGivesAnAttributeEachTime)
{
    // A constant attribute has the same text in each reference, yet here it gets an attribute like
    // the others.
    auto* constant = attdef(L"KIND", L"FAS", 0, 8);
    constant->setConstant(true);
    const cad::ObjectId block = define(L"CONST", {attdef(L"NO", L"1", 0, 0), constant});
    const cad::ObjectId id = CBlockUtil::InsertBlockRefWithAttribute(block, cad::Point3d(), 1.0, 0.0);
    EXPECT_EQ(attributes(id), (Attributes{{L"NO", L"1"}, {L"KIND", L"FAS"}}));
    {
        cad::ObjectGuard<cad::BlockReference> reference(id, cad::OpenMode::forWrite);
        // Appending does not look for attributes that are already there: the two from the
        // insertion and two new ones make 4. A caller that wants no repeats has to delete the old
        // ones first.
        CBlockUtil::AppendAllAttribute(reference.object());
    }
    EXPECT_EQ(attributes(id).size(), 4u);
}

TEST_F(CBlockAttributeTest, AttributesAreReplacedAfterTheReferenceMoved)
{
    // The value 9 differs from the definition's default 1, so the last check can tell a kept value
    // from one that was made anew.
    ASSERT_TRUE(CBlockUtil::SetBlockRefAttribute(reference_, L"NO", L"9"));
    {
        cad::ObjectGuard<cad::BlockReference> reference(reference_, cad::OpenMode::forWrite);
        reference->setPosition(cad::Point3d(0, 0, 0)); // the attributes stay behind
        reference->setRotation(0.0);
    }
    // The place is worked out from the definition and the reference as it is now: (5, 0) times the
    // unchanged scale 2, no turn and no shift, gives (10, 0).
    CBlockUtil::UpdateAttributePosition(reference_);
    cad::ObjectGuard<cad::BlockReference> reference(reference_, cad::OpenMode::forRead);
    cad::Point3d position;
    ASSERT_TRUE(CBlockUtil::GetBlockRefAttributePoint(reference.object(), L"NO", position));
    EXPECT_TRUE(position.isEqualTo(cad::Point3d(10, 0, 0)));
    reference.close();
    EXPECT_EQ(value(L"NO"), L"9");
}

TEST_F(CBlockAttributeTest, AttributesAreHiddenAndDeleted)
{
    {
        // The reference is open for reading only; the attributes are objects of their own and are
        // changed through their own ids.
        cad::ObjectGuard<cad::BlockReference> reference(reference_, cad::OpenMode::forRead);
        CBlockUtil::ShowAllAttribute(reference.object(), false);
    }
    {
        cad::ObjectGuard<cad::BlockReference> reference(reference_, cad::OpenMode::forRead);
        for (const cad::ObjectId& id : reference->attributeIds()) {
            cad::ObjectGuard<cad::Attribute> attribute(id, cad::OpenMode::forRead);
            EXPECT_EQ(attribute->visibility(), cad::Visibility::invisible);
            EXPECT_FALSE(attribute->isInvisible()); // the entity's visibility, not the attribute's flag
        }
        // The attributes are deleted while the reference is still open, and the count is checked
        // only after the scope has closed it.
        CBlockUtil::DeleteAllAttribute(reference.object());
    }
    EXPECT_TRUE(attributes(reference_).empty());

    cad::ObjectGuard<cad::BlockTableRecord> definition(block_, cad::OpenMode::forWrite);
    CBlockUtil::DeleteAllAttributeOfBlkDef(definition.object());
    EXPECT_FALSE(definition->hasAttributeDefinitions());
    // The definition held a line and two attribute definitions. Only the latter are removed, so
    // one entity is left.
    EXPECT_EQ(definition->entityIds().size(), 1u);
}

TEST_F(CBlockAttributeTest, PositionsAndTagsOfAllAttributes)
{
    // The tags cover the special cases together: A twice, a lower-case a, one starting with "$"
    // and an empty one. The Y values 1 to 6 tell in the results which definition an entry came
    // from.
    const cad::ObjectId block = define(L"TAGS", {attdef(L"B", L"b", 0, 1), attdef(L"A", L"first", 0, 2),
                                                 attdef(L"$X", L"x", 0, 3), attdef(L"A", L"second", 0, 4),
                                                 attdef(L"", L"untagged", 0, 5), attdef(L"a", L"lower", 0, 6)});
    const cad::ObjectId id = CBlockUtil::InsertBlockRefWithAttribute(block, cad::Point3d(10, 0, 0), 1.0, 0.0);
    cad::ObjectGuard<cad::BlockReference> reference(id, cad::OpenMode::forRead);

    // One position per tag in tag order (upper case first), the first
    // attribute of a tag winning; "$" and empty tags left out.
    const cad::Point3dArray expected{{10, 2, 0}, {10, 1, 0}, {10, 6, 0}};
    // Unlike the lookups by tag, the positions keep A and a apart. A gives Y 2, B gives 1 and a
    // gives 6; the second A at Y 4 is dropped.
    EXPECT_EQ(CBlockUtil::GetBlockRefAttributePoints(reference.object()), expected);
    EXPECT_EQ(CBlockUtil::GetBlockRefAttributePoints(id), expected);
    // The id of a definition gives an empty list and no error.
    EXPECT_TRUE(CBlockUtil::GetBlockRefAttributePoints(block).empty());

    // The list starts with a stale entry, which must be gone afterwards: the function replaces the
    // content and does not append. This overload keeps the order of the definition, both A
    // attributes and "$X", and leaves out only the empty tag.
    std::vector<CAttributePoint> all{CAttributePoint()};
    CBlockUtil::GetBlockRefAttributePoints(reference.object(), all);
    std::vector<std::wstring> listed;
    for (const CAttributePoint& attribute : all)
        listed.push_back(attribute.m_strTag + L"=" + attribute.m_strText + L"@" +
                         std::to_wstring(static_cast<int>(attribute.m_ptPosition.y)));
    EXPECT_EQ(listed, (std::vector<std::wstring>{L"B=b@1", L"A=first@2", L"$X=x@3", L"A=second@4", L"a=lower@6"}));

    // The tags, not the values, every attribute's, empty ones included.
    std::vector<std::wstring> tags{L"stale"};
    CBlockUtil::GetBlcokAttributeTexts(reference.object(), tags);
    EXPECT_EQ(tags, (std::vector<std::wstring>{L"B", L"A", L"$X", L"A", L"", L"a"}));
    // A null reference still clears the list, so a caller never goes on with the tags of an
    // earlier reference.
    CBlockUtil::GetBlcokAttributeTexts(nullptr, tags);
    EXPECT_TRUE(tags.empty());
}
