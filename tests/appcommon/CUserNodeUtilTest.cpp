/*
 * Checks how block references are marked as user nodes and collected by number. The mark is XData
 * on the entity, while the number is the text of its NODE_NUMBER attribute, so a node needs both
 * to be collected. The fixture makes one block with the attribute and one without, and AddNode
 * inserts, numbers and marks a reference. Splitting a link's list of numbers needs no drawing and
 * is tested without the fixture.
 */
#include "appcommon/CUserNodeUtil.h"

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CXDataUtil.h"
#include "common/drawing/DrawingTestFixture.h"

#include "host/database/entities/AttributeDefinition.h"
#include "host/database/entities/BlockReference.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// Node blocks (attribute "NODE_NUMBER") and other entities of one drawing.
class CUserNodeUtilTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        std::vector<cad::Entity*> parts = {new cad::Line({-50, 0, 0}, {50, 0, 0}),
                                           new cad::AttributeDefinition({0, 60, 0}, L"0", L"NODE_NUMBER", L"节点号")};
        // Inserted references get their attribute from the definition in this block, with "0"
        // until AddNode sets the number.
        nodeBlock_ = CBlockUtil::AddBlockDef(L"USERNODE", parts, db());
        plainBlock_ = CBlockUtil::AddBlockDef(L"PLAIN", {new cad::Line({0, 0, 0}, {10, 0, 0})}, db());
    }

    // A node block numbered so at the point; marked unless told otherwise.
    cad::ObjectId AddNode(const wchar_t* number, const cad::Point3d& at, int mark = 1)
    {
        // The reference has to be inserted together with its attribute, because the next call sets
        // the text of an existing one.
        const cad::ObjectId id = CBlockUtil::InsertBlockRefWithAttribute(nodeBlock_, at, 1.0, 0.0);
        CBlockUtil::SetBlockRefAttribute(id, L"NODE_NUMBER", number);
        CUserNodeUtil::SetUserNodeXDataById(id, mark);
        return id;
    }

    static bool IsUserNode(cad::ObjectId id)
    {
        // The guard closes the entity on return, so that the tests can change its mark afterwards.
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        return CUserNodeUtil::IsUserNode(entity.object());
    }

    cad::ObjectId nodeBlock_;
    cad::ObjectId plainBlock_;
};

TEST_F(CUserNodeUtilTest, TheMarkIsOne16BitValue)
{
    const cad::ObjectId node = AddNode(L"1", {0, 0, 0});
    {
        cad::ObjectGuard<cad::Entity> entity(node, cad::OpenMode::forRead);
        const cad::ResBuf block = entity->xData(L"UserNodeXData");
        // XData starts with the application name, so the mark itself is the second value. Code
        // 1070 is a 16-bit integer.
        ASSERT_EQ(block.size(), 2u);
        EXPECT_EQ(block[0].asText(), L"UserNodeXData");
        EXPECT_EQ(block[1].code(), 1070);
        EXPECT_EQ(block[1].asInt(), 1);
    }
    EXPECT_TRUE(IsUserNode(node));

    // A mark of 0 means no node, and setting 1 again restores it.
    CUserNodeUtil::SetUserNodeXDataById(node, 0);
    EXPECT_FALSE(IsUserNode(node));
    CUserNodeUtil::SetUserNodeXDataById(node, 1);
    EXPECT_TRUE(IsUserNode(node));

    // Without the XData, or with a 32-bit 1, no node.
    const cad::ObjectId plain = CBlockUtil::InsertBlockRef(plainBlock_, {0, 0, 0}, 0.0);
    EXPECT_FALSE(IsUserNode(plain));
    // Name and value are the same as for a real mark, so only the integer type makes the
    // difference.
    CXDataUtil::SetInt(cad::ObjectId(plain), L"UserNodeXData", 1);
    EXPECT_FALSE(IsUserNode(plain));
    EXPECT_FALSE(CUserNodeUtil::IsUserNode(nullptr));
}

TEST_F(CUserNodeUtilTest, AllNodesByNumberTheFirstOfANumberWinning)
{
    // Four numbered references, of which two count: the second "3" loses to the one inserted
    // before it, and "5" has the mark 0.
    AddNode(L"3", {100, 0, 0});
    AddNode(L"12", {200, 50, 0});
    AddNode(L"3", {300, 0, 0});  // later in model space
    AddNode(L"5", {400, 0, 0}, 0); // not marked
    // A marked reference without the attribute, and a marked line, are
    // passed over.
    CUserNodeUtil::SetUserNodeXDataById(CBlockUtil::InsertBlockRef(plainBlock_, {500, 0, 0}, 0.0), 1);
    CUserNodeUtil::SetUserNodeXDataById(add(new cad::Line({0, 0, 0}, {1, 1, 0})), 1);

    const std::map<std::wstring, cad::Point3d> nodes = CUserNodeUtil::GetAllUserNodes();
    ASSERT_EQ(nodes.size(), 2u);
    // The keys are texts, so "12" comes before "3".
    EXPECT_EQ(nodes.begin()->first, L"12"); // text order
    EXPECT_TRUE(nodes.at(L"12").isEqualTo({200, 50, 0}));
    // The point of the first "3", not the later one at x = 300.
    EXPECT_TRUE(nodes.at(L"3").isEqualTo({100, 0, 0}));
}

TEST(CUserNodeUtilSplitTest, NodeNumbersOfALink)
{
    struct Case {
        const wchar_t* text;
        std::vector<std::wstring> numbers;
    };
    // Empty and blank pieces are dropped, so ",4, " gives just "4". A space inside a number stays,
    // as in "N 2", and a null pointer counts as empty text.
    for (const Case& c : {Case{L"", {}}, Case{nullptr, {}}, Case{L"1,2,,3", {L"1", L"2", L"3"}}, Case{L"7", {L"7"}},
                          Case{L",4, ", {L"4"}}, Case{L"N1,N 2", {L"N1", L"N 2"}}})
        EXPECT_EQ(CUserNodeUtil::SplitNodeNumbers(c.text), c.numbers) << (c.text ? c.text : L"(null)");
}
