#pragma once

#include "common/drawing/CDrawingPen.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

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
    // One thing drawn, by its index in its own list.
    struct Step {
        enum class Kind : unsigned char { entity, fill, copy };
        Kind kind;
        std::size_t nIndex;
    };
    // What a layout drew since the last post.
    struct Drawing {
        // Entities, fills and copies in the order they were drawn: the
        // order they are posted in.
        std::vector<Step> steps;
        std::vector<cad::Entity*> entities;
        // Each entity's layer (null: its own), one of the names below: a
        // layout draws thousands of entities on a few layers.
        std::vector<const wchar_t*> layers;
        std::set<std::wstring> layerNames;
        // Per entity, the step that completes it: its own, or its last
        // fill's. A handle naming it is written right after that step.
        std::vector<std::size_t> lastStepOf;
        std::vector<Fill> fills;
        // By stand-in, in drawing order.
        std::vector<Later> later;
        std::vector<HandleReference> references;
        std::vector<std::unique_ptr<CDrawingCopy>> copies;
    };
    // One walk of a drawing's steps into the database (CDatabasePen.cpp).
    class Posting;

    cad::Database* m_pDb;
    Drawing m_drawing;
    // The sources whose applications a drawing has been given: registering
    // them costs a whole scratch insert, and a layout copies one template
    // many times.
    std::set<std::pair<const cad::Database*, const cad::Database*>> m_registered;
};
