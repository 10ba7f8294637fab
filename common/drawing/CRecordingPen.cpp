/*
 * Takes the place of a pen that writes to a drawing and stores each call in lists instead. Strokes
 * own their entities. Handle references name strokes by index, and a copy carries the stroke count
 * of its moment, so the order of drawing can be read back later.
 */
#include "common/drawing/CRecordingPen.h"

#include "host/database/Entity.h"
#include "host/database/entities/Hatch.h"

CRecordingPen::CRecordingPen() = default;
CRecordingPen::~CRecordingPen() = default;

void CRecordingPen::Add(cad::Entity* pEntity, const std::wstring& strLayer)
{
    // The stroke takes ownership of the entity; a null one leaves no stroke.
    if (pEntity)
        m_strokes.push_back({std::unique_ptr<cad::Entity>(pEntity), strLayer});
}

void CRecordingPen::FillLast(const std::wstring& strPattern, const std::wstring& strLayer, int nColorIndex)
{
    if (m_strokes.empty())
        return;
    auto* fill = new cad::Hatch();
    fill->setPattern(cad::HatchPatternType::preDefined, strPattern);
    fill->setColorIndex(nColorIndex);
    Add(fill, strLayer);
}

void CRecordingPen::PostLastLater(std::function<cad::ObjectId()> post)
{
    if (!m_strokes.empty() && post)
        m_posts.push_back(std::move(post));
}

void CRecordingPen::SetXDataHandleOf(const cad::Entity* pChild, const std::wstring& strApp, const cad::Entity* pParent)
{
    const std::optional<std::size_t> child = StrokeOf(pChild);
    const std::optional<std::size_t> parent = StrokeOf(pParent);
    // A null parent is recorded as none, but a given parent that is no stroke drops the reference.
    if (child && (parent || !pParent))
        m_references.push_back({*child, strApp, parent});
}

std::optional<std::size_t> CRecordingPen::StrokeOf(const cad::Entity* pEntity) const
{
    // Searched from the end: what a layout refers to was mostly drawn last.
    for (std::size_t i = m_strokes.size(); pEntity && i-- > 0;)
        if (m_strokes[i].entity.get() == pEntity)
            return i;
    return std::nullopt;
}

CDrawingCopy& CRecordingPen::Copy(cad::Database& source, const cad::Matrix3d& xform)
{
    m_copies.push_back({m_strokes.size(), std::make_unique<CDrawingCopy>(source, xform)});
    // The copy lives on the heap, so this reference stays good when the list grows.
    return *m_copies.back().copy;
}
