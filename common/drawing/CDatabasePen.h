#pragma once

#include "common/drawing/CDrawingPen.h"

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

    // One id per entity drawn since the last post, in drawing order (null
    // where the drawing refused one); the pen is empty afterwards.
    cad::ObjectIdArray Post();

private:
    cad::Database* m_pDb;
    std::vector<cad::Entity*> m_entities;
    std::vector<std::wstring> m_layers;
};
