#pragma once

#include "entities/OstrelWeakCurrentDBExport.h"

#include "host/base/RxClass.h"
#include "host/database/Entity.h"

#include <cstdint>

// Links between topology nodes shown as wide straight lines: a flat list of
// points taken in pairs, each pair one link. The route search leaves one in
// the drawing when it finds no route, to show how far it got.
class OSTRELWEAKCURRENTDB_API OstrelNodeLinkTree : public cad::Entity {
    CAD_RX_DECLARE_MEMBERS(OstrelNodeLinkTree)
public:
    static constexpr std::uint16_t kVersion = 1;

    OstrelNodeLinkTree();
    ~OstrelNodeLinkTree() override;

    static void rxInit();
    static void rxInit(cad::AppNameChangeFuncPtr appNameChange);

    void AppendNodes(const cad::Point3d& ptFrom, const cad::Point3d& ptTo);
    void RemoveAllNodes();
    double GetLineWidth() const { return m_dLineWidth; }
    void SetLineWidth(double dWidth);

    cad::Status dwgOutFields(cad::DwgFiler* pFiler) const override;
    cad::Status dwgInFields(cad::DwgFiler* pFiler) override;

protected:
    // Each complete pair as a wide line at its first point's elevation, in
    // the entity's colour; an unpaired last point is not drawn.
    bool subWorldDraw(cad::GiWorldDraw* pWd) override;

private:
    double m_dLineWidth = 0.0;
    cad::Point3dArray m_nodes;
};
