#pragma once

#include "common/drawing/CDrawingCopy.h"
#include "common/drawing/CDrawingPen.h"

#include <memory>
#include <optional>

// Keeps what a layout draws, in drawing order, for a test to read without
// a drawing.
class VRELCOMMONLIB_API CRecordingPen : public CDrawingPen {
public:
    struct Stroke {
        std::unique_ptr<cad::Entity> entity;
        std::wstring layer;
    };

    CRecordingPen();
    ~CRecordingPen() override;

    void Add(cad::Entity* pEntity, const std::wstring& strLayer = std::wstring()) override;
    // Kept as a hatch of the pattern and colour, without loops: its
    // boundary is the stroke before it.
    void FillLast(const std::wstring& strPattern, const std::wstring& strLayer, int nColorIndex) override;

    const std::vector<Stroke>& Strokes() const { return m_strokes; }

    // The recorded entities of one kind, in drawing order.
    template <class T>
    std::vector<const T*> OfType() const
    {
        std::vector<const T*> found;
        for (const Stroke& stroke : m_strokes)
            if (const T* entity = dynamic_cast<const T*>(stroke.entity.get()))
                found.push_back(entity);
        return found;
    }

    // An XData handle the database pen would write: the child's stroke, the
    // application and the parent's stroke (none for a null parent).
    struct HandleReference {
        std::size_t nChild = 0;
        std::wstring strApp;
        std::optional<std::size_t> parent;
    };

    // Kept with its stand-in; never called.
    void PostLastLater(std::function<cad::ObjectId()> post) override;
    // Kept when both entities are strokes of this pen.
    void SetXDataHandleOf(const cad::Entity* pChild, const std::wstring& strApp,
                          const cad::Entity* pParent) override;

    const std::vector<HandleReference>& HandleReferences() const { return m_references; }
    // The index of the entity's stroke; none for an entity not drawn here.
    std::optional<std::size_t> StrokeOf(const cad::Entity* pEntity) const;

    // A copy is kept apart from the strokes, with the number of strokes
    // drawn before it.
    struct Copied {
        std::size_t strokesBefore = 0;
        std::unique_ptr<CDrawingCopy> copy;
    };

    CDrawingCopy& Copy(cad::Database& source, const cad::Matrix3d& xform) override;
    const std::vector<Copied>& Copies() const { return m_copies; }

private:
    // Before the strokes: what a stand-in refers to outlives it.
    std::vector<std::function<cad::ObjectId()>> m_posts;
    std::vector<Stroke> m_strokes;
    std::vector<HandleReference> m_references;

    std::vector<Copied> m_copies;
};
