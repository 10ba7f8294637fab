/*
 * Draws a small device tree into a recording pen and checks where the children land and what comes
 * back. DrawChildNodes sets the children's positions and block references, and fills the map of
 * attached nodes and the report. The root's own block is drawn first and its reference stored on
 * the root before the children are drawn.
 */
#include "main/sysdwg/CSystemDrawingUtil.h"

#include "main/sysdwg/CGcslCatalogRun.h"
#include "main/sysdwg/CSysDwgLineLabel.h"
#include "main/sysdwg/CSysDwgTreeNode.h"
#include "main/tables/PlacedDevicesTestSupport.h"
#include "main/topology/CTopologyMap.h"

#include "common/drawing/CRecordingPen.h"

#include "host/database/entities/BlockReference.h"

#include <gtest/gtest.h>

namespace {

class CSystemDrawingUtilTreeTest : public PlacedDevicesTest {
protected:
    CSysDwgTreeNode nodeOf(const wchar_t* name)
    {
        const cad::ObjectId id = addKind({0, 0, 0}, L"交换机", name);
        return CSysDwgTreeNode(CDeviceIdentity(id.handle().toString(), 1));
    }
};

TEST_F(CSystemDrawingUtilTreeTest, ChildrenStackDownTheParentsBandOneColumnRightAndAreCollectedByAttachment)
{
    CSysDwgTreeNode root = nodeOf(L"根");
    const CSysDwgTreeNode power = nodeOf(L"电源");
    for (const wchar_t* name : {L"甲", L"乙", L"丙"}) {
        root.m_children.push_back(nodeOf(name));
        // The std::wstring makes this a comparison of texts, not pointers. The first and third
        // child share the power node.
        if (name != std::wstring(L"乙"))
            root.m_children.back().m_attachedNodes.push_back(power);
    }
    root.m_children[1].m_nStyle = 5;
    root.SetLayoutSizes(400, 250, 1000, 50);
    CRecordingPen pen;
    root.m_pBlockRef = CSystemDrawingUtil::DrawDeviceBlock(pen, {0, 0, 0}, root.m_identity, L"AFC", 3, CSysDwgLineLabel());
    std::map<CDeviceIdentity, CSysDwgTreeNode> attached;
    std::vector<std::wstring> report;
    CGcslCatalogRun catalog;
    CSystemDrawingUtil::DrawChildNodes(pen, root, CTopologyMap(), CSysDwgLineLabel(), attached, report, catalog);

    std::vector<cad::Point3d> positions;
    for (const CSysDwgTreeNode& child : root.m_children)
        positions.push_back(child.m_position);
    // x is 400 + 1000 = 1400, and neighbours lie 250 + 50 = 300 apart, centred on the root's y of
    // 0.
    EXPECT_EQ(positions, (std::vector<cad::Point3d>{{1400, 300, 0}, {1400, 0, 0}, {1400, -300, 0}}));
    EXPECT_NE(root.m_children[0].m_pBlockRef, nullptr);
    // Style 5 leaves the child without a block, yet it keeps its place in the stack at y = 0.
    EXPECT_EQ(root.m_children[1].m_pBlockRef, nullptr);
    // Every link's route is missing, the undrawn child's too.
    EXPECT_EQ(report.size(), 3u);
    ASSERT_EQ(attached.size(), 1u);
    // Both attached nodes carry the same identity, so their children gather under one key, in
    // child order.
    const CSysDwgTreeNode& supply = attached.begin()->second;
    ASSERT_EQ(supply.m_children.size(), 2u);
    EXPECT_EQ(supply.m_children[0].m_position, cad::Point3d(1400, 300, 0));
    EXPECT_EQ(supply.m_children[1].m_position, cad::Point3d(1400, -300, 0));
}

} // namespace
