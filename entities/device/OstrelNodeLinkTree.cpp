/*
 * Draws and files a set of separate straight links held as one flat point list, where link k runs
 * from entry 2k to entry 2k + 1. AppendNodes adds both ends in a single call, which keeps the
 * pairs aligned; nothing else marks where a link begins. All links share one line width, filed
 * ahead of the points.
 */
#include "entities/device/OstrelNodeLinkTree.h"

#include "entities/device/CountedItems.h"
#include "entities/device/DeviceEntitySupport.h"
#include "entities/tray/EntityClassRecord.h"
#include "entities/tray/EntityFiling.h"

#include "common/drawing/CWorldDrawUtil.h"
#include "host/gi/GiCommonDraw.h"
#include "host/gi/GiSubEntityTraits.h"

using DeviceEntitySupport::SetField;

CAD_RX_DEFINE_MEMBERS(OstrelNodeLinkTree)

OstrelNodeLinkTree::OstrelNodeLinkTree() = default;

OstrelNodeLinkTree::~OstrelNodeLinkTree() = default;

void OstrelNodeLinkTree::rxInit() { rxInit(nullptr); }

void OstrelNodeLinkTree::rxInit(cad::AppNameChangeFuncPtr appNameChange)
{
    EntityClassRecord::Register<OstrelNodeLinkTree>(L"OstrelNodeLinkTree", L"Entity", L"OSTRELNODELINKTREE", L"OstrelWeakCurrentDB", appNameChange);
}

void OstrelNodeLinkTree::AppendNodes(const cad::Point3d& ptFrom, const cad::Point3d& ptTo)
{
    // Both points are added or neither is: a refused write leaves the list as it was.
    if (assertWriteEnabled() != cad::Status::ok)
        return;
    m_nodes.push_back(ptFrom);
    m_nodes.push_back(ptTo);
    recordGraphicsModified();
}

void OstrelNodeLinkTree::RemoveAllNodes() { SetField(*this, m_nodes, cad::Point3dArray()); }

void OstrelNodeLinkTree::SetLineWidth(double dWidth) { SetField(*this, m_dLineWidth, dWidth); }

cad::Status OstrelNodeLinkTree::dwgOutFields(cad::DwgFiler* pFiler) const
{
    assertReadEnabled();
    return EntityFiling::WriteVersioned(pFiler, cad::Entity::dwgOutFields(pFiler), kVersion, [&] {
        pFiler->writeDouble(m_dLineWidth);
        WriteCountedItems(pFiler, m_nodes, [pFiler](const cad::Point3d& node) { pFiler->writePoint3d(node); });
    });
}

cad::Status OstrelNodeLinkTree::dwgInFields(cad::DwgFiler* pFiler)
{
    assertWriteEnabled();
    const cad::Status parentStatus = cad::Entity::dwgInFields(pFiler);
    return EntityFiling::ReadVersioned(pFiler, parentStatus, kVersion, [&](std::uint16_t version) {
        // Version 0 carries no fields to read, so the width and points keep their values.
        if (version == 0)
            return;
        pFiler->readDouble(&m_dLineWidth);
        ReadCountedItems(pFiler, m_nodes, [pFiler](cad::Point3d& node) { pFiler->readPoint3d(&node); });
    });
}

bool OstrelNodeLinkTree::subWorldDraw(cad::GiWorldDraw* pWd)
{
    pWd->subEntityTraits().setColor(static_cast<std::uint16_t>(colorIndex()));
    // The test on the second index of the pair covers empty and odd lists: five points draw pairs
    // 0-1 and 2-3 and skip the fifth.
    for (std::size_t k = 0; 2 * k + 1 < m_nodes.size(); ++k)
        CWorldDrawUtil::Draw_Pline(pWd, m_nodes[2 * k], m_nodes[2 * k + 1], m_dLineWidth, false);
    return true;
}
