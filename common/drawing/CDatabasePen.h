#pragma once

#include "common/drawing/CDrawingPen.h"

#include <memory>
#include <set>
#include <utility>

namespace cad {
class Database;
}

// Collects a layout's entities and posts them into model space in the
// order they were drawn, in one pass (model space opened once). Entities
// not posted are deleted with the pen.
class VRELCOMMONLIB_API CDatabasePen : public CDrawingPen {
public:
    // A null database is the working one, taken when posting.
    explicit CDatabasePen(cad::Database* pDb = nullptr);
    ~CDatabasePen() override;
    CDatabasePen(const CDatabasePen&) = delete;
    CDatabasePen& operator=(const CDatabasePen&) = delete;

    void Add(cad::Entity* pEntity, const std::wstring& strLayer = std::wstring()) override;
    void FillLast(const std::wstring& strPattern, const std::wstring& strLayer, int nColorIndex) override;

    // One id per entity drawn since the last post, in drawing order (null
    // where the drawing refused one), each fill's after its boundary's; the
    // pen is empty afterwards.
    cad::ObjectIdArray Post();

    void PostLastLater(std::function<cad::ObjectId()> post) override;
    void SetXDataHandleOf(const cad::Entity* pChild, const std::wstring& strApp,
                          const cad::Entity* pParent) override;

    // Copied into the drawing at its place in the drawing order when the pen
    // posts; its entities are not among the ids Post answers. The
    // applications of its extended data are registered at once (once per
    // source and drawing: the source does not change while the pen holds
    // copies of it).
    CDrawingCopy& Copy(cad::Database& source, const cad::Matrix3d& xform) override;

private:
    // A fill over the entity of that index, made when it is posted.
    struct Fill {
        std::size_t nBoundary = 0;
        std::wstring strPattern;
        std::wstring strLayer;
        int nColorIndex = 256;
    };

    // What is posted in place of the stand-in of that index.
    struct Later {
        std::size_t nStandIn = 0;
        std::function<cad::ObjectId()> post;
    };
    struct HandleReference {
        const cad::Entity* pChild = nullptr;
        std::wstring strApp;
        const cad::Entity* pParent = nullptr;
    };
    // A copy made after that many entities and fills.
    struct CopyPlace {
        std::size_t nEntitiesBefore = 0;
        std::size_t nFillsBefore = 0;
    };

    cad::Database* m_pDb;
    std::vector<cad::Entity*> m_entities;
    // Each entity's layer (null: its own), one of the names below: a layout
    // draws thousands of entities on a few layers.
    std::vector<const wchar_t*> m_layers;
    std::set<std::wstring> m_layerNames;
    std::vector<Fill> m_fills;
    std::vector<Later> m_later;
    std::vector<HandleReference> m_references;

    std::vector<std::unique_ptr<CDrawingCopy>> m_copies;
    std::vector<CopyPlace> m_copyPlaces;
    // The sources whose applications a drawing has been given: registering
    // them costs a whole scratch insert, and a layout copies one template
    // many times.
    std::set<std::pair<const cad::Database*, const cad::Database*>> m_registered;
};
