#pragma once

#include "common/drawing/CDrawingCopy.h"
#include "common/drawing/CDrawingPen.h"

#include <memory>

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

    // A copy is kept apart from the strokes, with the number of strokes
    // drawn before it.
    struct Copied {
        std::size_t strokesBefore = 0;
        std::unique_ptr<CDrawingCopy> copy;
    };

    CDrawingCopy& Copy(cad::Database& source, const cad::Matrix3d& xform) override;
    const std::vector<Copied>& Copies() const { return m_copies; }

private:
    std::vector<Stroke> m_strokes;
    std::vector<Copied> m_copies;
};
